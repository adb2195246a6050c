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
#include <string>
#include <string_view>
#include <vector>

#include "sweep/signals.h"

namespace sweep {

namespace {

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
// of the result. A block of results ends with the seconds the worker spent
// on them, under the job number `worked`.
struct Header {
    std::int32_t job;
    std::uint32_t size;
};
constexpr std::int32_t worked = -1;

using Clock = std::chrono::steady_clock;

struct Worker {
    pid_t pid = -1;
    int tasks = -1;              // the parent writes job numbers here
    int replies = -1;            // and reads the results here
    std::deque<std::size_t> queue{}; // jobs handed and not yet returned, in the order it takes them
    double perjob = 0;           // seconds its recent jobs took, 0 before the first
    std::string received{};      // what it has sent and the parent not yet taken
};

// The indices a worker has been handed and not yet taken, read from its
// task pipe as many at a time as have arrived.
class Tasks {
public:
    explicit Tasks(int fd) : fd_(fd) {}
    // The next job, or false once the pipe has closed.
    bool next(std::int32_t &job)
    {
        while (taken_ + sizeof job > held_) {
            std::memmove(bytes_, bytes_ + taken_, held_ - taken_);
            held_ -= taken_;
            taken_ = 0;
            ssize_t got = read(fd_, bytes_ + held_, sizeof bytes_ - held_);
            if (got <= 0)
                return false;
            held_ += static_cast<std::size_t>(got);
        }
        std::memcpy(&job, bytes_ + taken_, sizeof job);
        taken_ += sizeof job;
        return true;
    }
    // Whether every job that has arrived is taken: the next one waits for
    // the parent.
    bool empty() const { return taken_ + sizeof(std::int32_t) > held_; }

private:
    int fd_;
    char bytes_[4096];
    std::size_t held_ = 0, taken_ = 0;
};

// A worker sends its results in blocks: at the latest when it has taken
// every job it holds, so that the parent is never left waiting for a
// result that is done; and each time it has worked this long, so that the
// parent hands out the next batch while the present one is still going.
constexpr double blockseconds = 2e-3;
constexpr std::size_t blockbytes = 1 << 16;

// The worker's life: compute every job it is handed until its task pipe
// closes.
[[noreturn]] void work(const Pool &pool, int taskfd, int replies)
{
    if (pool.start)
        pool.start();
    Tasks tasks(taskfd);
    std::string block;
    double seconds = 0; // of the block's jobs
    std::int32_t job;
    while (tasks.next(job)) {
        Clock::time_point start = Clock::now();
        std::string result = pool.work(static_cast<std::size_t>(job));
        Header head{job, static_cast<std::uint32_t>(result.size())};
        block.append(reinterpret_cast<const char *>(&head), sizeof head);
        block += result;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (tasks.empty() || block.size() >= blockbytes || seconds >= blockseconds) {
            Header end{worked, sizeof seconds};
            block.append(reinterpret_cast<const char *>(&end), sizeof end);
            block.append(reinterpret_cast<const char *>(&seconds), sizeof seconds);
            if (!writeall(replies, block.data(), block.size()))
                break;
            block.clear();
            seconds = 0;
        }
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

// Reads what the worker has sent; false when it has closed its end (it
// ended, or died).
bool receive(Worker &w)
{
    char bytes[1 << 16];
    ssize_t got = read(w.replies, bytes, sizeof bytes);
    if (got <= 0)
        return false;
    w.received.append(bytes, static_cast<std::size_t>(got));
    return true;
}

// Gives `done` the whole results among what the worker has sent, in the
// order it sent them, and returns how many they are and the seconds it
// says it worked on them; a result it has not sent whole stays for the
// next read.
std::size_t results(Worker &w, const Pool &pool, double &seconds)
{
    std::size_t at = 0, n = 0;
    Header head;
    seconds = 0;
    while (w.received.size() - at >= sizeof head) {
        std::memcpy(&head, w.received.data() + at, sizeof head);
        if (w.received.size() - at - sizeof head < head.size)
            break;
        if (head.job == worked) {
            double s;
            std::memcpy(&s, w.received.data() + at + sizeof head, sizeof s);
            seconds += s;
        } else {
            // A worker returns its jobs in the order it was handed them.
            w.queue.pop_front();
            pool.done(static_cast<std::size_t>(head.job),
                      std::string_view(w.received).substr(at + sizeof head, head.size));
            ++n;
        }
        at += sizeof head + head.size;
    }
    w.received.erase(0, at);
    return n;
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
    for (std::size_t k : batch) {
        message.push_back(static_cast<std::int32_t>(k));
        w.queue.push_back(k);
    }
    writeall(w.tasks, message.data(), message.size() * sizeof message[0]);
}

// A job that costs less than the round trip to a worker would leave the
// worker waiting for its next one about as long as it works, so cheap
// jobs go in batches of about this many seconds of work: enough that half
// a batch outlasts the while a machine busy with other work may keep the
// parent from answering. What a worker has not yet taken of one and a half
// batches fits a pipe of one page, the smallest the system makes, so
// handing out a batch never waits on a worker that is itself waiting to
// hand back its results.
constexpr double batchseconds = 8e-3;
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

// Hands the worker its next batch when it is running low: a batch of cheap
// jobs while half of the present batch is left, so that the worker never
// waits for it; a cheap job alone (towards the end) while the worker still
// has the one before, for the parent may not be at hand the moment that
// one is done, on a machine busy with other work. A job dearer than a
// batch, or of a cost not yet known, waits for a worker that has none: the
// parent's answer is a small part of it, and held behind another it could
// keep its worker busy while the others idle, as where a sweep's first
// models are its dearest. The last jobs too wait for a worker that has
// none, so that none of them waits behind another while a worker idles. The jobs
// of a worker that died go first, one at a time to a worker that holds
// none.
void topup(Worker &w, std::deque<std::size_t> &again, std::size_t &next, std::size_t total,
           std::size_t workers)
{
    if (!again.empty()) {
        if (w.queue.empty()) {
            sendjobs(w, {again.front()});
            again.pop_front();
        }
        return;
    }
    while (next < total) {
        std::size_t size = batchsize(w, total - next, workers);
        bool cheap = w.perjob > 0 && w.perjob < batchseconds;
        std::size_t ahead = cheap && total - next >= workers ? 1 : 0;
        if (w.queue.size() > (size > 1 ? size / 2 : ahead))
            return;
        std::vector<std::size_t> batch;
        for (; batch.size() < size && next < total; ++next)
            batch.push_back(next);
        sendjobs(w, batch);
    }
}

// Learns the worker's cost of a job from the `n` it has just returned
// together and the `seconds` it says it worked on them.
void returned(Worker &w, std::size_t n, double seconds)
{
    double took = seconds / static_cast<double>(n);
    w.perjob = w.perjob <= 0 ? took : (w.perjob + took) / 2;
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

// The pool at work: its workers, what each holds, and the jobs still to
// hand out.
class Running {
public:
    Running(const Pool &pool, std::size_t total) : pool_(pool), total_(total), lost_(total, 0) {}

    // Starts up to `jobs` workers, each handed its first jobs at once, and
    // the results of those started first taken while the others start;
    // std::runtime_error when none can be started.
    void start(std::size_t jobs)
    {
        while (workers_.size() < jobs) {
            Unstarted why;
            Worker w = startworker(pool_, workers_, why);
            if (w.pid < 0) {
                if (workers_.empty())
                    throw std::runtime_error(std::string("cannot start a worker process: ") +
                                             (why.pipe ? "no pipe for it: " : "fork failed: ") +
                                             std::strerror(why.reason));
                if (pool_.lowered)
                    pool_.lowered(workers_.size(),
                                  why.pipe ? "the limit of open files" : "the limit of processes");
                break;
            }
            workers_.push_back(w);
            polls_.push_back({w.replies, POLLIN, 0});
            topup(workers_.back(), again_, next_, total_, jobs);
            serve(0, jobs);
        }
    }

    // Takes what the workers have sent, waiting for it at most `timeout`
    // milliseconds (-1: until something comes), and hands each its next
    // jobs.
    void serve(int timeout, std::size_t workers)
    {
        int ready = poll(polls_.data(), polls_.size(), timeout);
        if (int sig = interruption()) {
            endworkers(workers_);
            throw Interrupted{sig};
        }
        for (std::size_t w = 0; ready > 0 && w < workers_.size(); ++w)
            if (polls_[w].fd >= 0 && (polls_[w].revents & (POLLIN | POLLHUP | POLLERR)))
                take(w, workers);
    }

    // Whether a job is not yet done.
    bool busy() const { return done_ < total_; }

    std::size_t workers() const { return workers_.size(); }

    // Waits for the workers to end, once their jobs are done.
    void end()
    {
        for (Worker &w : workers_) {
            if (w.tasks >= 0)
                close(w.tasks);
            close(w.replies);
            waitpid(w.pid, nullptr, 0);
        }
    }

private:
    void take(std::size_t w, std::size_t workers)
    {
        bool open = receive(workers_[w]);
        double seconds;
        std::size_t back = results(workers_[w], pool_, seconds);
        done_ += back;
        if (back > 0)
            returned(workers_[w], back, seconds);
        if (back > 0 && pool_.taken)
            pool_.taken();
        if (!open && !workers_[w].queue.empty())
            replace(w);
        topup(workers_[w], again_, next_, total_, workers);
        if (workers_[w].queue.empty() && workers_[w].tasks >= 0) {
            close(workers_[w].tasks);
            workers_[w].tasks = -1;
            polls_[w].fd = -1;
        }
    }

    // The worker died in one of the jobs it had not returned: which one is
    // known when it held that one alone, so they are all handed out again
    // singly.
    void replace(std::size_t w)
    {
        std::vector<std::size_t> orphans;
        for (std::size_t job : workers_[w].queue) {
            orphans.push_back(job);
            ++lost_[job];
        }
        close(workers_[w].tasks);
        close(workers_[w].replies);
        waitpid(workers_[w].pid, nullptr, 0);
        // Its numbers may come back for the new worker's pipes, which the
        // new worker must not close as another's.
        workers_[w].tasks = workers_[w].replies = -1;
        Worker fresh;
        Unstarted why;
        if (orphans.size() > 1 || lost_[orphans.front()] < 2)
            fresh = startworker(pool_, workers_, why);
        if (fresh.pid < 0) {
            workers_.erase(workers_.begin() + static_cast<long>(w));
            endworkers(workers_);
            throw JobFailed{orphans.front()};
        }
        workers_[w] = fresh;
        polls_[w].fd = fresh.replies;
        again_.insert(again_.end(), orphans.begin(), orphans.end());
    }

    const Pool &pool_;
    std::size_t total_;
    std::size_t next_ = 0, done_ = 0; // the next job to hand out; the jobs done
    std::vector<int> lost_;           // each job's workers that died holding it
    std::vector<Worker> workers_;
    std::vector<pollfd> polls_;       // each worker's reply pipe, -1 once it holds no job
    std::deque<std::size_t> again_;   // the jobs of a worker that died, to be handed out singly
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
    // Each worker is handed its first jobs as soon as it is started, and
    // its next jobs as it returns the present ones, so the slow jobs do not
    // hold the others up. A worker that ends before its jobs are done is
    // replaced, and the jobs it had not returned are handed out again one
    // at a time; a job that ends a second worker too ends the pool.
    Running running(pool, total);
    running.start(jobs);
    while (running.busy())
        running.serve(-1, running.workers());
    running.end();
}

} // namespace sweep
