#include "sweep/ranks.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "paths.h"
#include "sweep/mpicalls.h"
#include "sweep/run.h"
#include "sweep/signals.h"

namespace sweep {

namespace {

const MpiCalls *mpi = nullptr; // MPI is started
int thisrank = 0, allranks = 1;

// A message of a job's result: the job's number, then the result.
constexpr int resulttag = 1;
constexpr int texttag = 2;

// A rank sends its results while rank 0 is busy with its own jobs: rank 0
// looks for them between its jobs, and while it waits sleeps this long
// between looks, so that a signal stops it.
constexpr useconds_t between = 200;

// Where the module lies: beside the program in its build, and in the
// library directory of its installation.
std::string modulenear(const std::string &program, const char *where)
{
    return pathdirectory(program) + where + "libtolverimpi.so";
}

const MpiCalls *loadmodule()
{
    char program[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
    if (n <= 0)
        return nullptr;
    program[n] = '\0';
    for (const char *where : {"/", "/../" TOLVERI_LIBDIR "/tolveri/"}) {
        void *module = dlopen(modulenear(program, where).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        auto calls = reinterpret_cast<const MpiCalls *(*)()>(dlsym(module, mpicallsname));
        if (calls)
            return calls();
    }
    return nullptr;
}

void sendtext(const std::string &text, int to, int tag)
{
    std::uint64_t size = text.size();
    mpi->send(&size, sizeof size, to, tag);
    mpi->send(text.data(), text.size(), to, tag);
}

std::string receivetext(int from, int tag)
{
    std::uint64_t size;
    mpi->receive(&size, sizeof size, from, tag);
    std::string text(size, '\0');
    mpi->receive(&text[0], text.size(), from, tag);
    return text;
}

// Rank 0 takes a result that has arrived from another rank; false when
// none has.
bool takeresult(const Pool &pool)
{
    int from;
    if (!mpi->arrived(resulttag, &from))
        return false;
    std::uint64_t job;
    mpi->receive(&job, sizeof job, from, resulttag);
    pool.done(static_cast<std::size_t>(job), receivetext(from, resulttag));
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

bool startedasrank()
{
    // Open MPI's mpirun, the PMI of MPICH's and Slurm's process managers,
    // and PMIx.
    for (const char *name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(name))
            return true;
    return false;
}

bool startranks()
{
    mpi = loadmodule();
    if (!mpi) {
        std::fprintf(stderr, "tolveri sweep: started as a rank of an MPI run, but this tolveri has "
                             "no MPI beside it (libtolverimpi.so, built where Debian's "
                             "libopenmpi-dev is installed); run it alone, or build it with MPI\n");
        return false;
    }
    mpi->start(&thisrank, &allranks);
    // A rank computes its rows in its own process; what the integrators
    // print there is no one's to read but rank 0's table.
    computehere();
    if (thisrank != 0)
        std::freopen("/dev/null", "w", stdout);
    return true;
}

bool ranked() { return mpi != nullptr; }

int ranks() { return allranks; }

int rank() { return thisrank; }

std::string fromlead(const std::string &text)
{
    std::uint64_t size = text.size();
    mpi->broadcast(&size, sizeof size);
    std::string out = thisrank == 0 ? text : std::string(size, '\0');
    mpi->broadcast(&out[0], out.size());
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
            mpi->send(&number, sizeof number, 0, resulttag);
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
    if (mpi)
        mpi->finish();
    mpi = nullptr;
}

void abandonranks(int status)
{
    if (mpi)
        mpi->abort(status);
}

} // namespace sweep
