// What a resume checks of the partial file: the options its rows and its
// profiles depend on, the text of every file of its law, and every row:
// unchanged since it was written, and even where its check value was made
// to fit, a model of the sweep's grid at its own density, once, whose
// fields agree. Each refusal is one line naming the file and what differs,
// and leaves the file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness.h"
#include "lawfiles.h"
#include "partial.h"
#include "shell.h"
#include "state/crc32.h"

namespace {

// Runs the sweep `args` to its end in `dir` with its CSV file c.csv
// read-only, which is kept as it is: the partial file keeps every row.
// The CSV file is then taken away, for a resume to write it.
void keeprows(const std::string &dir, const std::string &args)
{
    writefile(dir + "/c.csv", "");
    chmod((dir + "/c.csv").c_str(), 0444);
    Outcome r = runargs(args, dir);
    ASSERT_EQ(r.status, 1) << r.err;
    ASSERT_TRUE(exists(dir + "/c.csv.partial")) << r.err;
    unlink((dir + "/c.csv").c_str());
}

// Four neutron stars by both solvers.
const std::string both = "sweep --code 12 --from 1e15 --to 1e16 --models 4 --solver both --csv c.csv";

} // namespace

// A row edited by hand is refused, naming the file and the row's line:
// values by the check value; where the check value was made to fit, a
// model that is not the grid's, at another density, given twice, a field
// that holds no value of it, or fields that disagree with each other.
TEST(SweepPartial, AnEditedRowIsRefusedNamingItsLine)
{
    std::string dir = freshdir();
    keeprows(dir, both);
    const std::string kept = readfile(dir + "/c.csv.partial");
    Partial base(kept);
    ASSERT_LT(base.fields, base.lines.size());
    std::size_t at = base.rowline(1);
    ASSERT_GT(at, 0u) << kept;
    std::string line = std::to_string(at + 1);
    std::string changed = "the row for model 1 on line " + line +
                          " was changed: its check value does not match";
    // 2e15 g/cm^3: not the grid's second density, 10^15.333...
    std::string offgrid = "0x1.c6bf52634p+50";
    const struct {
        const char *what;
        const char *field;
        std::string value;
        bool fit;
        std::string says;
    } cases[] = {
        {"a mass of 9.99", "result.massratio", "0x1.3fae147ae147bp+3", false, changed},
        {"a mass that is no number", "result.massratio", "nan", false, changed},
        {"a density off the grid", "density", offgrid, false, changed},
        {"a density off the grid, fitted", "density", offgrid, true,
         "line " + line + " holds model 1 at a central density of " +
             fmt::format("{}", 2e15) +
             " g/cm^3, where this sweep's model 1 lies at " +
             fmt::format("{}", std::pow(10.0, 15.0 + 1.0 / 3.0))},
        {"another model's number, fitted", "model", "2", true,
         "line " + line + " holds model 2 at a central density of "},
        {"a model beyond the grid, fitted", "model", "7", true,
         "line " + line + " holds model 7, which is no model of this sweep"},
        {"a surface flag of 2, fitted", "converged.surface", "2", true,
         "line " + line + ": its field converged.surface holds '2', which is no value of that field"},
        {"no surface and no reason, fitted", "converged.surface", "0", true,
         "line " + line + ": the row for model 1 has no converged surface and no reason for it"},
        {"an ending its numbers do not give, fitted", "result.ending", "step limit", true,
         "line " + line + ": the row for model 1 gives the ending step limit at the divisor, "
                          "where its numbers give surface"},
        {"a reason with a control character, fitted", "converged.failure", "no\x1b[2Jsurface",
         true, "line " + line + ": its field converged.failure holds 'no\\x1b[2Jsurface'"},
    };
    for (const auto &c : cases) {
        Partial edited = base;
        edited.set(at, c.field, c.value, c.fit);
        writefile(dir + "/c.csv.partial", edited.text());
        Outcome r = runargs(both + " --resume", dir);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err.rfind("tolveri sweep: c.csv.partial: " + c.says, 0), 0u) << c.what << ": " << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1) << c.what << ": " << r.err;
        EXPECT_EQ(readfile(dir + "/c.csv.partial"), edited.text()) << c.what;
        EXPECT_FALSE(exists(dir + "/c.csv")) << c.what;
    }

    // A row given twice, its check value its own.
    Partial twice = base;
    twice.lines.push_back(base.lines[at]);
    writefile(dir + "/c.csv.partial", twice.text());
    Outcome r = runargs(both + " --resume", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tolveri sweep: c.csv.partial: line " + std::to_string(twice.lines.size()) +
                         " holds model 1 again, as line " + line + " does\n");

    // Unedited, it resumes.
    writefile(dir + "/c.csv.partial", kept);
    Outcome resumed = runargs(both + " --resume", dir);
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.file("c.csv"), runargs(both).file("c.csv"));
}

