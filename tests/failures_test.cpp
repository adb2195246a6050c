// A run that could not write all it should have: it goes on as ever, says
// each file's first failure once, sums the failures up after its last
// lines and ends with status 1, on every road through the program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "checkpoint_text.h"
#include "harness.h"
#include "shell.h"

namespace {

const std::string screenfailed = "tolveri: the screen output could not be written whole\n";

struct Road {
    const char *what;
    const char *answers;
    const char *lastline; // the normal last screen line of the road
};

// A new set, a restart, and the DUDI VAROZU.
const Road roads[] = {
    {"new set", "1\n0\n0\n1e10 0 0 1 0\n", "Series End\n"},
    {"restart", "2\n", "Series End.  PROGRAM WAS RESTARTED.   EXIT.\n"},
    {"star list", "3\n0\n", "EXIT TOLVERI"},
};

// A directory ready for `road`: the restart road resumes a set of one model.
std::string readyfor(const Road &road)
{
    std::string dir = dirwith("answers", road.answers);
    if (std::string(road.what) == "restart") {
        std::vector<std::string> v = checkpoint::fresh(1);
        v[checkpoint::at(0, checkpoint::density)] = "1.000000e+10";
        v[checkpoint::at(0, checkpoint::calstruc)] = "1";
        writefile(dir + "/restart.txt", textof(v));
    }
    return dir;
}

} // namespace

TEST(Failures, ScreenThatCannotBeWrittenEndsEveryRoadWithStatusOne)
{
    for (const Road &road : roads) {
        std::string clean = readyfor(road), full = readyfor(road);
        Ended ok = runshell(clean, "\"$TOLVERI\" < answers > screen 2> errors");
        Ended failed = runshell(full, "\"$TOLVERI\" < answers > /dev/full 2> errors");
        EXPECT_EQ(ok.status, 0) << road.what;
        EXPECT_TRUE(endswith(readfile(clean + "/screen"), road.lastline)) << road.what;
        EXPECT_EQ(readfile(clean + "/errors"), "") << road.what;
        EXPECT_EQ(failed.status, 1) << road.what;
        EXPECT_EQ(readfile(full + "/errors"), screenfailed) << road.what;
        // The files are written all the same.
        for (const char *name : resultfiles)
            EXPECT_EQ(readfile(full + "/" + name), readfile(clean + "/" + name))
                << road.what << ": " << name;
    }
}

TEST(Failures, FileSizeLimitFailsTheWritesAndTheRunGoesOn)
{
    // No file may grow beyond 4 KiB: the report of one model fits, the
    // checkpoint and the profile do not. Without SIGXFSZ ignored the run
    // would die of it at the first checkpoint.
    const Road &road = roads[0];
    std::string clean = readyfor(road), limited = readyfor(road);
    runshell(clean, "\"$TOLVERI\" < answers > /dev/null 2> /dev/null");
    Ended r = runshell(limited, "\"$TOLVERI\" < answers > /dev/null 2> errors", 4096);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1);
    std::string err = readfile(limited + "/errors");
    EXPECT_EQ(err, "tolveri: cannot write restart.txt: File too large\n"
                   "tolveri: cannot write rororiri.txt: File too large\n"
                   "tolveri: restart.txt was not written: 2 failed attempts\n"
                   "tolveri: rororiri.txt was not written: 1 failed attempt\n");
    EXPECT_EQ(readfile(limited + "/tolveri.txt"), readfile(clean + "/tolveri.txt"));
    // Never half a checkpoint: the file was not replaced at all.
    struct stat st;
    EXPECT_NE(stat((limited + "/restart.txt").c_str(), &st), 0);
}

TEST(Failures, EachFileIsSaidOnceAndCountedAtTheEnd)
{
    // A structure file that cannot be created is tried again by every model
    // that asks for a profile: three models, three attempts, one message.
    std::string dir = freshdir();
    ASSERT_EQ(mkdir((dir + "/rororiri.txt").c_str(), 0700), 0);
    Outcome r = runtolveri("1\n0\n0\n1e10 0 0 1 1\n2e10 0 0 1 1\n3e10 0 0 1 0\n", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(endswith(r.out, "Series End\n"));
    EXPECT_EQ(r.err, "tolveri: cannot write rororiri.txt: Is a directory\n"
                     "tolveri: rororiri.txt was not written: 3 failed attempts\n");
    EXPECT_NE(r.file("tolveri.txt"), "");
}

TEST(Failures, SweepWhoseTableCannotBeWrittenEndsWithStatusOne)
{
    const std::string sweep = "\"$TOLVERI\" sweep --code 0 --from 1e10 --to 1e11 --models 2 "
                              "--csv c.csv";
    std::string clean = freshdir(), full = freshdir();
    Ended ok = runshell(clean, sweep + " > table 2> errors");
    Ended failed = runshell(full, sweep + " > /dev/full 2> errors");
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(readfile(clean + "/errors"), "");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(readfile(full + "/errors"), screenfailed);
    EXPECT_EQ(readfile(full + "/c.csv"), readfile(clean + "/c.csv"));
}
