// Several laws in one run: every law's rows, after its label, are those of
// a sweep of that law alone, whichever way the workers take them (whole
// laws, or models); its block of the table is that sweep's table after a
// line naming it. A list is read whole and every law loaded before any
// model runs: a bad line stops the run naming its file and line, or with
// --skip-bad-laws is named and left out. An interrupted run resumes to the
// files of one that never was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness.h"
#include "lawfiles.h"
#include "partial.h"
#include "usage.h"

namespace {

const std::string grid = " --from 2e14 --to 2e15 --models 6";

// Five laws of the many-laws workload, labelled, their columns in another
// order than the form's.
const char *const laws[][5] = {
    // label, gamma3, logp1, gamma1, gamma2
    {"soft", "4.200641", "34.061937", "2.140850", "2.409385"},
    {"b", "3.026781", "34.397002", "3.660722", "1.800706"},
    {"stiff", "4.145400", "34.674458", "3.068398", "4.334102"},
    {"giant", "4.009733", "34.007529", "3.692052", "4.028526"},
    {"e", "1.862250", "34.762749", "2.105011", "1.744502"},
};

std::string lawlist()
{
    std::string text = "label,gamma3,logp1,gamma1,gamma2\n";
    for (const auto &l : laws)
        text += std::string(l[0]) + "," + l[1] + "," + l[2] + "," + l[3] + "," + l[4] + "\n";
    return text;
}

std::string single(const char *const *l)
{
    return std::string("piecewise:logp1=") + l[2] + ",gamma1=" + l[3] + ",gamma2=" + l[4] +
           ",gamma3=" + l[1];
}

// A number as the name of a law gives it.
std::string g(const char *number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::stod(number));
    return text;
}

// The lines of `text` after the first `skip`.
std::string after(const std::string &text, int skip)
{
    std::size_t at = 0;
    for (int k = 0; k < skip && at != std::string::npos; ++k)
        at = text.find('\n', at) + 1;
    return text.substr(at);
}

// The lines of the CSV text that begin with `label,`, without it.
std::string rowsof(const std::string &csv, const std::string &label)
{
    std::istringstream in(csv);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(label + ",", 0) == 0)
            out += line.substr(label.size() + 1) + "\n";
    return out;
}

// A law's block of the table: from its line to the blank line that ends it.
std::string blockof(const std::string &table, const std::string &label)
{
    std::size_t at = table.find("law " + label + ": ");
    if (at == std::string::npos)
        return "";
    std::size_t end = table.find("\n\n", at);
    return table.substr(at, end == std::string::npos ? end : end + 1 - at);
}

} // namespace

TEST(ManyLaws, EachLawsRowsAreThoseOfItsOwnSweep)
{
    std::string dir = dirwith("laws.csv", lawlist());
    // Five laws on one worker go to it whole; on three, model by model.
    Outcome whole = runargs("sweep --eos-list laws.csv --max --csv all.csv --jobs 1" + grid, dir);
    ASSERT_EQ(whole.status, 0) << whole.err;
    Outcome models = runargs("sweep --eos-list laws.csv --max --csv all.csv --jobs 3" + grid, dir);
    ASSERT_EQ(models.status, 0) << models.err;
    EXPECT_EQ(models.out, whole.out);
    EXPECT_EQ(models.file("all.csv"), whole.file("all.csv"));
    EXPECT_EQ(whole.err, "");

    std::string csv = whole.file("all.csv");
    for (const auto &l : laws) {
        Outcome alone = runargs("sweep --eos " + single(l) + " --max --csv one.csv" + grid);
        ASSERT_EQ(alone.status, 0) << alone.err;
        std::string one = alone.file("one.csv");
        EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "law," + one.substr(0, one.find('\n') + 1));
        EXPECT_EQ(rowsof(csv, l[0]), after(one, 1)) << l[0];
        std::string block = blockof(whole.out, l[0]);
        EXPECT_EQ(block.substr(0, block.find('\n') + 1),
                  "law " + std::string(l[0]) + ": equation of state piecewise logp1 = " +
                      g(l[2]) + ", gammas " + g(l[3]) + ", " + g(l[4]) + ", " + g(l[1]) + "\n");
        EXPECT_EQ(after(block, 1), alone.out) << l[0];
    }
    // One block a law, each after a blank line but the first.
    EXPECT_EQ(count(whole.out, "\n\nlaw "), 4);
    EXPECT_EQ(whole.out.rfind("law soft: ", 0), 0u);
}

