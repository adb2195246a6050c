#include "sweep/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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

// A worker ends with the sweep: the sweep ends it on an interruption, and
// its task pipe closes when the sweep is killed outright. The integrators
// print a few lines per model on the screen, which no one reads, and the
// files it cannot write are said by the sweep, one line for many.
void startworker()
{
    ignoreinterruptions();
    closelocks();
    holdfailures();
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0)
        dup2(devnull, STDOUT_FILENO);
}

// The row of a model in the worker as it travels back: its bytes, and
// after them why its profile could not be written, if it could not. With
// --profile the worker writes the model's profile itself, so that only the
// row travels back.
std::string workerrow(const Plan &p, const Model &model)
{
    std::vector<ProfilePoint> profile;
    std::vector<ModePoint> eigenfunction;
    bool profiled = !p.profile.empty() && converged(p);
    Row r = row(p, model, profiled ? &profile : nullptr, profiled ? &eigenfunction : nullptr);
    std::string why;
    if (profiled) {
        Written w = writeprofile(p.profile, r.model, profile,
                                 p.settings.modes ? &eigenfunction : nullptr);
        r.profilewritten = w.written;
        r.profilecheck = w.check;
        why = w.why;
    }
    return std::string(reinterpret_cast<const char *>(&r), sizeof r) + why;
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

// Models done, of how many, and the time since the start: on stderr, only
// when it is a terminal, at most ten times a second. A line left open by
// an interruption is ended, so that what is said of it starts a line.
class Progress {
public:
    explicit Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    ~Progress()
    {
        if (open_)
            std::fprintf(stderr, "\n");
    }
    void done(std::size_t n)
    {
        if (!shown_)
            return;
        double t = seconds();
        if (n < total_ && t - last_ < 0.1)
            return;
        last_ = t;
        std::fprintf(stderr, "\rtolveri sweep: %zu of %zu models, %.1f s", n, total_, t);
        open_ = n < total_;
        if (!open_)
            std::fprintf(stderr, "\n");
    }

private:
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    std::size_t total_;
    bool shown_;
    bool open_ = false; // a line is on the terminal, not yet ended
    double last_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

std::vector<Row> runrows(const Plan &p, const std::vector<Model> &models,
                         const std::function<void(const Row &, const std::string &)> &finished)
{
    std::vector<Row> rows(models.size());
    Progress progress(models.size());
    std::size_t done = 0;
    Pool pool;
    pool.workers = p.jobs;
    pool.start = startworker;
    pool.work = [&](std::size_t k) {
        std::string bytes = workerrow(p, models[k]);
        std::fflush(stdout);
        return bytes;
    };
    pool.done = [&](std::size_t k, const std::string &bytes) {
        std::memcpy(&rows[k], bytes.data(), sizeof rows[k]);
        if (finished)
            finished(rows[k], bytes.substr(sizeof rows[k]));
        progress.done(++done);
    };
    pool.lowered = [&p](std::size_t to, const char *limit) { lowered(p, to, limit); };
    try {
        runjobs(models.size(), pool);
    } catch (const JobFailed &f) {
        throw WorkerFailed{models[f.job].model};
    }
    return rows;
}

} // namespace sweep
