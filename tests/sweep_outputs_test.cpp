// The sweep's outputs: locked while a sweep writes them, so that two
// sweeps never mix; workers within the limits of open files and
// processes; a share without models; values quoted short.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "harness.h"
#include "shell.h"

namespace {

// A stand-in gnuplot that holds its sweep until the file "go" appears,
// saying it has begun by the file "drawing".
std::string heldgnuplot(const std::string &dir)
{
    std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0755);
    writefile(bin + "/gnuplot", "#!/bin/sh\ncat > /dev/null; touch drawing\n"
                                "while [ ! -e go ]; do sleep 0.01; done\n"
                                "printf '<svg></svg>\\n'\n");
    chmod((bin + "/gnuplot").c_str(), 0755);
    return bin + ":/usr/bin:/bin";
}

// Starts the shell command `tolveri` (the program's words and their
// redirections) in `dir` with the gnuplot of heldgnuplot(dir) on the PATH
// `path`, and returns once that gnuplot has begun.
pid_t startdrawing(const std::string &dir, const std::string &path, const std::string &tolveri)
{
    pid_t pid = startshell(dir, "PATH=" + path + " \"$TOLVERI\" " + tolveri);
    while (!exists(dir + "/drawing"))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pid;
}

// Whether the command started as `pid` still runs; it is left unreaped,
// for endshell.
bool running(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

const std::string small = "sweep --code 0 --from 1e6 --to 1e9 --models 3 --plot p.svg";

} // namespace

