#include "sweep/pool.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "sweep/signals.h"

namespace sweep {

namespace {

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

// What a worker sends ahead of a result: the job's number and the length
// of the result.
struct Header {
    std::int32_t job;
    std::uint32_t size;
};

using Clock = std::chrono::steady_clock;

// A job handed to a worker, and when it was sent.
struct Handed {
    std::size_t job;
    Clock::time_point sent;
};

struct Worker {
    pid_t pid = -1;
    int tasks = -1;              // the parent writes job numbers here
    int replies = -1;            // and reads the results here
    std::deque<Handed> queue{};  // handed and not yet returned, in the order it takes them
    double perjob = 0;           // seconds its recent jobs took, 0 before the first
    Clock::time_point last{};    // when it last returned a job
};

// The worker's life: compute every job it is handed until its task pipe
// closes.
[[noreturn]] void work(const Pool &pool, int tasks, int replies)
{
    if (pool.start)
        pool.start();
    std::int32_t job;
    while (readall(tasks, &job, sizeof job)) {
        std::string result = pool.work(static_cast<std::size_t>(job));
        Header head{job, static_cast<std::uint32_t>(result.size())};
        if (!writeall(replies, &head, sizeof head) ||
            !writeall(replies, result.data(), result.size()))
            break;
    }
    _exit(0);
}

// Why a worker could not be started: the call that failed and the
// system's reason.
struct Unstarted {
    bool pipe = false; // true: a pipe could not be made; false: the fork failed
    int reason = 0;    // errno
};

// A new worker, or one with pid -1 when the system has no pipe or process
// left for it, said in `why`.
Worker startworker(const Pool &pool, const std::vector<Worker> &others, Unstarted &why)
{
    int tasks[2], replies[2];
    if (pipe(tasks) != 0) {
        why = {true, errno};
        return Worker{};
    }
    if (pipe(replies) != 0) {
        why = {true, errno};
        close(tasks[0]);
        close(tasks[1]);
        return Worker{};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        why = {false, errno};
        for (int fd : {tasks[0], tasks[1], replies[0], replies[1]})
            close(fd);
        return Worker{};
    }
    if (pid == 0) {
        // The other workers' pipe ends stay with the parent, so that each
        // worker sees its own task pipe close.
        for (const Worker &w : others)
            for (int fd : {w.tasks, w.replies})
                if (fd >= 0)
                    close(fd);
        close(tasks[1]);
        close(replies[0]);
        work(pool, tasks[0], replies[1]);
    }
    close(tasks[0]);
    close(replies[1]);
    Worker w;
    w.pid = pid;
    w.tasks = tasks[1];
    w.replies = replies[0];
    return w;
}

// A result as it comes back, false when the worker died before it had
// sent it whole.
bool readresult(int fd, std::size_t &job, std::string &result)
{
    Header head;
    if (!readall(fd, &head, sizeof head))
        return false;
    result.resize(head.size);
    job = static_cast<std::size_t>(head.job);
    return readall(fd, &result[0], result.size());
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
// each stay with the parent, and two more are open while one starts.
std::size_t fileallowance()
{
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return SIZE_MAX;
    long room = static_cast<long>(limit.rlim_cur) - opendescriptors() - 2;
    return room < 2 ? 1 : static_cast<std::size_t>(room / 2);
}

// Hands the jobs `batch` to the worker in one write; it takes them in that
// order.
void sendjobs(Worker &w, const std::vector<std::size_t> &batch)
{
    std::vector<std::int32_t> message;
    Clock::time_point now = Clock::now();
    for (std::size_t k : batch) {
        message.push_back(static_cast<std::int32_t>(k));
        w.queue.push_back({k, now});
    }
    writeall(w.tasks, message.data(), message.size() * sizeof message[0]);
}

// A job that costs less than the round trip to a worker would leave the
// worker waiting for its next one about as long as it works, so cheap
// jobs go in batches of about this many seconds of work. What a worker has
// not yet taken of one and a half batches fits a pipe of one page, the
// smallest the system makes, so handing out a batch never waits on a
// worker that is itself waiting to hand back its results.
constexpr double batchseconds = 1e-3;
constexpr std::size_t largestbatch = 256;

// The next batch for the worker: one job until it has returned one;
// towards the end at most a share of what is left, so that no worker
// idles while another still has a long batch to go.
std::size_t batchsize(const Worker &w, std::size_t left, std::size_t workers)
{
    if (w.perjob <= 0)
        return 1;
    double fits = std::ceil(batchseconds / w.perjob);
    std::size_t size = fits >= largestbatch ? largestbatch : static_cast<std::size_t>(fits);
    std::size_t share = left / (2 * workers);
    if (size > share)
        size = share;
    return size < 1 ? 1 : size;
}

// Hands the worker its next batch when it is running low: a job at a time
// goes out when the last came back, as a dear job's round trip is nothing
// beside it; a batch of cheap ones goes out while half of the present
// batch is left, so the worker never waits for it.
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
    sendjobs(w, batch);
}

// Learns the worker's cost of a job from the one it has just returned:
// the time since it returned the one before, or since this one was sent
// when it was idle in between.
void returned(Worker &w)
{
    Clock::time_point now = Clock::now();
    Clock::time_point start = std::max(w.last, w.queue.front().sent);
    double took = std::chrono::duration<double>(now - start).count();
    w.perjob = w.perjob <= 0 ? took : (w.perjob + took) / 2;
    w.last = now;
    w.queue.pop_front();
}

// Ends every worker at once, whatever job it is in.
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

// While it lives, a write to the pipe of a worker that has died fails
// instead of ending this process by SIGPIPE: the pool learns of the death
// when it reads.
class Unpiped {
public:
    Unpiped()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &old_);
    }
    ~Unpiped() { sigaction(SIGPIPE, &old_, nullptr); }
    Unpiped(const Unpiped &) = delete;
    Unpiped &operator=(const Unpiped &) = delete;

private:
    struct sigaction old_;
};

} // namespace

