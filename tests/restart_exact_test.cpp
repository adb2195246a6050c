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
    writefile(dir + "/restart.txt", textof(cp::known(readfile(dir + "/restart.txt"))));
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
    const std::vector<std::string> good = linesof(whole().file("restart.txt"));
    const std::size_t marker = cp::values, check = good.size() - 1;
    ASSERT_EQ(good[check].rfind("CRC-32 ", 0), 0u);

    auto swapped = [&](std::size_t a, std::size_t b) {
        std::vector<std::string> v = good;
        std::swap(v[a], v[b]);
        return textof(v);
    };
    auto changed = [&](std::size_t line, const std::string &text) {
        std::vector<std::string> v = good;
        v[line] = text;
        return textof(v);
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
        {"a line after the check value", textof(good) + "0\n", "follows the check value"},
        {"the check value missing", joined(good, 0, check), "exact block ends"},
        {"a line of the 2013 missing", joined(good, 1, good.size()), "2012 of the 2013 values"},
        {"a line too many before the block", "0\n" + textof(good), "before its exact block"},
        {"a line of the block missing",
         joined(good, 0, marker + 5) + joined(good, marker + 6, good.size()), "exact block ends"},
        // A check value formed anew over a changed line of the 2013.
        {"a line that is not its exact value", cp::resealed([&] {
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

    writefile(first.dir + "/restart.txt", textof(saved));
    Outcome plain = runtolveri("2\n", first.dir);
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("line 15 is not a decimal number"), std::string::npos) << plain.err;
}

TEST(ExactRestart, ValueEntryNeverTakesIsRefused)
{
    // Both quark codes, each with a D-quark mass of its own, at a step
    // limit of 10; the last checkpoint made the one of the end of entry.
    Outcome run = runtolveri("1\n1 10 5\n0\n1e15 0 15 0.5 0 1\n1e15 0 16 0.25 0 0\n");
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> good = linesof(run.file("restart.txt"));
    good[cp::model] = "0";
    good[cp::model0] = "1";

    using Edits = std::vector<std::pair<int, std::string>>;
    // A double of the 2013 and its full value in the block alike.
    auto both = [](int line, const std::string &text) {
        return Edits{{line, text}, {cp::exactof(line), text}};
    };
    auto d0 = cp::at(0, cp::density), d1 = cp::at(1, cp::density);
    const struct {
        const char *what;
        bool exact; // the file keeps its exact block
        Edits edits;
        const char *says; // "" for a file that resumes
    } cases[] = {
        {"alpha below 0", true, {{cp::exactalpha(0), "-1"}}, "model 0: alpha -1 is not above 0"},
        {"alpha 0", true, {{cp::exactalpha(1), "0"}}, "model 1: alpha 0 is not above 0"},
        {"alpha no number", true, {{cp::exactalpha(1), "nan"}}, "model 1: alpha nan is not a number"},
        {"alpha infinite", true, {{cp::exactalpha(0), "inf"}}, "model 0: alpha inf is infinite"},
        {"density minus infinity", true, both(d1, "-inf"),
         "model 1: central density -inf is minus infinity"},
        {"density no number", true, both(d0, "nan"),
         "model 0: central density nan is not below 1.1e20"},
        {"density at the limit", true, {{d0, "1.100000e+20"}, {cp::exactof(d0), "1.1e20"}},
         "model 0: central density 1.1e+20 is not below 1.1e20"},
        {"rotation no number", true, both(cp::at(1, cp::rotation), "nan"),
         "model 1: rotation nan is not a number"},
        {"rotation minus infinity", true, both(cp::at(0, cp::rotation), "-inf"),
         "model 0: rotation -inf is minus infinity"},
        {"Z 0", true, {{cp::at(1, cp::dwarfz), "0"}}, "model 1: Z 0 is not above 0"},
        {"Z below 0", true, {{cp::at(0, cp::dwarfz), "-26"}}, "model 0: Z -26 is not above 0"},
        {"A below 0", true, {{cp::at(0, cp::dwarfa), "-5.600000e+01"}, {cp::exactof(cp::at(0, cp::dwarfa)), "-56"}},
         "model 0: A -56 is not above 0"},
        {"A infinite", true, both(cp::at(1, cp::dwarfa), "inf"), "model 1: A inf is infinite"},
        {"A no number", true, both(cp::at(1, cp::dwarfa), "nan"), "model 1: A nan is not a number"},
        {"A 0 in the 2013 lines", false, {{cp::at(1, cp::dwarfa), "0.000000e+00"}},
         "model 1: A 0 is not above 0"},
        {"Z below 0 in the 2013 lines", false, {{cp::at(0, cp::dwarfz), "-1"}},
         "model 0: Z -1 is not above 0"},
        {"density above the limit in the 2013 lines", false, {{d1, "1.100001e+20"}},
         "model 1: central density 1.100001e+20 is not below 1.1e20"},
        // What entry takes, and slots it never filled, resume.
        {"the file as written", true, {}, ""},
        {"density below 0", true, {{d1, "-5.000000e+00"}, {cp::exactof(d1), "-5"}}, ""},
        {"alpha below 0 of a code without one", true,
         {{cp::at(1, cp::condition), "18"}, {cp::exactalpha(1), "-1"}}, ""},
        {"alpha below 0 beyond the set", true,
         {{cp::at(2, cp::condition), "15"}, {cp::exactalpha(2), "-1"}}, ""},
        {"Z 0 beyond the set", false, {{cp::at(2, cp::dwarfz), "0"}}, ""},
    };
    for (const auto &c : cases) {
        std::vector<std::string> v = good;
        for (const auto &[line, text] : c.edits)
            v[line] = text;
        std::string file = c.exact ? cp::resealed(v) : textof(cp::known(textof(v)));
        std::string dir = dirwith("restart.txt", file);
        Outcome r = runtolveri("2\n", dir);
        if (*c.says == '\0') {
            EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, std::string("tolveri: cannot restart from restart.txt: ") + c.says + "\n")
            << c.what;
        EXPECT_TRUE(endswith(r.out, mainmenutail)) << c.what;
        EXPECT_TRUE(readfile(dir + "/restart.txt") == file) << c.what;
        EXPECT_FALSE(r.has("tolveri.txt")) << c.what;
    }
}
