#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <type_traits>

#include "sweep/profile.h"
#include "sweep/sweep.h"

namespace sweep {

namespace {

// What a worker sends back: the model's place in the list and its row,
// with slot 0's doubles as they are, bit for bit, after each run the
// options ask for. A converged failure is a text of the program itself, at
// the same address in every worker forked from it.
struct Reply {
    std::int32_t index;
    Row row;
};
static_assert(std::is_trivially_copyable<Reply>::value, "a reply is sent as its bytes");

bool readall(int fd, void *buf, std::size_t n)
{
    char *p = static_cast<char *>(buf);
    while (n > 0) {
        ssize_t got = read(fd, p, n);
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeall(int fd, const void *buf, std::size_t n)
{
    const char *p = static_cast<const char *>(buf);
    while (n > 0) {
        ssize_t put = write(fd, p, n);
        if (put <= 0)
            return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int tasks = -1;   // the parent writes model indices here
    int replies = -1; // and reads the results here
};

// The converged model of a row; with --profile the worker writes its
// profile itself, so that only the row travels back.
void convergedrow(const Options &o, Row &r)
{
    if (o.profile.empty()) {
        r.converged = convergedmodel(o, r.density);
        return;
    }
    std::vector<ProfilePoint> profile;
    r.converged = convergedmodel(o, r.density, &profile);
    r.profilewritten = writeprofile(o.profile, r.model, profile);
}

// One model by every run the options ask for.
Row row(const Options &o, const Model &model)
{
    Row r;
    r.model = model.model;
    r.density = model.density;
    if (prescribed(o)) {
        r.pressure = centralpressure(o, model.density);
        r.result = runmodel(o, model.density);
    }
    if (o.extrapolate) {
        Options twice = o;
        twice.divisor = 2 * o.divisor;
        r.doubled = runmodel(twice, model.density);
    }
    if (converged(o))
        convergedrow(o, r);
    r.ending = ending(r.result, r.pressure, o.steps);
    r.doubledending = ending(r.doubled, r.pressure, o.steps);
    return r;
}

// The worker's life: integrate every model it is handed until its task
// pipe closes. The model set is process-wide, so each worker owns one.
[[noreturn]] void work(const Options &o, const std::vector<Model> &models, int tasks, int replies)
{
    // The integrators print a few lines per model on the screen.
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0)
        dup2(devnull, STDOUT_FILENO);
    std::int32_t index;
    while (readall(tasks, &index, sizeof index)) {
        Reply reply{index, row(o, models[static_cast<std::size_t>(index)])};
        std::fflush(stdout);
        if (!writeall(replies, &reply, sizeof reply))
            break;
    }
    _exit(0);
}

Worker startworker(const Options &o, const std::vector<Model> &models,
                   const std::vector<Worker> &others)
{
    int tasks[2], replies[2];
    if (pipe(tasks) != 0)
        throw std::runtime_error("cannot make a pipe for a worker process");
    if (pipe(replies) != 0) {
        close(tasks[0]);
        close(tasks[1]);
        throw std::runtime_error("cannot make a pipe for a worker process");
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start a worker process");
    if (pid == 0) {
        // The other workers' pipe ends stay with the parent, so that each
        // worker sees its own task pipe close.
        for (const Worker &w : others) {
            close(w.tasks);
            close(w.replies);
        }
        close(tasks[1]);
        close(replies[0]);
        work(o, models, tasks[0], replies[1]);
    }
    close(tasks[0]);
    close(replies[1]);
    return Worker{pid, tasks[1], replies[0]};
}

// Models done, of how many, and the time since the start: on stderr, only
// when it is a terminal, at most ten times a second.
class Progress {
public:
    explicit Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
    void done(std::size_t n)
    {
        if (!shown_)
            return;
        double t = seconds();
        if (n < total_ && t - last_ < 0.1)
            return;
        last_ = t;
        std::fprintf(stderr, "\rtolveri sweep: %zu of %zu models, %.1f s", n, total_, t);
        if (n == total_)
            std::fprintf(stderr, "\n");
    }

private:
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    std::size_t total_;
    bool shown_;
    double last_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

std::vector<Model> grid(const Options &o)
{
    std::vector<Model> models;
    double lo = std::log10(o.from);
    double hi = std::log10(o.to);
    for (int k = 0; k < o.models; ++k) {
        if (k % o.parts != o.part - 1)
            continue;
        double rho;
        if (k == 0)
            rho = o.from;
        else if (k == o.models - 1)
            rho = o.to;
        else
            rho = std::pow(10.0, lo + (hi - lo) * k / (o.models - 1));
        models.push_back({k, rho});
    }
    return models;
}

std::vector<Row> runrows(const Options &o, const std::vector<Model> &models)
{
    std::vector<Row> rows(models.size());
    if (models.empty())
        return rows;
    std::size_t jobs = static_cast<std::size_t>(o.jobs < 1 ? 1 : o.jobs);
    if (jobs > models.size())
        jobs = models.size();

    std::vector<Worker> workers;
    for (std::size_t w = 0; w < jobs; ++w)
        workers.push_back(startworker(o, models, workers));

    // Each worker is handed its next model as soon as it returns one, so
    // the slow models of a sweep do not hold the others up.
    std::size_t next = 0, done = 0;
    std::vector<pollfd> polls;
    for (Worker &w : workers) {
        std::int32_t index = static_cast<std::int32_t>(next++);
        writeall(w.tasks, &index, sizeof index);
        polls.push_back({w.replies, POLLIN, 0});
    }
    Progress progress(models.size());
    bool lost = false;
    while (done < models.size() && !lost) {
        if (poll(polls.data(), polls.size(), -1) < 0)
            continue;
        for (std::size_t w = 0; w < workers.size(); ++w) {
            if (polls[w].fd < 0 || !(polls[w].revents & (POLLIN | POLLHUP)))
                continue;
            Reply reply;
            if (!readall(workers[w].replies, &reply, sizeof reply)) {
                lost = true;
                break;
            }
            rows[static_cast<std::size_t>(reply.index)] = reply.row;
            progress.done(++done);
            if (next < models.size()) {
                std::int32_t index = static_cast<std::int32_t>(next++);
                writeall(workers[w].tasks, &index, sizeof index);
            } else {
                close(workers[w].tasks);
                workers[w].tasks = -1;
                polls[w].fd = -1;
            }
        }
    }
    for (Worker &w : workers) {
        if (w.tasks >= 0)
            close(w.tasks);
        close(w.replies);
        waitpid(w.pid, nullptr, 0);
    }
    if (lost)
        throw std::runtime_error("a worker process ended before its model was done");
    return rows;
}

} // namespace sweep
