#include "sweep/ranks.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#ifdef TOLVERI_MPI
#include <mpi.h>
#endif

#include "sweep/run.h"
#include "sweep/signals.h"

namespace sweep {

namespace {

bool started = false; // MPI is started
int thisrank = 0, allranks = 1;

} // namespace

bool startedasrank()
{
    // Open MPI's mpirun, the PMI of MPICH's and Slurm's process managers,
    // and PMIx.
    for (const char *name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(name))
            return true;
    return false;
}

bool ranked() { return started; }

int ranks() { return allranks; }

int rank() { return thisrank; }

#ifdef TOLVERI_MPI

namespace {

// A message of a job's result: the job's number, then the result.
constexpr int resulttag = 1;
constexpr int texttag = 2;

// A rank sends its results while rank 0 is busy with its own jobs: rank 0
// looks for them between its jobs, and while it waits sleeps this long
// between looks, so that a signal stops it.
constexpr useconds_t between = 200;

// Messages larger than an int can count go in pieces.
constexpr std::size_t piece = std::size_t(1) << 30;

void sendtext(const std::string &text, int to, int tag)
{
    std::uint64_t size = text.size();
    MPI_Send(&size, 1, MPI_UINT64_T, to, tag, MPI_COMM_WORLD);
    for (std::size_t at = 0; at < text.size(); at += piece) {
        std::size_t n = text.size() - at < piece ? text.size() - at : piece;
        MPI_Send(text.data() + at, static_cast<int>(n), MPI_BYTE, to, tag, MPI_COMM_WORLD);
    }
}

std::string receivetext(int from, int tag)
{
    std::uint64_t size;
    MPI_Recv(&size, 1, MPI_UINT64_T, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    std::string text(size, '\0');
    for (std::size_t at = 0; at < text.size(); at += piece) {
        std::size_t n = text.size() - at < piece ? text.size() - at : piece;
        MPI_Recv(&text[at], static_cast<int>(n), MPI_BYTE, from, tag, MPI_COMM_WORLD,
                 MPI_STATUS_IGNORE);
    }
    return text;
}

// Rank 0 takes a result that has arrived from another rank; false when
// none has.
bool takeresult(const Pool &pool)
{
    int arrived = 0;
    MPI_Status status;
    MPI_Iprobe(MPI_ANY_SOURCE, resulttag, MPI_COMM_WORLD, &arrived, &status);
    if (!arrived)
        return false;
    std::uint64_t job;
    MPI_Recv(&job, 1, MPI_UINT64_T, status.MPI_SOURCE, resulttag, MPI_COMM_WORLD,
             MPI_STATUS_IGNORE);
    pool.done(static_cast<std::size_t>(job), receivetext(status.MPI_SOURCE, resulttag));
    if (pool.taken)
        pool.taken();
    return true;
}

void stopped()
{
    if (int sig = interruption())
        throw Interrupted{sig};
}

} // namespace

bool startranks()
{
    MPI_Init(nullptr, nullptr);
    started = true;
    MPI_Comm_rank(MPI_COMM_WORLD, &thisrank);
    MPI_Comm_size(MPI_COMM_WORLD, &allranks);
    // A rank computes its rows in its own process; what the integrators
    // print there is no one's to read but rank 0's table.
    computehere();
    if (thisrank != 0)
        std::freopen("/dev/null", "w", stdout);
    return true;
}

std::string fromlead(const std::string &text)
{
    std::uint64_t size = text.size();
    MPI_Bcast(&size, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
    std::string out = thisrank == 0 ? text : std::string(size, '\0');
    for (std::size_t at = 0; at < out.size(); at += piece) {
        std::size_t n = out.size() - at < piece ? out.size() - at : piece;
        MPI_Bcast(&out[at], static_cast<int>(n), MPI_BYTE, 0, MPI_COMM_WORLD);
    }
    return out;
}

std::vector<std::string> tolead(const std::string &text)
{
    if (thisrank != 0) {
        sendtext(text, 0, texttag);
        return {};
    }
    std::vector<std::string> out = {text};
    for (int r = 1; r < allranks; ++r)
        out.push_back(receivetext(r, texttag));
    return out;
}

void rankjobs(std::size_t total, const Pool &pool)
{
    std::size_t step = static_cast<std::size_t>(allranks);
    std::size_t mine = static_cast<std::size_t>(thisrank);
    if (thisrank != 0) {
        for (std::size_t job = mine; job < total; job += step) {
            std::string result = pool.work(job);
            std::uint64_t number = job;
            MPI_Send(&number, 1, MPI_UINT64_T, 0, resulttag, MPI_COMM_WORLD);
            sendtext(result, 0, resulttag);
        }
        return;
    }
    Unscreened unscreened;
    std::size_t done = 0;
    for (std::size_t job = 0; job < total; job += step) {
        pool.done(job, pool.work(job));
        if (pool.taken)
            pool.taken();
        ++done;
        while (takeresult(pool))
            ++done;
        stopped();
    }
    while (done < total) {
        if (takeresult(pool))
            ++done;
        else
            usleep(between);
        stopped();
    }
}

void endranks()
{
    if (started)
        MPI_Finalize();
    started = false;
}

void abandonranks(int status)
{
    if (started)
        MPI_Abort(MPI_COMM_WORLD, status);
}

#else

// Without MPI no process becomes a rank: startranks refuses, and the sweep
// stops there.

bool startranks()
{
    std::fprintf(stderr, "tolveri sweep: started as a rank of an MPI run, but this tolveri is built "
                         "without MPI (Debian's libopenmpi-dev); run it alone, or build it where "
                         "MPI is installed\n");
    return false;
}

std::string fromlead(const std::string &text) { return text; }

std::vector<std::string> tolead(const std::string &text) { return {text}; }

void rankjobs(std::size_t, const Pool &) {}

void endranks() {}

void abandonranks(int) {}

#endif

} // namespace sweep
