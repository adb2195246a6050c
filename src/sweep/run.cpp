#include "sweep/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "state/lock.h"
#include "state/tally.h"
#include "sweep/model.h"
#include "sweep/pool.h"
#include "sweep/profile.h"
#include "sweep/signals.h"

namespace sweep {

namespace {

// A row travels from its worker as its bytes, with slot 0's doubles as
// they are, bit for bit, after each run the plan asks for. A converged
// failure is a text of the program itself, at the same address in every
// worker forked from it.
static_assert(std::is_trivially_copyable<Row>::value, "a row is sent as its bytes");

bool here = false; // this process computes its rows itself

// A worker ends with the sweep: the sweep ends it on an interruption, and
// its task pipe closes when the sweep is killed outright. The integrators
// print a few lines per model on the screen, which no one reads, and the
// files it cannot write are said by the sweep, one line for many.
void startworker()
{
    ignoreinterruptions();
    closelocks();
    holdfailures();
    computehere();
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0)
        dup2(devnull, STDOUT_FILENO);
}

// The one line that says --jobs was lowered, once a sweep.
void lowered(const Plan &p, std::size_t to, const char *limit)
{
    static bool said = false;
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "tolveri sweep: --jobs %d is lowered to %zu, as many workers as %s allows\n",
                 p.jobs, to, limit);
}

} // namespace

void computehere() { here = true; }

Unscreened::Unscreened()
{
    std::fflush(stdout);
    screen_ = dup(STDOUT_FILENO);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        dup2(devnull, STDOUT_FILENO);
        close(devnull);
    }
}

Unscreened::~Unscreened()
{
    std::fflush(stdout);
    if (screen_ >= 0) {
        dup2(screen_, STDOUT_FILENO);
        close(screen_);
    }
}

Progress::Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress()
{
    if (open_)
        std::fprintf(stderr, "\n");
}

void Progress::done(std::size_t n)
{
    if (!shown_)
        return;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (n < total_ && t - last_ < 0.1)
        return;
    last_ = t;
    std::fprintf(stderr, "\rtolveri sweep: %zu of %zu models, %.1f s", n, total_, t);
    open_ = n < total_;
    if (!open_)
        std::fprintf(stderr, "\n");
}

Row workerrow(const Plan &p, const Model &model, std::string *why)
{
    if (p.profile.empty() || !converged(p))
        return row(p, model);
    std::vector<ProfilePoint> profile;
    std::vector<ModePoint> eigenfunction;
    Row r = row(p, model, &profile, &eigenfunction);
    Written w =
        writeprofile(p.profile, r.model, profile, p.settings.modes ? &eigenfunction : nullptr);
    r.profilewritten = w.written;
    r.profilecheck = w.check;
    if (why)
        *why = w.why;
    return r;
}

Pool sweeppool(const Plan &p)
{
    Pool pool;
    pool.workers = p.jobs;
    pool.start = startworker;
    pool.lowered = [&p](std::size_t to, const char *limit) { lowered(p, to, limit); };
    return pool;
}

std::vector<Row> runrows(const Plan &p, const std::vector<Model> &models)
{
    std::vector<Row> rows(models.size());
    if (here) {
        Unscreened unscreened;
        for (std::size_t k = 0; k < models.size(); ++k)
            rows[k] = workerrow(p, models[k]);
        return rows;
    }
    Progress progress(models.size());
    std::size_t done = 0;
    Pool pool = sweeppool(p);
    pool.work = [&](std::size_t k) {
        Row r = workerrow(p, models[k]);
        std::fflush(stdout);
        return std::string(reinterpret_cast<const char *>(&r), sizeof r);
    };
    pool.done = [&](std::size_t k, std::string_view bytes) {
        std::memcpy(&rows[k], bytes.data(), sizeof rows[k]);
        progress.done(++done);
    };
    try {
        runjobs(models.size(), pool);
    } catch (const JobFailed &f) {
        throw WorkerFailed{models[f.job].model, p.label};
    }
    return rows;
}

} // namespace sweep
