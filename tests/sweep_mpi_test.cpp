// A sweep started by mpirun: four ranks on this machine share the laws (or,
// for few laws, the models), rank 0 writes the table, the CSV file and the
// partial file, and everything is byte for byte what --jobs 1 writes; an
// interrupted run is resumed under mpirun to the same files. Skipped where
// mpirun is missing or the program is built without its MPI module; a
// program without it refuses to be a rank.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "harness.h"
#include "partial.h"
#include "shell.h"

namespace {

// Four ranks on this machine alone, more than it may have processors, as
// root where the tests run as root; the sanitizers' leak check is not for
// the MPI library's own memory.
std::string mpirun()
{
    std::string run = "ASAN_OPTIONS=detect_leaks=0 OMPI_MCA_plm=isolated "
                      "OMPI_MCA_btl_vader_single_copy_mechanism=none mpirun -n 4 --oversubscribe "
                      "-x ASAN_OPTIONS";
    if (geteuid() == 0)
        run += " --allow-run-as-root";
    return run;
}

// Whether this machine can run the test.
bool runnable(std::string &why)
{
#ifndef TOLVERI_MPI_BUILT
    why = "tolveri is built without its MPI module (Debian package libopenmpi-dev)";
    return false;
#else
    why = "mpirun is missing (Debian package openmpi-bin)";
    return std::system("command -v mpirun > /dev/null 2>&1") == 0;
#endif
}

// A list of `laws` piecewise laws.
std::string lawlist(int laws)
{
    std::string text = "logp1,gamma1,gamma2,gamma3\n";
    for (int k = 0; k < laws; ++k)
        text += "34." + std::to_string(100 + 30 * k) + "," + std::to_string(2.0 + 0.1 * k) +
                ",2.9,2.8\n";
    return text;
}

// The run `args` on one worker and under mpirun, in directories of their
// own holding the list: each run's screen and CSV file.
struct Both {
    std::string one, onecsv, ranked, rankedcsv, rankederr;
    int status;
};

Both both(const std::string &list, const std::string &args)
{
    std::string a = dirwith("l.csv", list), b = dirwith("l.csv", list);
    Outcome one = runargs(args + " --jobs 1", a);
    EXPECT_EQ(one.status, 0) << one.err;
    Ended r = runshell(b, mpirun() + " \"$TOLVERI\" " + args + " > out 2> err");
    return {one.out, one.file("c.csv"), readfile(b + "/out"), readfile(b + "/c.csv"),
            readfile(b + "/err"), r.status};
}

} // namespace

TEST(SweepMpi, FourRanksWriteTheFilesOfOneWorker)
{
    std::string why;
    if (!runnable(why))
        GTEST_SKIP() << why;
    const struct {
        int laws; // of the list l.csv
        const char *args;
    } cases[] = {
        // Whole laws, five a rank.
        {20, "--eos-list l.csv --from 2e14 --to 2e15 --models 5"},
        // The models of few laws.
        {3, "--eos-list l.csv --from 2e14 --to 2e15 --models 30"},
        // One law, without the law column.
        {0, "--eos sly --from 2e14 --to 2e15 --models 40"},
        // A code by both solvers, whose lightest stars have no positive
        // pressure: the reason the converged solver gives comes from every
        // rank as the text it is.
        {0, "--code 2 --set neutron --solver both --from 1 --to 1e8 --models 12"},
    };
    for (const auto &c : cases) {
        Both r = both(lawlist(c.laws), std::string("sweep --max --csv c.csv ") + c.args);
        EXPECT_EQ(r.status, 0) << r.rankederr;
        EXPECT_TRUE(r.ranked == r.one) << c.args << ": " << r.rankederr;
        EXPECT_TRUE(r.rankedcsv == r.onecsv) << c.args;
        EXPECT_NE(r.onecsv, "");
    }
}

// Rank 0 alone says what is wrong, once.
TEST(SweepMpi, AUsageErrorIsSaidOnce)
{
    std::string why;
    if (!runnable(why))
        GTEST_SKIP() << why;
    std::string dir = dirwith("l.csv", "K,gamma\n100,2\n100,0.5\n");
    Ended r = runshell(dir, mpirun() + " \"$TOLVERI\" sweep --eos-list l.csv --from 2e14 > out 2> err");
    EXPECT_NE(r.status, 0);
    std::string err = readfile(dir + "/err");
    EXPECT_EQ(count(err, "tolveri sweep: "), 1) << err;
    EXPECT_NE(err.find("tolveri sweep: l.csv:3: polytrope:K=100,gamma=0.5: expected gamma above 1"),
              std::string::npos)
        << err;
    EXPECT_EQ(readfile(dir + "/out"), "");
}

// The rows a run on one machine kept when it was interrupted are taken up
// by the ranks: rank 0 reads the partial file and hands its rows to all.
TEST(SweepMpi, AnInterruptedRunResumesUnderMpirun)
{
    std::string why;
    if (!runnable(why))
        GTEST_SKIP() << why;
    std::string list = lawlist(24);
    std::string args = "sweep --eos-list l.csv --from 2e14 --to 2e15 --models 100 --csv c.csv";
    Outcome whole = runargs(args + " --jobs 1", dirwith("l.csv", list));
    ASSERT_EQ(whole.status, 0) << whole.err;

    std::string dir = dirwith("l.csv", list);
    pid_t pid = startshell(dir, "exec \"$TOLVERI\" " + args + " --jobs 1 > /dev/null 2> /dev/null");
    while (keptrows(dir + "/c.csv.partial") < 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(pid, SIGINT);
    Ended stopped = endshell(pid);
    EXPECT_TRUE(stopped.status == 130 || stopped.status == 0) << stopped.status;

    Ended r = runshell(dir, mpirun() + " \"$TOLVERI\" " + args + " --resume > out 2> err");
    EXPECT_EQ(r.status, 0) << readfile(dir + "/err");
    EXPECT_TRUE(readfile(dir + "/out") == whole.out);
    EXPECT_TRUE(readfile(dir + "/c.csv") == whole.file("c.csv"));
    EXPECT_FALSE(exists(dir + "/c.csv.partial"));
}

// A tolveri without its MPI module beside it, started as a rank, says so
// and stops, rather than run the whole sweep on every rank.
TEST(SweepMpi, WithoutItsModuleTheProgramIsNoRank)
{
    std::string dir = freshdir();
    Ended r = runshell(dir, "cp \"$TOLVERI\" ./alone && OMPI_COMM_WORLD_SIZE=4 ./alone sweep --eos sly "
                            "--from 2e14 --csv c.csv > out 2> err");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readfile(dir + "/err").rfind("tolveri sweep: started as a rank of an MPI run, but this "
                                           "tolveri has no MPI beside it",
                                           0),
              0u)
        << readfile(dir + "/err");
    EXPECT_FALSE(exists(dir + "/c.csv"));
}
