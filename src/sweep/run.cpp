#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "sweep/model.h"
#include "sweep/outputs.h"
#include "sweep/profile.h"
#include "sweep/run.h"
#include "sweep/signals.h"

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

using Clock = std::chrono::steady_clock;

// A model handed to a worker, and when it was sent.
struct Handed {
    std::size_t index;
    Clock::time_point sent;
};

struct Worker {
    pid_t pid = -1;
    int tasks = -1;              // the parent writes model indices here
    int replies = -1;            // and reads the results here
    std::deque<Handed> queue{};  // handed and not yet returned, in the order it takes them
    double permodel = 0;         // seconds its recent models took, 0 before the first
    Clock::time_point last{};    // when it last returned a model
};

// The row of a model in the worker; with --profile the worker writes the
// model's profile itself, so that only the row travels back.
Row workerrow(const Plan &p, const Model &model)
{
    if (p.profile.empty() || !converged(p))
        return row(p, model);
    std::vector<ProfilePoint> profile;
    Row r = row(p, model, &profile);
    r.profilewritten = writeprofile(p.profile, r.model, profile);
    return r;
}

// The worker's life: integrate every model it is handed until its task
// pipe closes. The model set is process-wide, so each worker owns one.
[[noreturn]] void work(const Plan &p, const std::vector<Model> &models, int tasks, int replies)
{
    // A worker ends with the sweep: the sweep ends it on an interruption,
    // and its task pipe closes when the sweep is killed outright.
    ignoreinterruptions();
    closeoutputlocks();
    // The integrators print a few lines per model on the screen.
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0)
        dup2(devnull, STDOUT_FILENO);
    std::int32_t index;
    while (readall(tasks, &index, sizeof index)) {
        Reply reply{index, workerrow(p, models[static_cast<std::size_t>(index)])};
        std::fflush(stdout);
        if (!writeall(replies, &reply, sizeof reply))
            break;
    }
    _exit(0);
}

// A new worker, or one with pid -1 when the system has no pipe or process
// left for it.
Worker startworker(const Plan &p, const std::vector<Model> &models,
                   const std::vector<Worker> &others)
{
    int tasks[2], replies[2];
    if (pipe(tasks) != 0)
        return Worker{};
    if (pipe(replies) != 0) {
        close(tasks[0]);
        close(tasks[1]);
        return Worker{};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {tasks[0], tasks[1], replies[0], replies[1]})
            close(fd);
        return Worker{};
    }
    if (pid == 0) {
        // The other workers' pipe ends stay with the parent, so that each
        // worker sees its own task pipe close.
        for (const Worker &w : others) {
            close(w.tasks);
            close(w.replies);
        }
        close(tasks[1]);
        close(replies[0]);
        work(p, models, tasks[0], replies[1]);
    }
    close(tasks[0]);
    close(replies[1]);
    Worker w;
    w.pid = pid;
    w.tasks = tasks[1];
    w.replies = replies[0];
    return w;
}

// Descriptors open now, of this process.
int opendescriptors()
{
    int n = 0;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.' ? 1 : 0;
        closedir(d);
    }
    return n > 0 ? n : 16;
}