// A list of laws as --eos takes them, a table's path from the list's own
// directory: each law's label is its line; --eos given again numbers its
// laws 1, 2, ...
TEST(ManyLaws, AListOfLawsAsEosTakesThemAndLawsGivenAgain)
{
    std::string dir = freshdir();
    mkdir((dir + "/set").c_str(), 0700);
    mkdir((dir + "/set/tables").c_str(), 0700);
    writefile(dir + "/set/tables/k2.txt", lawfiles::table(20));
    writefile(dir + "/set/list.txt",
              "# three laws\nsly\n\npolytrope:K=100,gamma=2\n  tables/k2.txt  \n");
    std::string run = " --from 2e14 --to 1e15 --models 4";
    Outcome listed = runargs("sweep --eos-list set/list.txt --csv r.csv" + run, dir);
    ASSERT_EQ(listed.status, 0) << listed.err;
    Outcome given = runargs("sweep --eos sly --eos polytrope:K=100,gamma=2 --eos set/tables/k2.txt "
                            "--csv g.csv" + run,
                            dir);
    ASSERT_EQ(given.status, 0) << given.err;
    std::string listedcsv = listed.file("r.csv"), givencsv = given.file("g.csv");
    const struct {
        const char *line, *place, *eos;
    } cases[] = {
        {"2", "1", "sly"},
        {"4", "2", "polytrope:K=100,gamma=2"},
        {"5", "3", "set/tables/k2.txt"},
    };
    for (const auto &c : cases) {
        std::string one =
            runargs(std::string("sweep --eos ") + c.eos + run + " --csv one.csv", dir).file("one.csv");
        EXPECT_EQ(rowsof(listedcsv, c.line), after(one, 1)) << c.eos;
        EXPECT_EQ(rowsof(givencsv, c.place), after(one, 1)) << c.eos;
        EXPECT_NE(listed.out.find(std::string("law ") + c.line + ": equation of state "),
                  std::string::npos);
    }
    EXPECT_EQ(count(listedcsv, "\n"), 1 + 3 * 4);

    // The same list as an editor may save it, after a byte-order mark and
    // with DOS line ends, is the same list.
    writefile(dir + "/set/saved.txt",
              "\xef\xbb\xbf# three laws\r\nsly\r\n\r\npolytrope:K=100,gamma=2\r\n"
              "  tables/k2.txt  \r\n");
    Outcome saved = runargs("sweep --eos-list set/saved.txt --csv s.csv" + run, dir);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.file("s.csv"), listedcsv);
}