TEST(SweepOutputs, ASecondSweepOfTheSameFilesStopsOrWaits)
{
    std::string dir = freshdir();
    std::string path = heldgnuplot(dir);
    pid_t first = startdrawing(dir, path, small + " > first 2>&1");
    // The second names the file and stops; with --wait it waits.
    Ended second = runshell(dir, "PATH=" + path + " \"$TOLVERI\" " + small + " > /dev/null 2> err");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(readfile(dir + "/err").find("another run of tolveri is writing p.svg"), std::string::npos)
        << readfile(dir + "/err");
    EXPECT_NE(readfile(dir + "/err").find("--wait"), std::string::npos);
    pid_t waiting = startshell(dir, "PATH=" + path + " \"$TOLVERI\" " + small +
                                        " --csv c.csv --wait > /dev/null 2> waited");
    while (readfile(dir + "/waited").find("waiting") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    writefile(dir + "/go", "");
    EXPECT_EQ(endshell(first).status, 0) << readfile(dir + "/first");
    EXPECT_EQ(endshell(waiting).status, 0) << readfile(dir + "/waited");
    EXPECT_TRUE(exists(dir + "/c.csv"));
}

namespace {

// A set of the dialogue: its answer to the main menu, and the rest, which
// a test may hold back to keep the dialogue at work.
const std::string menu = "1\n";
const std::string set = "1 3000 2\n0\n1e6 0 0 1 1\n3e7 0 1 1 0\n";

// The dialogue started in `dir` with its first answer; the rest follow
// once the file "go" appears. Its screen goes to dialogue.out.
pid_t heldialogue(const std::string &dir)
{
    writefile(dir + "/rest", set);
    pid_t pid = startshell(dir, "{ printf '1\\n'; while [ ! -e go ]; do sleep 0.01; done; "
                                "cat rest; } | \"$TOLVERI\" > dialogue.out 2> dialogue.err");
    // The option question comes after the dialogue has taken its locks.
    while (readfile(dir + "/dialogue.out").find("Enter 1 to modify") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pid;
}

const std::string csvreport = "sweep --code 0 --from 1e6 --to 1e9 --models 3 --csv tolveri.txt";

} // namespace

// A dialogue and a sweep in one directory see each other: a sweep that
// would write the dialogue's report stops, naming it; a dialogue that finds
// a sweep writing its report says so, as it does of another dialogue.
TEST(SweepOutputs, ADialogueAndASweepOfItsFilesSeeEachOther)
{
    Outcome alone = runtolveri(menu + set);
    ASSERT_EQ(alone.status, 0) << alone.err;

    std::string dir = freshdir();
    pid_t dialogue = heldialogue(dir);
    Ended sweep = runshell(dir, "\"$TOLVERI\" " + csvreport + " > /dev/null 2> err");
    EXPECT_EQ(sweep.status, 1);
    EXPECT_EQ(readfile(dir + "/err"), "tolveri sweep: another run of tolveri is writing "
                                      "tolveri.txt; this one stops (--wait waits for it)\n");
    writefile(dir + "/go", "");
    EXPECT_EQ(endshell(dialogue).status, 0) << readfile(dir + "/dialogue.err");
    EXPECT_EQ(readfile(dir + "/tolveri.txt"), alone.file("tolveri.txt"));
    EXPECT_FALSE(exists(dir + "/tolveri.txt.partial"));

    std::string other = freshdir();
    std::string path = heldgnuplot(other);
    pid_t first = startdrawing(other, path, csvreport + " --plot p.svg > /dev/null 2> err");
    Outcome second = runtolveri(menu + set, other);
    writefile(other + "/go", "");
    EXPECT_EQ(endshell(first).status, 0) << readfile(other + "/err");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err.rfind("tolveri: another run is working in this directory", 0), 0u)
        << second.err;
}

namespace {

const std::string converged = "sweep --code 12 --from 1e15 --to 1e16 --models 3 --solver converged";
const std::string profiled = converged + " --profile prof --plot p.svg";

} // namespace

// Two sweeps with one profile directory: the second stops, naming it, or
// with --wait waits for the first; with a directory of its own it runs.
TEST(SweepOutputs, ASecondSweepOfTheSameProfileDirectoryStopsOrWaits)
{
    std::string dir = freshdir();
    std::string path = heldgnuplot(dir);
    pid_t first = startdrawing(dir, path, profiled + " > first 2>&1");
    const std::string second = "\"$TOLVERI\" " + converged + " --profile prof --csv c.csv";
    Ended stopped = runshell(dir, second + " > /dev/null 2> err");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(readfile(dir + "/err"), "tolveri sweep: another run of tolveri is writing the "
                                      "profile directory prof; this one stops (--wait waits for "
                                      "it)\n");
    EXPECT_FALSE(exists(dir + "/c.csv"));
    Ended elsewhere = runshell(dir, "\"$TOLVERI\" " + converged +
                                        " --profile own --csv own.csv > /dev/null 2> err");
    EXPECT_EQ(elsewhere.status, 0) << readfile(dir + "/err");
    pid_t waiting = startshell(dir, second + " --wait > /dev/null 2> waited");
    while (readfile(dir + "/waited").find("waiting") == std::string::npos && running(waiting))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    writefile(dir + "/go", "");
    EXPECT_EQ(endshell(first).status, 0) << readfile(dir + "/first");
    EXPECT_EQ(endshell(waiting).status, 0) << readfile(dir + "/waited");
    EXPECT_TRUE(exists(dir + "/c.csv"));
}

// A lock file that cannot be opened stops the sweep before any model
// runs, naming the system's reason: no file goes unlocked.
TEST(SweepOutputs, ALockThatCannotBeTakenStopsTheSweepWithItsReason)
{
    const struct {
        const char *in; // where tolveri.lock is a directory
        std::string args, says;
    } cases[] = {
        {".", csvreport, "tolveri sweep: cannot lock tolveri.txt"},
        {"prof", profiled, "tolveri sweep: cannot lock the profile directory prof in "},
    };
    for (const auto &c : cases) {
        std::string dir = freshdir();
        mkdir((dir + "/prof").c_str(), 0755);
        mkdir((dir + "/" + c.in + "/tolveri.lock").c_str(), 0755);
        Outcome r = runargs(c.args, dir);
        EXPECT_EQ(r.status, 1) << c.in;
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
        EXPECT_TRUE(endswith(r.err, "/tolveri.lock: Is a directory\n")) << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
        EXPECT_EQ(r.out, "") << c.in;
    }
}

// What a sweep killed while writing leaves, temporaries of its files and
// of its profiles, is removed by the next sweep of the same files; a
// temporary a living run holds, and every other file, are kept.
TEST(SweepOutputs, TheNextSweepRemovesTheTemporariesOfAKilledOne)
{
    const struct {
        const char *name;
        bool removed;
    } cases[] = {
        {"prof/model-0000.csv.tmp.Ab3xYz", true},
        {"prof/model-0002.csv.tmp.000000", true},
        {"prof/model-12345.csv.tmp.zzZZ09", true},
        {"p.svg.tmp.q1W2e3", true},
        {"p.svg.dat.tmp.q1W2e3", true},
        {"p.svg.partial.tmp.q1W2e3", true},
        {"prof/model-0000.csv.tmp.Ab3xY", false},
        {"prof/model-0000.csv.tmp.Ab3xYz7", false},
        {"prof/model-000.csv.tmp.Ab3xYz", false},
        {"prof/model-00a0.csv.tmp.Ab3xYz", false},
        {"prof/model-0000.txt.tmp.Ab3xYz", false},
        {"prof/notes.csv.tmp.Ab3xYz", false},
        {"prof/tolveri.txt.tmp.Ab3xYz", false},
        {"q.svg.tmp.q1W2e3", false},
        {"prof/model-0000.csv.Ab3xYz", false},
    };
    std::string dir = freshdir();
    mkdir((dir + "/prof").c_str(), 0755);
    for (const auto &c : cases)
        writefile(dir + "/" + c.name, "a killed sweep's half\n");
    std::string held = dir + "/prof/model-0001.csv.tmp.HeLd00";
    writefile(held, "being written\n");
    int fd = open(held.c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    Ended r = runshell(dir, "PATH=/nowhere \"$TOLVERI\" " + profiled + " > /dev/null 2> err");
    close(fd);
    // No gnuplot: the picture fails, its data and script are written.
    EXPECT_EQ(r.status, 1) << readfile(dir + "/err");
    for (const auto &c : cases)
        EXPECT_EQ(exists(dir + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(exists(held));
    EXPECT_TRUE(exists(dir + "/prof/model-0002.csv"));
}

// Two pipe ends a worker under the usual limit of 1024 open files: the
// documented maximum of workers is lowered, said in one line.
TEST(SweepOutputs, JobsAreLoweredToTheOpenFileLimit)
{
    std::string dir = freshdir();
    Ended e = runshell(dir, "ulimit -n 64; \"$TOLVERI\" sweep --code 0 --from 1e6 --to 1e9 "
                            "--models 100 --steps 100 --jobs 1024 --csv c.csv > out 2> err");
    EXPECT_EQ(e.status, 0) << readfile(dir + "/err");
    std::string err = readfile(dir + "/err");
    EXPECT_EQ(count(err, "--jobs 1024 is lowered to "), 1) << err;
    EXPECT_EQ(count(readfile(dir + "/c.csv"), "\n"), 101);
}

// Under a limit of open files that leaves no room for a worker's pipes, the
// sweep names the system's reason and leaves no partial file without rows,
// so that the next sweep starts.
TEST(SweepOutputs, ASweepThatCannotStartAWorkerSaysWhyAndKeepsNoPartialFile)
{
    std::string dir = freshdir();
    const std::string sweep = "\"$TOLVERI\" sweep --code 0 --from 1e6 --to 1e9 --models 10 "
                              "--steps 100 --jobs 4 --csv c.csv";
    // Redirected first: the shell keeps its descriptors above the limit.
    Ended limited = runshell(dir, "exec > /dev/null 2> err; ulimit -n 7; exec " + sweep);
    EXPECT_EQ(limited.status, 1);
    std::string err = readfile(dir + "/err");
    EXPECT_NE(err.find("tolveri sweep: cannot start a worker process: no pipe for it: Too many "
                       "open files\n"),
              std::string::npos)
        << err;
    EXPECT_FALSE(exists(dir + "/c.csv.partial"));
    Ended next = runshell(dir, sweep + " > /dev/null 2> err");
    EXPECT_EQ(next.status, 0) << readfile(dir + "/err");
    EXPECT_EQ(count(readfile(dir + "/c.csv"), "\n"), 11);
}

// A share of a job array with no model of its own writes the header alone.
TEST(SweepOutputs, AShareWithoutModelsWritesTheHeader)
{
    Outcome r = runargs("sweep --code 0 --from 1e5 --to 1e6 --models 2 --part 3/4 --csv c.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string csv = r.file("c.csv");
    EXPECT_EQ(count(csv, "\n"), 1) << csv;
    EXPECT_EQ(csv.rfind("model,", 0), 0u) << csv;
    EXPECT_EQ(count(r.out, "\n"), 2) << r.out;
}

// --to without --models spreads 50 models.
TEST(SweepOutputs, ToAloneGivesFiftyModels)
{
    Outcome r = runargs("sweep --code 0 --from 1e6 --to 1e9 --steps 100 --csv c.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.file("c.csv"), "\n"), 51);
}

// A usage error quotes no more than 60 characters of the value.
TEST(SweepOutputs, ABadValueIsQuotedShort)
{
    std::string value(100000, '7');
    Outcome r = runargs("sweep --code 0 --from " + value + "x");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(count(r.err, "\n"), 1);
    EXPECT_NE(r.err.find("'" + std::string(60, '7') + "...'"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 300u);
}
