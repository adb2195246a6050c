// The exact block of the restart file: every double of the 2013 lines in
// full, the D-quark mass, step width and surface flag of every slot, and a
// CRC-32 of all that comes before it. A set resumed from it goes on bit for
// bit as if it had never stopped; a file changed after it was written is
// refused, and one without the block is resumed as it stands.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checkpoint_text.h"
#include "harness.h"
#include "interrupt.h"
#include "state/crc32.h"

namespace {

namespace cp = checkpoint;

// Four models of both integrators, each reaching its surface: densities
// typed with more digits than "%e" keeps, both quark codes with a D-quark
// mass of their own, rotating and not, with and without a profile.
const std::string answers = "1\n1 2001 1\n0\n"
                            "1.234567891e6 0 0 1 1\n"
                            "1.000000123e15 0 15 0.5 0 1\n"
                            "2.5e15 0.3 16 0.25 1 1\n"
                            "2.718281828e9 0.7 1 0 0\n";

const Outcome &whole()
{
    static const Outcome run = runtolveri(answers);
    return run;
}

std::string joined(const std::vector<std::string> &lines, std::size_t from, std::size_t to)
{
    std::string t;
    for (std::size_t i = from; i < to && i < lines.size(); ++i)
        t += lines[i] + "\n";
    return t;
}

// `lines` as a file with the check value they would have if a run had
// written them.
std::string rechecked(const std::vector<std::string> &lines)
{
    std::string t = joined(lines, 0, lines.size() - 1);
    char check[32];
    std::snprintf(check, sizeof check, "CRC-32 %08x\n", static_cast<unsigned>(crc32(t)));
    return t + check;
}

} // namespace