// Every line is read and every law loaded before a model runs: a bad one
// stops the run with the first named by file and line, and nothing is
// written; --skip-bad-laws names each, runs the others and ends with 1.
TEST(ManyLaws, ABadLineStopsTheRunBeforeAnyModel)
{
    const std::string good = "34.384,3.005,2.988,2.851\n";
    const struct {
        std::string line, says;
    } cases[] = {
        {"34.384,3.005,2.988\n", "l.csv:3: 3 fields, where the header names 4"},
        {"34.384,0.5,2.988,2.851\n", "l.csv:3: piecewise:logp1=34.384,gamma1=0.5,gamma2=2.988,"
                                     "gamma3=2.851: expected gamma1 above 1"},
        {"34.384,x,2.988,2.851\n", "l.csv:3: piecewise:logp1=34.384,gamma1=x,gamma2=2.988,"
                                   "gamma3=2.851: expected a finite number for gamma1, not 'x'"},
    };
    for (const auto &c : cases) {
        std::string dir = dirwith("l.csv", "logp1,gamma1,gamma2,gamma3\n" + good + c.line + good);
        Outcome r = runargs("sweep --eos-list l.csv --csv out.csv" + grid, dir);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.err, "tolveri sweep: " + c.says + " (--skip-bad-laws runs the good ones)\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.has("out.csv"));
        EXPECT_FALSE(r.has("out.csv.partial"));

        Outcome skipped = runargs("sweep --eos-list l.csv --skip-bad-laws --csv out.csv" + grid, dir);
        EXPECT_EQ(skipped.status, 1) << skipped.err;
        EXPECT_EQ(skipped.err, "tolveri sweep: " + c.says + "; the law is left out\n");
        std::string csv = skipped.file("out.csv");
        EXPECT_EQ(rowsof(csv, "2"), rowsof(csv, "4"));
        EXPECT_EQ(count(csv, "\n3,"), 0);
        EXPECT_EQ(count(csv, "\n"), 1 + 2 * 6);
    }

    // The labels of a list and the laws of its lines, each case a list.
    const struct {
        std::string list, says;
    } lists[] = {
        {"label,K,gamma\na,100,2\n,100,2\n", "l.csv:3: its label is empty"},
        {"label,K,gamma\na,100,2\na,90,2\n", "l.csv:3: its label 'a' is line 2's too"},
        {"label,K,gamma\na\"b,100,2\n", "l.csv:2: its label 'a\"b' holds a quote or a control "
                                         "character"},
        {"sly\nnolaw\n", "l.csv:2: nolaw: no law of that name (the named laws are sly, apr4, "
                         "mpa1, h4, ms1, eng, wff1, fps, alf2, gnh3) and no such file"},
        {"sly\napr4\nthat.txt\n", "l.csv:3: that.txt: no such file or directory"},
    };
    for (const auto &c : lists) {
        expectusage(runargs("sweep --eos-list l.csv --csv out.csv" + grid, dirwith("l.csv", c.list)),
                    "tolveri sweep: " + c.says, c.says);
    }
    // Several bad lines: the first is named, with how many there are.
    Outcome many = runargs("sweep --eos-list l.csv" + grid,
                           dirwith("l.csv", "K,gamma\n100,2\n100,0.5\n100\n"));
    EXPECT_EQ(many.err, "tolveri sweep: l.csv:3: polytrope:K=100,gamma=0.5: expected gamma above "
                        "1; 2 bad laws in all (--skip-bad-laws runs the good ones)\n");
}

TEST(ManyLaws, UsageErrors)
{
    std::string dir = dirwith("l.csv", "K,gamma\n100,2\n");
    const struct {
        std::string args, says;
    } cases[] = {
        {"--eos sly --eos-list l.csv", "--eos cannot go with --eos-list: put the law in the list"},
        {"--eos sly --skip-bad-laws",
         "--skip-bad-laws is for several laws: --eos-list, or --eos given more than once"},
        {"--eos-list l.csv --profile p",
         "--profile writes the profiles of one law: it cannot go with several laws"},
        {"--eos-list l.csv --code 10", "--code cannot go with --eos: an --eos sweep solves its law "
                                       "by the converged solver (TOV) alone"},
        {"--eos-list none.csv", "--eos-list 'none.csv': No such file or directory"},
        {"--code 10 --no-observables", "--no-observables leaves equations out of the converged "
                                       "solver: it needs --solver converged or both"},
    };
    for (const auto &c : cases) {
        Outcome r = runargs("sweep " + c.args + grid, dir);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, "tolveri sweep: " + c.says + "\n") << c.args;
    }
    for (const char *list : {"", "# nothing\n\n", "logp1,gamma1,gamma2,gamma3\n"}) {
        Outcome r = runargs("sweep --eos-list e.csv" + grid, dirwith("e.csv", list));
        EXPECT_EQ(r.err, "tolveri sweep: --eos-list 'e.csv' holds no law\n") << list;
    }
    Outcome header = runargs("sweep --eos-list h.csv" + grid, dirwith("h.csv", "logp1,gamma\n1,2\n"));
    EXPECT_EQ(header.err, "tolveri sweep: --eos-list h.csv:1: a header names the parameters of a "
                          "form, logp1,gamma1,gamma2,gamma3 (piecewise) or K,gamma (polytrope), "
                          "beside an optional label; not 'logp1,gamma'\n");
}