void runjobs(std::size_t total, const Pool &pool)
{
    if (total == 0)
        return;
    Unpiped unpiped;
    std::size_t jobs = static_cast<std::size_t>(pool.workers < 1 ? 1 : pool.workers);
    if (jobs > total)
        jobs = total;
    std::size_t files = fileallowance();
    if (jobs > files) {
        jobs = files;
        if (pool.lowered)
            pool.lowered(jobs, "the limit of open files");
    }

    std::vector<Worker> workers;
    while (workers.size() < jobs) {
        Unstarted why;
        Worker w = startworker(pool, workers, why);
        if (w.pid < 0) {
            if (workers.empty())
                throw std::runtime_error(std::string("cannot start a worker process: ") +
                                         (why.pipe ? "no pipe for it: " : "fork failed: ") +
                                         std::strerror(why.reason));
            if (pool.lowered)
                pool.lowered(workers.size(),
                             why.pipe ? "the limit of open files" : "the limit of processes");
            break;
        }
        workers.push_back(w);
    }

    // Each worker is handed its next jobs as it returns the present ones,
    // so the slow jobs do not hold the others up. A worker that ends before
    // its jobs are done is replaced, and the jobs it had not returned are
    // given to the new one; a job that ends a second worker too ends the
    // pool.
    std::size_t next = 0, done = 0;
    std::vector<int> lost(total, 0);
    std::vector<pollfd> polls;
    for (Worker &w : workers) {
        topup(w, next, total, workers.size());
        polls.push_back({w.replies, POLLIN, 0});
    }
    std::string result;
    while (done < total) {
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
            std::size_t job;
            if (!readresult(workers[w].replies, job, result)) {
                // The worker died in the first job it had not returned.
                std::vector<std::size_t> orphans;
                for (const Handed &h : workers[w].queue)
                    orphans.push_back(h.job);
                close(workers[w].tasks);
                close(workers[w].replies);
                waitpid(workers[w].pid, nullptr, 0);
                // Its numbers may come back for the new worker's pipes,
                // which the new worker must not close as another's.
                workers[w].tasks = workers[w].replies = -1;
                Worker fresh;
                Unstarted why;
                if (++lost[orphans.front()] < 2)
                    fresh = startworker(pool, workers, why);
                if (fresh.pid < 0) {
                    workers.erase(workers.begin() + static_cast<long>(w));
                    endworkers(workers);
                    throw JobFailed{orphans.front()};
                }
                workers[w] = fresh;
                polls[w].fd = fresh.replies;
                sendjobs(workers[w], orphans);
                continue;
            }
            returned(workers[w]);
            pool.done(job, result);
            ++done;
            topup(workers[w], next, total, workers.size());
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
}

} // namespace sweep