// How many workers the open-file limit leaves room for: two pipe ends
// each stay with the sweep, and two more are open while one starts.
std::size_t fileallowance()
{
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    long room = static_cast<long>(limit.rlim_cur) - opendescriptors() - 2;
    return room < 2 ? 1 : static_cast<std::size_t>(room / 2);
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

// Hands the models `indices` to the worker in one write; it takes them in
// that order.
void sendmodels(Worker &w, const std::vector<std::size_t> &indices)
{
    std::vector<std::int32_t> message;
    Clock::time_point now = Clock::now();
    for (std::size_t i : indices) {
        message.push_back(static_cast<std::int32_t>(i));
        w.queue.push_back({i, now});
    }
    writeall(w.tasks, message.data(), message.size() * sizeof message[0]);
}

// A model that costs less than the round trip to a worker would leave the
// worker waiting for its next one about as long as it works, so cheap
// models go in batches of about this many seconds of work. What a worker
// has not yet taken of one and a half batches fits a pipe of one page, the
// smallest the system makes, so handing out a batch never waits on a
// worker that is itself waiting to hand back its rows.
constexpr double batchseconds = 1e-3;
constexpr std::size_t largestbatch = 256;

// The next batch for the worker: one model until it has returned one;
// towards the end of the sweep at most a share of what is left, so that
// no worker idles while another still has a long batch to go.
std::size_t batchsize(const Worker &w, std::size_t left, std::size_t workers)
{
    if (w.permodel <= 0)
        return 1;
    double fits = std::ceil(batchseconds / w.permodel);
    std::size_t size = fits >= largestbatch ? largestbatch : static_cast<std::size_t>(fits);
    std::size_t share = left / (2 * workers);
    if (size > share)
        size = share;
    return size < 1 ? 1 : size;
}

// Hands the worker its next batch when it is running low: a model at a
// time goes out when the last came back, as an expensive model's round
// trip is nothing beside it; a batch of cheap ones goes out while half of
// the present batch is left, so the worker never waits for it.
void topup(Worker &w, std::size_t &next, std::size_t total, std::size_t workers)
{
    if (next >= total)
        return;
    std::size_t size = batchsize(w, total - next, workers);
    if (w.queue.size() > (size > 1 ? size / 2 : 0))
        return;
    std::vector<std::size_t> batch;
    for (; batch.size() < size && next < total; ++next)
        batch.push_back(next);
    sendmodels(w, batch);
}

// Learns the worker's cost of a model from the one it has just returned:
// the time since it returned the one before, or since this one was sent
// when it was idle in between.
void returned(Worker &w)
{
    Clock::time_point now = Clock::now();
    Clock::time_point start = std::max(w.last, w.queue.front().sent);
    double took = std::chrono::duration<double>(now - start).count();
    w.permodel = w.permodel <= 0 ? took : (w.permodel + took) / 2;
    w.last = now;
    w.queue.pop_front();
}

// Ends every worker at once, whatever model it is in.
void endworkers(std::vector<Worker> &workers)
{
    for (Worker &w : workers) {
        if (w.tasks >= 0)
            close(w.tasks);
        close(w.replies);
        kill(w.pid, SIGKILL);
        waitpid(w.pid, nullptr, 0);
    }
    workers.clear();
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

std::vector<Row> runrows(const Plan &p, const std::vector<Model> &models,
                         const std::function<void(const Row &)> &finished)
{
    std::vector<Row> rows(models.size());
    if (models.empty())
        return rows;
    std::size_t jobs = static_cast<std::size_t>(p.jobs < 1 ? 1 : p.jobs);
    if (jobs > models.size())
        jobs = models.size();
    std::size_t files = fileallowance();
    if (jobs > files) {
        jobs = files;
        lowered(p, jobs, "the limit of open files");
    }

    std::vector<Worker> workers;
    while (workers.size() < jobs) {
        Worker w = startworker(p, models, workers);
        if (w.pid < 0) {
            if (workers.empty())
                throw std::runtime_error("cannot start a worker process");
            lowered(p, workers.size(), "the limit of processes");
            break;
        }
        workers.push_back(w);
    }

    // Each worker is handed its next models as it returns the present ones,
    // so the slow models of a sweep do not hold the others up. A worker that
    // ends before its models are done is replaced, and the models it had not
    // returned are given to the new one; a model that ends a second worker
    // too ends the sweep.
    std::size_t next = 0, done = 0;
    std::vector<int> lost(models.size(), 0);
    std::vector<pollfd> polls;
    for (Worker &w : workers) {
        topup(w, next, models.size(), workers.size());
        polls.push_back({w.replies, POLLIN, 0});
    }
    Progress progress(models.size());
    while (done < models.size()) {
        int ready = poll(polls.data(), polls.size(), -1);
        if (int sig = interruption()) {
            endworkers(workers);
            throw Interrupted{sig};
        }
        if (ready < 0)
            continue;
        for (std::size_t w = 0; w < workers.size(); ++w) {
            if (polls[w].fd < 0 || !(polls[w].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Reply reply;
            if (!readall(workers[w].replies, &reply, sizeof reply)) {
                // The worker died in the first model it had not returned.
                std::vector<std::size_t> orphans;
                for (const Handed &h : workers[w].queue)
                    orphans.push_back(h.index);
                close(workers[w].tasks);
                close(workers[w].replies);
                waitpid(workers[w].pid, nullptr, 0);
                Worker fresh;
                if (++lost[orphans.front()] < 2)
                    fresh = startworker(p, models, workers);
                if (fresh.pid < 0) {
                    workers.erase(workers.begin() + static_cast<long>(w));
                    endworkers(workers);
                    throw WorkerFailed{models[orphans.front()].model};
                }
                workers[w] = fresh;
                polls[w].fd = fresh.replies;
                sendmodels(workers[w], orphans);
                continue;
            }
            returned(workers[w]);
            rows[static_cast<std::size_t>(reply.index)] = reply.row;
            if (finished)
                finished(reply.row);
            progress.done(++done);
            topup(workers[w], next, models.size(), workers.size());
            if (workers[w].queue.empty()) {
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
    return rows;
}

} // namespace sweep