// Stopped by SIGINT once its partial file holds rows, a run of several
// laws resumes to the files of a run never stopped, on workers that take
// whole laws and on workers that take models.
TEST(ManyLaws, AnInterruptedRunResumesToTheFilesOfOneRun)
{
    std::string list = "logp1,gamma1,gamma2,gamma3\n";
    for (int k = 0; k < 8; ++k)
        list += "34." + std::to_string(100 + 50 * k) + ",3.0,2.9,2.8\n";
    std::string sweep = "sweep --eos-list l.csv --from 2e14 --to 2e15 --models 300 --csv c.csv";
    // Eight laws are four a worker for two, and too few for three.
    for (const char *jobs : {" --jobs 2", " --jobs 3"}) {
        Outcome whole = runargs(sweep + jobs, dirwith("l.csv", list));
        ASSERT_EQ(whole.status, 0) << whole.err;
        std::string dir = dirwith("l.csv", list);
        mkdir((dir + "/.io").c_str(), 0700);
        int out = open((dir + "/.io/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open((dir + "/.io/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = launch(dir, "", out, err, TOLVERI_EXE, sweep + jobs);
        close(out);
        close(err);
        while (keptrows(dir + "/c.csv.partial") < 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(pid, SIGINT);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string said = readfile(dir + "/.io/stderr");
        if (WIFEXITED(status) && WEXITSTATUS(status) == 130) {
            EXPECT_NE(said.find("--resume computes the rest"), std::string::npos) << said;
            EXPECT_FALSE(exists(dir + "/c.csv"));
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
        }
        if (exists(dir + "/c.csv.partial")) {
            // An edited list is another run's.
            writefile(dir + "/l.csv", list + "34.9,3.0,2.9,2.8\n");
            Outcome other = runargs(sweep + jobs + " --resume", dir);
            EXPECT_EQ(other.status, 1);
            EXPECT_NE(other.err.find("holds a sweep with --eos-list list with check value "),
                      std::string::npos)
                << other.err;
            writefile(dir + "/l.csv", list);
        }
        Outcome resumed = runargs(sweep + jobs + " --resume", dir);
        EXPECT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(resumed.out, whole.out) << jobs;
        EXPECT_EQ(resumed.file("c.csv"), whole.file("c.csv")) << jobs;
    }
}

// The summary holds a law's entry as the law's own sweep writes it, with
// its label, and each law's stars of a given mass follow its block; a
// refused line has its entry too. The picture draws every law.
TEST(ManyLaws, EachLawsSummaryAndStarsOfAMassAreThoseOfItsOwnSweep)
{
    std::string dir = dirwith("laws.csv", lawlist() + "bad,2.8,34.4,0.5,2.9\n");
    Outcome all = runargs("sweep --eos-list laws.csv --skip-bad-laws --at-mass 1.4 --summary "
                          "all.json --plot all.svg --jobs 3" +
                              grid,
                          dir);
    ASSERT_EQ(all.status, 1) << all.err;
    EXPECT_NE(all.file("all.svg"), "");
    nlohmann::json entries = nlohmann::json::parse(all.file("all.json"))["laws"];
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t k = 0; k < 5; ++k) {
        const char *const *l = laws[k];
        Outcome alone =
            runargs("sweep --eos " + single(l) + " --at-mass 1.4 --summary one.json" + grid);
        ASSERT_EQ(alone.status, 0) << alone.err;
        nlohmann::json own = nlohmann::json::parse(alone.file("one.json"))["laws"][0];
        nlohmann::json entry = entries[k];
        EXPECT_EQ(entry["label"], l[0]);
        entry.erase("label");
        EXPECT_EQ(entry, own) << l[0];
        EXPECT_EQ(after(blockof(all.out, l[0]), 1), alone.out) << l[0];
        EXPECT_NE(alone.out.find("At 1.400000 solar masses"), std::string::npos) << l[0];
    }
    EXPECT_EQ(entries[5]["refused"].get<std::string>().rfind("laws.csv:7: ", 0), 0u);
}