// A resume of a sweep whose law file changed since is refused, naming the
// file, be it a table or either file of a CompOSE pair, of its one law or
// of any of several; with the file as it was the sweep resumes.
TEST(SweepPartial, AChangedLawFileIsRefusedByName)
{
    lawfiles::Pair pair = lawfiles::compose(20);
    // The pair with one density of its grid moved in its last digits.
    std::string movednb = pair.nb;
    std::size_t tenth = 0;
    for (int k = 0; k < 12; ++k)
        tenth = movednb.find('\n', tenth) + 1;
    std::size_t end = movednb.find('\n', tenth);
    double n = std::stod(movednb.substr(tenth, end - tenth)) * (1 + 1e-12);
    movednb.replace(tenth, end - tenth, lawfiles::exact(n));
    const struct {
        const char *what;
        std::string eos, file, before, after;
    } cases[] = {
        {"a table", "t.txt", "t.txt", lawfiles::table(20), lawfiles::table(21)},
        {"a CompOSE pair's densities", "pair", "pair/eos.nb", pair.nb, movednb},
        {"a CompOSE pair's neutron mass", "pair", "pair/eos.thermo", pair.thermo,
         "939.5" + pair.thermo.substr(5)},
        {"the second law's file of a run of two", "t.txt --eos pair", "pair/eos.nb", pair.nb,
         movednb},
    };
    // A directory of the table and the pair as they were.
    auto lawdir = [&pair] {
        std::string dir = freshdir();
        mkdir((dir + "/pair").c_str(), 0755);
        writefile(dir + "/t.txt", lawfiles::table(20));
        writefile(dir + "/pair/eos.nb", pair.nb);
        writefile(dir + "/pair/eos.thermo", pair.thermo);
        return dir;
    };
    for (const auto &c : cases) {
        std::string dir = lawdir();
        std::string args = "sweep --eos " + c.eos + " --from 1e14 --to 1e15 --models 4 --csv c.csv";
        keeprows(dir, args);
        std::string kept = readfile(dir + "/c.csv.partial");
        writefile(dir + "/" + c.file, c.after);
        Outcome r = runargs(args + " --resume", dir);
        EXPECT_EQ(r.status, 1) << c.what;
        // The refusal is the last line, after what the law's loading says.
        std::string refusal = fmt::format("tolveri sweep: --resume: c.csv.partial holds a sweep of "
                                          "the law file {} as it was before it changed (check "
                                          "value {:08x} then, {:08x} now); resume it with the file "
                                          "as it was, or remove it to start again\n",
                                          c.file, crc32(c.before), crc32(c.after));
        ASSERT_GE(r.err.size(), refusal.size()) << c.what;
        EXPECT_EQ(r.err.substr(r.err.size() - refusal.size()), refusal) << c.what;
        EXPECT_EQ(r.err.find("--resume"), r.err.rfind("--resume")) << c.what;
        EXPECT_EQ(readfile(dir + "/c.csv.partial"), kept) << c.what;
        writefile(dir + "/" + c.file, c.before);
        Outcome resumed = runargs(args + " --resume", dir);
        EXPECT_EQ(resumed.status, 0) << c.what << ": " << resumed.err;
        EXPECT_EQ(resumed.file("c.csv"), runargs(args, lawdir()).file("c.csv")) << c.what;
    }
}

