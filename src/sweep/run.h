// A sweep's models run in worker processes: the model set is one set of
// globals, so each worker owns one.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/pool.h"
#include "sweep/row.h"

namespace sweep {

// Thrown when a model has ended two workers.
struct WorkerFailed {
    int model;       // its number in the sweep; -1 for a whole law
    std::string law; // the label of its law in a run of several; empty in a run of one
};

// Runs `models` of the plan in p.jobs worker processes (fewer when the limits of open
// files or processes allow fewer, said once on stderr); the rows come back
// in the order of their model numbers, whatever the number of workers. In
// a process that computes its rows itself (computehere), they are computed
// in it, one after the other. Throws Interrupted on SIGINT, SIGTERM or
// SIGHUP, WorkerFailed when a model has ended two workers, and
// std::runtime_error, with the system's reason, when no worker can be
// started; the workers are ended first.
std::vector<Row> runrows(const Plan &p, const std::vector<Model> &models);

// The pool of the sweep's p.jobs workers: how each starts, and the line
// that says when they are fewer. The caller gives the work and takes the
// results.
Pool sweeppool(const Plan &p);

// The row of a model as a worker computes it: with --profile it writes
// the model's profile itself, so that only the row travels back, and
// `why` is given why the profile could not be written (empty when it was).
Row workerrow(const Plan &p, const Model &model, std::string *why = nullptr);

// From now on this process computes the rows it asks for itself: a worker
// of the pool, or a rank of an MPI run, forks no workers of its own.
void computehere();

// While it lives, what the integrators print on the screen goes nowhere,
// for a process that computes rows and also writes the table.
class Unscreened {
public:
    Unscreened();
    ~Unscreened();
    Unscreened(const Unscreened &) = delete;
    Unscreened &operator=(const Unscreened &) = delete;

private:
    int screen_;
};

// Models done, of how many, and the time since the start: on stderr, only
// when it is a terminal, at most ten times a second. A line left open by
// an interruption is ended, so that what is said of it starts a line.
class Progress {
public:
    explicit Progress(std::size_t total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    void done(std::size_t n);

private:
    std::size_t total_;
    bool shown_;
    bool open_ = false; // a line is on the terminal, not yet ended
    double last_ = -1;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace sweep
