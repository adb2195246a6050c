// The sweep's outputs: locked while a sweep writes them, so that two
// sweeps never mix; workers within the limits of open files and
// processes; a share without models; values quoted short.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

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

const std::string small = "sweep --code 0 --from 1e6 --to 1e9 --models 3 --plot p.svg";

} // namespace

TEST(SweepOutputs, ASecondSweepOfTheSameFilesStopsOrWaits)
{
    std::string dir = freshdir();
    std::string path = heldgnuplot(dir);
    pid_t first = startshell(dir, "PATH=" + path + " \"$TOLVERI\" " + small + " > first 2>&1");
    while (!exists(dir + "/drawing"))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The second names the file and stops; with --wait it waits.
    Ended second = runshell(dir, "PATH=" + path + " \"$TOLVERI\" " + small + " > /dev/null 2> err");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(readfile(dir + "/err").find("another sweep is writing p.svg"), std::string::npos)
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
