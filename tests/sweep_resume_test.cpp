// A sweep keeps its rows as they finish: interrupted by a signal it stops,
// keeps them in the partial file and names the command that resumes it;
// resumed, it computes only the models it lacks and leaves the files of a
// sweep that was never interrupted. A worker that dies is replaced.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fields.h"
#include "harness.h"
#include "partial.h"

namespace {

// 2,000 white dwarfs of at most 1,000 steps: a sweep of about a second.
const std::string sweep =
    "sweep --code 0 --from 1e6 --to 1e9 --models 2000 --steps 1000 --csv c.csv";

struct Started {
    pid_t pid;
    std::string dir;
};

// The sweep started in a fresh directory, its screen in .io/stdout and its
// errors in .io/stderr.
Started start(const std::string &args)
{
    std::string dir = freshdir();
    mkdir((dir + "/.io").c_str(), 0700);
    int out = open((dir + "/.io/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open((dir + "/.io/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = launch(dir, "", out, err, TOLVERI_EXE, args);
    close(out);
    close(err);
    return {pid, dir};
}

int ended(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool onlyresults(const std::string &dir)
{
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name != ".io" && name != "c.csv" && name != "c.csv.partial" && name != "tolveri.lock")
            return false;
    }
    return true;
}

// The sweep `args` stopped by SIGINT once its partial file holds a row.
Started interrupted(const std::string &args)
{
    Started s = start(args);
    while (keptrows(s.dir + "/c.csv.partial") < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(s.pid, SIGINT);
    EXPECT_EQ(ended(s.pid), 130) << args;
    return s;
}

// The worker processes of a sweep: its children.
std::string children(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::string text;
    std::getline(f, text);
    return text;
}

} // namespace

TEST(SweepResume, TenInterruptionsResumeToTheFilesOfOneSweep)
{
    auto t0 = std::chrono::steady_clock::now();
    Outcome whole = runargs(sweep);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::mt19937 random(20000);
    std::uniform_real_distribution<double> moment(0.0, seconds);
    for (int k = 0; k < 10; ++k) {
        Started s = start(sweep);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        kill(s.pid, SIGINT);
        int status = ended(s.pid);
        std::string err = readfile(s.dir + "/.io/stderr");
        if (status == 130) {
            EXPECT_TRUE(exists(s.dir + "/c.csv.partial")) << err;
            EXPECT_NE(err.find("tolveri sweep " + sweep.substr(6) + " --resume"), std::string::npos)
                << err;
            EXPECT_TRUE(onlyresults(s.dir));
        } else {
            EXPECT_EQ(status, 0) << err; // it was done before the signal
        }
        Outcome resumed = runargs(sweep + " --resume", s.dir);
        EXPECT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(resumed.out, whole.out);
        EXPECT_EQ(resumed.file("c.csv"), whole.file("c.csv"));
        EXPECT_FALSE(resumed.has("c.csv.partial"));
    }
}

// Each signal that ends a sweep keeps its rows, each with its own status.
TEST(SweepResume, EverySignalKeepsTheRows)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        Started s = start(sweep);
        // Until a row is kept: the sweep is under way.
        while (keptrows(s.dir + "/c.csv.partial") < 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        kill(s.pid, sig);
        EXPECT_EQ(ended(s.pid), 128 + sig) << sig;
        EXPECT_TRUE(exists(s.dir + "/c.csv.partial")) << sig;
        EXPECT_FALSE(exists(s.dir + "/c.csv")) << sig;
    }
}

// A sweep resumed with another option than its own is refused, and says
// which; a plain sweep does not overwrite rows kept for resuming.
TEST(SweepResume, OnlyItsOwnCommandLineResumesASweep)
{
    Started s = interrupted(sweep);
    std::string kept = readfile(s.dir + "/c.csv.partial");
    Outcome other = runargs(sweep + " --divisor 4 --resume", s.dir);
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("--divisor 5, not 4"), std::string::npos) << other.err;
    Outcome plain = runargs(sweep, s.dir);
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("--resume"), std::string::npos) << plain.err;
    EXPECT_EQ(readfile(s.dir + "/c.csv.partial"), kept);
}