TEST(ExactRestart, CheckValueIsTheCrc32OfZlibAndPng)
{
    const struct {
        const char *text;
        std::uint32_t crc;
    } cases[] = {
        {"", 0x00000000u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(crc32(c.text), c.crc) << c.text;
}

TEST(ExactRestart, ResumedSetEqualsTheUninterruptedRun)
{
    ASSERT_EQ(whole().status, 0);
    ASSERT_TRUE(cp::checked(whole().file("restart.txt")));
    // Stopped at the end of entry, after model 1 and after the last model.
    const struct {
        const char *saved; // the screen line after which the run is killed
        const char *model, *model0;
    } stops[] = {
        {"RESTART FILE CONSTRUCTED for model 0 of 4.\n", "0", "1"},
        {"RESTART FILE CONSTRUCTED for model 1 of 2.\n", "1", "0"},
        {"RESTART FILE CONSTRUCTED for model 3 of 4.\n", "3", "0"},
    };
    for (const auto &s : stops) {
        std::string dir = freshdir();
        interrupt::killwhen(dir, answers, s.saved);
        std::string saved = readfile(dir + "/restart.txt");
        std::vector<std::string> known = cp::known(saved);
        ASSERT_EQ(known.size(), std::size_t(cp::values)) << s.saved;
        EXPECT_EQ(known[cp::model], s.model) << s.saved;
        EXPECT_EQ(known[cp::model0], s.model0) << s.saved;
        Outcome r = runtolveri("2\n", dir);
        EXPECT_EQ(r.status, 0) << s.saved;
        EXPECT_EQ(r.err, "") << s.saved;
        // The report, and the last checkpoint, which holds every stored
        // double of every model in full.
        EXPECT_EQ(r.file("tolveri.txt"), whole().file("tolveri.txt")) << s.saved;
        EXPECT_EQ(r.file("restart.txt"), whole().file("restart.txt")) << s.saved;
    }

    // The same file without its block is resumed from the seven digits of
    // its 2013 lines: the first density comes back as 1.234568e+06 and the
    // finished models lose their step width and surface flag.
    std::string dir = freshdir();
    interrupt::killwhen(dir, answers, stops[1].saved);
    writefile(dir + "/restart.txt", cp::text(cp::known(readfile(dir + "/restart.txt"))));
    Outcome plain = runtolveri("2\n", dir);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    std::string report = plain.file("tolveri.txt");
    EXPECT_NE(report, whole().file("tolveri.txt"));
    EXPECT_NE(report.find("\nmodel=0      condition code = 0\nstep differential dr = 0.000000e+00 cm\n"),
              std::string::npos);
    EXPECT_EQ(count(report, "Pressure not < epsilon on exit from integration.\n"), 2);
}

TEST(ExactRestart, FileChangedAfterItWasWrittenIsRefused)
{
    ASSERT_EQ(whole().status, 0);
    const std::vector<std::string> good = cp::lines(whole().file("restart.txt"));
    const std::size_t marker = cp::values, check = good.size() - 1;
    ASSERT_EQ(good[check].rfind("CRC-32 ", 0), 0u);

    auto swapped = [&](std::size_t a, std::size_t b) {
        std::vector<std::string> v = good;
        std::swap(v[a], v[b]);
        return cp::text(v);
    };
    auto changed = [&](std::size_t line, const std::string &text) {
        std::vector<std::string> v = good;
        v[line] = text;
        return cp::text(v);
    };
    const struct {
        const char *what;
        std::string file;
        const char *says; // part of the one line on stderr
    } cases[] = {
        // Step limit and set kind swapped: 1 and 2001, both within range.
        {"two lines swapped", swapped(cp::looplim, cp::novas), "changed after it was written"},
        {"two densities swapped", swapped(cp::at(0, cp::density), cp::at(1, cp::density)),
         "changed after it was written"},
        {"an exact value changed", changed(marker + 1, good[marker + 1] + "1"),
         "changed after it was written"},
        {"the check value changed", changed(check, "CRC-32 00000000"),
         "changed after it was written"},
        {"a line after the check value", cp::text(good) + "0\n", "follows the check value"},
        {"the check value missing", joined(good, 0, check), "exact block ends"},
        {"a line of the 2013 missing", joined(good, 1, good.size()), "2012 of the 2013 values"},
        {"a line too many before the block", "0\n" + cp::text(good), "before its exact block"},
        {"a line of the block missing",
         joined(good, 0, marker + 5) + joined(good, marker + 6, good.size()), "exact block ends"},
        // A check value formed anew over a changed line of the 2013.
        {"a line that is not its exact value", rechecked([&] {
             std::vector<std::string> v = good;
             v[cp::at(0, cp::density)] = "1.234567e+06";
             return v;
         }()),
         "its exact value"},
    };
    for (const auto &c : cases) {
        std::string dir = dirwith("restart.txt", c.file);
        Outcome r = runtolveri("2\n", dir);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out.find("RESTORING"), std::string::npos) << c.what;
        EXPECT_EQ(count(r.err, "\n"), 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(readfile(dir + "/restart.txt"), c.file) << c.what;
        EXPECT_FALSE(r.has("tolveri.txt")) << c.what;
    }
    // The message says how to resume such a file anyway, and so it does.
    Outcome refused = runtolveri("2\n", dirwith("restart.txt", swapped(cp::looplim, cp::novas)));
    EXPECT_NE(refused.err.find("deleting its lines from \"TOLVERI EXACT STATE\" on resumes it"),
              std::string::npos)
        << refused.err;
    Outcome cut = runtolveri("2\n", dirwith("restart.txt", joined(good, 0, marker)));
    EXPECT_EQ(cut.status, 0) << cut.err;
}

TEST(ExactRestart, ValuesThatAreNoNumbersComeBackFromTheProgramsOwnFile)
{
    // A rotation typed beyond the range of doubles is read as the largest
    // double, and in rad/s it is infinite: "%e" writes it as "inf", which
    // only a file with a matching check value may hold.
    Outcome first = runtolveri("1\n0\n0\n1e6 1e400 18 0 0\n");
    ASSERT_EQ(first.status, 0);
    std::vector<std::string> saved = cp::known(first.file("restart.txt"));
    ASSERT_EQ(saved[cp::at(0, cp::rotation)], "inf");
    std::string report = first.file("tolveri.txt");
    Outcome r = runtolveri("2\n", first.dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.file("tolveri.txt"), report);

    writefile(first.dir + "/restart.txt", cp::text(saved));
    Outcome plain = runtolveri("2\n", first.dir);
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("line 15 is not a decimal number"), std::string::npos) << plain.err;
}
