// The sweep's pool of worker processes, on jobs of its own: every result
// comes back whole and under its job's number whatever the number of
// workers, a job that ends its worker once is given to a new one, one that
// ends two workers stops the pool, and so does a signal of the sweep.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "harness.h"
#include "sweep/pool.h"
#include "sweep/signals.h"

namespace {

// Job k's result: k squared, written out k % 7 times (none at all for
// every seventh job), so that results differ in length.
std::string result(std::size_t k)
{
    std::string out;
    for (std::size_t n = 0; n < k % 7; ++n)
        out += std::to_string(k * k) + ";";
    return out;
}

// The results of `jobs` jobs of `pool` (its own `work` or `result`), by
// their numbers.
std::vector<std::string> results(sweep::Pool pool, std::size_t jobs)
{
    std::vector<std::string> out(jobs);
    std::vector<int> arrived(jobs, 0);
    if (!pool.work)
        pool.work = result;
    pool.done = [&](std::size_t k, std::string_view r) {
        out[k] = r;
        ++arrived[k];
    };
    sweep::runjobs(jobs, pool);
    for (std::size_t k = 0; k < jobs; ++k)
        EXPECT_EQ(arrived[k], 1) << "job " << k;
    return out;
}

} // namespace

TEST(SweepPool, EveryResultComesBackUnderItsJobWhateverTheWorkers)
{
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < 2000; ++k)
        expected.push_back(result(k));
    for (int workers : {1, 3, 16}) {
        sweep::Pool pool;
        pool.workers = workers;
        EXPECT_EQ(results(pool, expected.size()), expected) << workers << " workers";
    }
    EXPECT_TRUE(results(sweep::Pool{}, 0).empty());
}

// The first worker given job 5 dies in it; the next one computes it.
TEST(SweepPool, AJobThatEndsItsWorkerOnceIsGivenToANewOne)
{
    std::string mark = freshdir() + "/died";
    sweep::Pool pool;
    pool.workers = 4;
    pool.work = [&mark](std::size_t k) {
        if (k == 5 && !exists(mark)) {
            writefile(mark, "");
            _exit(1);
        }
        return result(k);
    };
    std::vector<std::string> got = results(pool, 40);
    EXPECT_TRUE(exists(mark));
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_EQ(got[k], result(k)) << "job " << k;
}

TEST(SweepPool, AJobThatEndsTwoWorkersStopsThePool)
{
    sweep::Pool pool;
    pool.workers = 3;
    pool.work = [](std::size_t k) {
        if (k == 7)
            std::raise(SIGKILL);
        return result(k);
    };
    pool.done = [](std::size_t, std::string_view) {};
    try {
        sweep::runjobs(30, pool);
        ADD_FAILURE() << "the pool ran to its end";
    } catch (const sweep::JobFailed &f) {
        EXPECT_EQ(f.job, 7u);
    }
}

// Cheap jobs go out in batches and come back in blocks: a job that ends
// its worker among others of a batch is still the one named, after it has
// ended a second worker alone, and the jobs that came with it are done.
TEST(SweepPool, AJobThatEndsItsWorkersAmongABatchIsTheOneNamed)
{
    sweep::Pool pool;
    pool.workers = 2;
    pool.work = [](std::size_t k) {
        if (k == 3000)
            std::raise(SIGKILL);
        return result(k);
    };
    std::vector<int> arrived(5000, 0);
    pool.done = [&arrived](std::size_t k, std::string_view r) {
        EXPECT_EQ(r, result(k));
        ++arrived[k];
    };
    try {
        sweep::runjobs(arrived.size(), pool);
        ADD_FAILURE() << "the pool ran to its end";
    } catch (const sweep::JobFailed &f) {
        EXPECT_EQ(f.job, 3000u);
    }
    for (std::size_t k = 0; k < 3000; ++k)
        EXPECT_LE(arrived[k], 1) << "job " << k;
    EXPECT_EQ(arrived[3000], 0);
}

// The sweep's signals stop the pool where it waits for its workers.
TEST(SweepPool, ACaughtSignalStopsThePool)
{
    sweep::catchinterruptions();
    sweep::Pool pool;
    pool.workers = 2;
    pool.start = sweep::ignoreinterruptions;
    pool.done = [](std::size_t k, std::string_view) {
        if (k == 10)
            std::raise(SIGTERM);
    };
    pool.work = result;
    try {
        sweep::runjobs(100000, pool);
        ADD_FAILURE() << "the pool ran to its end";
    } catch (const sweep::Interrupted &i) {
        EXPECT_EQ(i.signal, SIGTERM);
    }
}