// A worker killed in the middle of a model: the models it had not returned
// are given to a new worker, and the sweep ends as if nothing had
// happened. Killed at its first model, and among cheap models, which go to
// the workers in batches.
TEST(SweepResume, AKilledWorkerIsReplaced)
{
    const struct {
        std::string args;
        int kept; // rows in the partial file before the kill
    } cases[] = {
        {sweep + " --jobs 4", 0},
        {"sweep --code 0 --from 1e6 --to 1e9 --models 20000 --steps 10 --csv c.csv --jobs 4", 2000},
    };
    for (const auto &c : cases) {
        Outcome whole = runargs(c.args);
        Started s = start(c.args);
        std::string workers;
        // Still running, and not reaped, so that its status is read below.
        auto running = [&] {
            siginfo_t info{};
            return waitid(P_PID, static_cast<id_t>(s.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                   info.si_pid == 0;
        };
        while (keptrows(s.dir + "/c.csv.partial") < c.kept && running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while ((workers = children(s.pid)).empty() && running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!workers.empty())
            kill(std::stoi(workers), SIGKILL);
        EXPECT_EQ(ended(s.pid), 0) << c.args << ": " << readfile(s.dir + "/.io/stderr");
        EXPECT_EQ(readfile(s.dir + "/c.csv"), whole.file("c.csv")) << c.args;
        EXPECT_EQ(readfile(s.dir + "/.io/stdout"), whole.out) << c.args;
    }
}


// Resumed, a sweep of both solvers and three prescribed runs a model
// writes what the sweep that was never stopped writes: every field of a
// row is kept.
TEST(SweepResume, EveryFieldOfARowIsKept)
{
    for (std::string args :
         {std::string("sweep --code 10 --from 1e14 --to 1e16 --models 300 --solver both --extrapolate --max "
          "--csv c.csv"),
          "sweep --eos " + std::string(TOLVERI_SOURCE_DIR) +
              "/examples/eos/sly.txt --from 1e14 --to 3e15 --models 2000 --table-error --csv c.csv"}) {
        Outcome whole = runargs(args);
        ASSERT_EQ(whole.status, 0) << whole.err;
        Started s = interrupted(args);
        Outcome resumed = runargs(args + " --resume", s.dir);
        EXPECT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(resumed.out, whole.out);
        EXPECT_EQ(resumed.err, whole.err);
        EXPECT_EQ(resumed.file("c.csv"), whole.file("c.csv"));
    }
}

// A row whose value was edited is refused on --resume, naming its model
// and its line; so is a file whose rows hold a field this tolveri does
// not keep, or lack one it keeps. The file is left as it was.
TEST(SweepResume, AChangedRowOrOtherFieldsAreRefusedByName)
{
    Started s = interrupted(sweep);
    std::string kept = readfile(s.dir + "/c.csv.partial");
    Partial partial(kept);
    const std::vector<std::string> &lines = partial.lines;
    std::size_t fields = partial.fields;
    ASSERT_LT(fields + 1, lines.size()) << kept;
    std::vector<std::string> names = tabbed(lines[fields]), row = tabbed(lines[fields + 1]);
    ASSERT_EQ(names[1], "model");
    ASSERT_EQ(names[2], "density");

    // The density of the first row kept, written as another double.
    std::vector<std::string> edited = row;
    edited[1] = edited[1] == "0x1p+20" ? "0x1p+21" : "0x1p+20";
    std::vector<std::string> renamed = names, dropped = names;
    renamed[3] = "pressure_dyn_cm2";
    dropped.erase(dropped.begin() + 3);
    const struct {
        std::size_t line;
        std::string text, says;
    } cases[] = {
        {fields + 1, joined(edited),
         "the row for model " + row[0] + " on line " + std::to_string(fields + 2) +
             " was changed: its check value does not match"},
        {fields, joined(renamed),
         "its rows hold the field pressure_dyn_cm2, which this tolveri does not keep"},
        {fields, joined(dropped), "its rows lack the field pressure, which this tolveri keeps"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> changed = lines;
        changed[c.line] = c.text;
        std::string text = textof(changed);
        writefile(s.dir + "/c.csv.partial", text);
        Outcome r = runargs(sweep + " --resume", s.dir);
        EXPECT_EQ(r.status, 1) << c.says;
        EXPECT_EQ(r.err.rfind("tolveri sweep: c.csv.partial: " + c.says, 0), 0u) << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
        EXPECT_EQ(readfile(s.dir + "/c.csv.partial"), text) << c.says;
        EXPECT_FALSE(exists(s.dir + "/c.csv")) << c.says;
    }
}