// The profile directory is among what the rows depend on: a resume with
// another or none is refused, naming it.
TEST(SweepPartial, AnotherProfileDirectoryIsRefused)
{
    const std::string args = "sweep --code 12 --from 1e15 --to 1e16 --models 3 --solver converged "
                             "--csv c.csv";
    std::string dir = freshdir();
    keeprows(dir, args + " --profile prof");
    const struct {
        std::string given, says;
    } cases[] = {
        {" --profile other", "--profile prof, not other"},
        {"", "--profile prof, not none"},
    };
    for (const auto &c : cases) {
        Outcome r = runargs(args + c.given + " --resume", dir);
        EXPECT_EQ(r.status, 1) << c.given;
        EXPECT_EQ(r.err, "tolveri sweep: --resume: c.csv.partial holds a sweep with " + c.says +
                             "; resume it with its own command line, or remove it to start again\n");
    }
}

namespace {

const std::string profiled = "sweep --code 12 --from 1e15 --to 1e16 --models 5 --solver converged "
                             "--csv c.csv --profile prof";

// Every profile of `dir` is the one of the sweep never stopped, in `whole`.
void sameprofiles(const std::string &dir, const std::string &whole, const std::string &what)
{
    for (int k = 0; k < 5; ++k) {
        std::string name = "/prof/model-000" + std::to_string(k) + ".csv";
        ASSERT_TRUE(exists(whole + name)) << name;
        EXPECT_EQ(readfile(dir + name), readfile(whole + name)) << what << ": " << name;
    }
}

} // namespace

// A resume redoes every profile of a kept row that is not the file its
// model wrote: removed, changed since, or never written.
TEST(SweepPartial, AResumeRedoesEveryProfileMissingChangedOrNeverWritten)
{
    Outcome whole = runargs(profiled);
    ASSERT_EQ(whole.status, 0) << whole.err;

    std::string dir = freshdir();
    keeprows(dir, profiled);
    unlink((dir + "/prof/model-0001.csv").c_str());
    writefile(dir + "/prof/model-0003.csv", readfile(dir + "/prof/model-0003.csv") + "1,2,3,4,5,6,7\n");
    Outcome resumed = runargs(profiled + " --resume", dir);
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.err, "tolveri sweep: 2 of the 5 rows kept in c.csv.partial lack their profile "
                           "in prof (missing, changed since, or never written); their models are "
                           "computed again\n");
    sameprofiles(dir, whole.dir, "removed and changed");
    EXPECT_EQ(resumed.out, whole.out);
    EXPECT_EQ(resumed.file("c.csv"), whole.file("c.csv"));
    EXPECT_FALSE(resumed.has("c.csv.partial"));

    // No file may grow beyond 12 KiB: the rows and the CSV file fit, no
    // profile does. The failures are summed up in one line, and the rows
    // are kept for a resume to write the profiles.
    std::string full = freshdir();
    Ended limited = runshell(full, "\"$TOLVERI\" " + profiled + " > out 2> err", 12288);
    EXPECT_EQ(limited.status, 1);
    EXPECT_EQ(readfile(full + "/err"),
              "tolveri sweep: 5 of 5 profiles could not be written into prof: File too large\n"
              "tolveri sweep: the rows are kept in c.csv.partial, and tolveri sweep " +
                  profiled.substr(6) + " --resume writes the missing profiles\n");
    EXPECT_EQ(readfile(full + "/c.csv"), whole.file("c.csv"));
    Outcome rewritten = runargs(profiled + " --resume", full);
    EXPECT_EQ(rewritten.status, 0) << rewritten.err;
    EXPECT_EQ(count(rewritten.err, "5 of the 5 rows kept in c.csv.partial lack their profile"), 1)
        << rewritten.err;
    sameprofiles(full, whole.dir, "never written");
    EXPECT_EQ(rewritten.file("c.csv"), whole.file("c.csv"));
    EXPECT_FALSE(rewritten.has("c.csv.partial"));
}
