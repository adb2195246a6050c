// A pool of worker processes forked from this one, for jobs that cannot
// share a process (each runs on process-wide state of its own): a worker
// computes the jobs it is handed, by their number, and sends each result
// back as bytes; the parent takes them as they come. Cheap jobs go out in
// batches and dear ones singly, a worker reads its jobs and sends its
// results in blocks, a worker that dies is replaced, and a signal of
// signals.h stops the pool.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sweep {

struct Pool {
    int workers = 1; // worker processes asked for; never more than the jobs
    // In each worker, once, before its first job (none: nothing).
    std::function<void()> start;
    // In a worker: the result of job `job`.
    std::function<std::string(std::size_t job)> work;
    // In the parent: the result of job `job`, as it arrives; its bytes last
    // until the call returns.
    std::function<void(std::size_t job, std::string_view result)> done;
    // In the parent: the results that arrived together have all been given
    // to `done` (none: nothing).
    std::function<void()> taken;
    // In the parent: the workers are fewer than asked for, `to`, as many as
    // `limit` allows ("the limit of open files", "the limit of processes");
    // none: nothing is said.
    std::function<void(std::size_t to, const char *limit)> lowered;
};

// Thrown when a job has ended two workers.
struct JobFailed {
    std::size_t job;
};

// Runs jobs 0 to `jobs` - 1 in the pool's workers. Throws Interrupted when
// interruption() reports a signal, JobFailed when a job has ended two
// workers, and std::runtime_error, naming the system's reason, when no
// worker can be started; the workers are ended first.
void runjobs(std::size_t jobs, const Pool &pool);

} // namespace sweep
