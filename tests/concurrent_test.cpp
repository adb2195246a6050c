// Two runs in one directory: each result file is always one whole version
// of one of them, and a run that finds another at work says so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "harness.h"
#include "shell.h"

namespace {

// Two sets of five white-dwarf and neutron-star models with profiles,
// Newtonian and relativistic, whose files differ in every model.
const std::string first = "1\n1 3000 2\n0\n"
                          "1e6 0 0 1 1\n3e7 0 1 1 1\n1e9 0 0 1 1\n2e14 0 8 1 1\n1e15 0 12 1 0\n";
const std::string second = "1\n1 3000 2\n0\n"
                           "2e6 0 0 1 1\n5e7 0 1 1 1\n3e9 0 0 1 1\n5e14 0 8 1 1\n2e15 0 12 1 0\n";
const std::string another = "tolveri: another run is working in this directory";

std::string alone(const std::string &answers)
{
    std::string dir = dirwith("answers", answers);
    EXPECT_EQ(runshell(dir, "\"$TOLVERI\" < answers > /dev/null 2> errors").status, 0);
    return dir;
}

} // namespace

TEST(Concurrent, EachFileIsOneWholeVersionOfOneRun)
{
    std::string a = alone(first), b = alone(second);
    for (const char *name : resultfiles)
        ASSERT_NE(readfile(a + "/" + name), readfile(b + "/" + name)) << name;

    int overlapped = 0;
    for (int trial = 0; trial < 12; ++trial) {
        std::string dir = freshdir();
        writefile(dir + "/first", first);
        writefile(dir + "/second", second);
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
    int lock = open((dir + "/tolveri.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    Outcome r = runtolveri(first, dir);
    close(lock);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.err, "\n"), 1);
    EXPECT_EQ(r.err.find(another), 0u) << r.err;
    EXPECT_EQ(r.out, free.out);
    for (const char *name : resultfiles)
        EXPECT_EQ(r.file(name), free.file(name)) << name;
}
