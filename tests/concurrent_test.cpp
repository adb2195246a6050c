// Two runs in one directory: each result file is always one whole version
// of one of them, and a run that finds another at work says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "harness.h"
#include "shell.h"
#include "warning_texts.h"

namespace {

// Two sets of five white-dwarf and neutron-star models with profiles,
// Newtonian and relativistic, whose files differ in every model.
const std::string first = "1\n1 3000 2\n0\n"
                          "1e6 0 0 1 1\n3e7 0 1 1 1\n1e9 0 0 1 1\n2e14 0 8 1 1\n1e15 0 12 1 0\n";
// Same menu, option and code answers as `first`; the five densities alone differ (1e6 becomes 2e6,
// 1e15 becomes 2e15), so a file's content tells which run wrote it.
const std::string second = "1\n1 3000 2\n0\n"
                           "2e6 0 0 1 1\n5e7 0 1 1 1\n3e9 0 0 1 1\n5e14 0 8 1 1\n2e15 0 12 1 0\n";
// Matched at the start of stderr in one test and counted in both streams in the other.
const std::string another = "tolveri: another run is working in this directory";

// Holds every byte of the lock file of `dir`, as a run that writes there
// does; the descriptor, whose closing lets go.
int holdlock(const std::string &dir)
{
    int fd = open((dir + "/tolveri.lock").c_str(), O_RDWR | O_CREAT, 0644);
    struct flock all = {};
    all.l_type = F_WRLCK;
    all.l_whence = SEEK_SET;
    EXPECT_EQ(fcntl(fd, F_OFD_SETLK, &all), 0);
    return fd;
}

// Runs one set in a directory of its own and returns that directory, whose result files then serve
// as that set's reference. A bad status is recorded but does not stop the caller.
std::string alone(const std::string &answers)
{
    std::string dir = dirwith("answers", answers);
    EXPECT_EQ(runshell(dir, "\"$TOLVERI\" < answers > /dev/null 2> errors").status, 0);
    return dir;
}

} // namespace

// Each file is compared on its own, so a directory may end up with one file from the first run and
// another from the second; a mixture within one file fails.
TEST(Concurrent, EachFileIsOneWholeVersionOfOneRun)
{
    // If the two references shared a file, a match below could not tell the runs apart, hence the
    // fatal check first.
    std::string a = alone(first), b = alone(second);
    for (const char *name : resultfiles)
        ASSERT_NE(readfile(a + "/" + name), readfile(b + "/" + name)) << name;

    int overlapped = 0;
    // Whether the two runs overlap depends on scheduling, so the pair is repeated, each time in a
    // new directory, and a single overlap over the 12 trials is enough.
    for (int trial = 0; trial < 12; ++trial) {
        std::string dir = freshdir();
        writefile(dir + "/first", first);
        writefile(dir + "/second", second);
        // Both are started before either is waited for; waiting in between would run them one
        // after the other.
        pid_t one = startshell(dir, "\"$TOLVERI\" < first > /dev/null 2> errors1");
        pid_t two = startshell(dir, "\"$TOLVERI\" < second > /dev/null 2> errors2");
        EXPECT_EQ(endshell(one).status, 0);
        EXPECT_EQ(endshell(two).status, 0);
        for (const char *name : resultfiles) {
            std::string got = readfile(dir + "/" + name);
            EXPECT_TRUE(got == readfile(a + "/" + name) || got == readfile(b + "/" + name))
                << "trial " << trial << ": " << name << " is of neither run";
        }
        // Only the run that came second may find the other at work.
        std::string errors = readfile(dir + "/errors1") + readfile(dir + "/errors2");
        // The bound covers both streams together: one notice from one run, or none if the first
        // had already finished.
        EXPECT_LE(count(errors, "\n"), 1) << errors;
        overlapped += count(errors, another);
    }
    // The runs did run at the same time.
    EXPECT_GE(overlapped, 1);
}

TEST(Concurrent, RunThatFindsTheLockTakenSaysSoOnceAndGoesOn)
{
    std::string clean = freshdir();
    Outcome free = runtolveri(first, clean);
    std::string dir = freshdir();
    int lock = holdlock(dir);
    Outcome r = runtolveri(first, dir);
    close(lock);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.err, "\n"), 1);
    EXPECT_EQ(r.err.find(another), 0u) << r.err;
    EXPECT_EQ(r.out, free.out);
    for (const char *name : resultfiles)
        EXPECT_EQ(r.file(name), free.file(name)) << name;
}

TEST(Concurrent, RunThatHoldsTheLockRemovesOnlyTheTemporariesKilledRunsLeft)
{
    enum Kind { regular, held, directory, link, fifo };
    const struct {
        const char *name;
        Kind kind;
        bool removed;
    } cases[] = {
        {"tolveri.txt.tmp.Ab3xYz", regular, true},
        {"restart.txt.tmp.000000", regular, true},
        {"rororiri.txt.tmp.zzZZ09", regular, true},
        // A temporary that a living run holds open is being written.
        {"restart.txt.tmp.q1W2e3", held, false},
        // Names of other files, and look-alikes of the three.
        {"tolveri.csv.tmp.Ab3xYz", regular, false},
        {"sweep.csv.tmp.Ab3xYz", regular, false},
        {"xtolveri.txt.tmp.Ab3xYz", regular, false},
        {"tolveri.txt.tmp.Ab3xY", regular, false},
        {"tolveri.txt.tmp.Ab3xYz7", regular, false},
        {"tolveri.txt.tmp.Ab-xYz", regular, false},
        {"tolveri.txt.tmpAb3xYz", regular, false},
        {"tolveri.txt.Ab3xYz", regular, false},
        {"restart.txt.tmp.", regular, false},
        // No file mkstemp makes.
        {"tolveri.txt.tmp.dir000", directory, false},
        {"restart.txt.tmp.link00", link, false},
        {"rororiri.txt.tmp.fifo00", fifo, false},
    };
    auto leave = [&](const std::string &dir, std::vector<int> &open) {
        writefile(dir + "/target", "kept\n");
        for (const auto &c : cases) {
            std::string path = dir + "/" + c.name;
            if (c.kind == regular || c.kind == held)
                writefile(path, "a killed run's half\n");
            int made = 0;
            if (c.kind == held) {
                open.push_back(::open(path.c_str(), O_RDONLY));
                made = flock(open.back(), LOCK_EX);
            }
            if (c.kind == directory)
                made = mkdir(path.c_str(), 0700);
            if (c.kind == link)
                made = symlink("target", path.c_str());
            if (c.kind == fifo)
                made = mkfifo(path.c_str(), 0600);
            ASSERT_EQ(made, 0) << c.name;
        }
    };
    const std::string set = "1\n0\n0\n1e6 0 18 0 0\n";

    std::string dir = freshdir();
    std::vector<int> open;
    leave(dir, open);
    Outcome r = runtolveri(set, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, nocode(0));
    for (const auto &c : cases)
        EXPECT_EQ(exists(dir + "/" + c.name), !c.removed) << c.name;
    EXPECT_EQ(readfile(dir + "/target"), "kept\n");

    // A run that finds the lock taken removes nothing.
    std::string taken = freshdir();
    leave(taken, open);
    int lock = holdlock(taken);
    Outcome second = runtolveri(set, taken);
    close(lock);
    EXPECT_EQ(second.status, 0);
    for (const auto &c : cases)
        EXPECT_TRUE(exists(taken + "/" + c.name)) << c.name;
    for (int fd : open)
        close(fd);
}
