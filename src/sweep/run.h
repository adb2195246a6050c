// A sweep's models run in worker processes: the model set is one set of
// globals, so each worker owns one.
#pragma once

#include <functional>
#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// Thrown when a model has ended two workers.
struct WorkerFailed {
    int model; // its number in the sweep
};

// Runs `models` of the plan in p.jobs worker processes (fewer when the
// limits of open files or processes allow fewer, said once on stderr); the
// rows come back in the order of their model numbers, whatever the number
// of workers. `finished` is given each row as it arrives, with why its
// profile could not be written (empty when it was, or none was asked
// for). Throws Interrupted on SIGINT, SIGTERM or SIGHUP, WorkerFailed when
// a model has ended two workers, and std::runtime_error, with the
// system's reason, when no worker can be started; the workers are ended
// first.
std::vector<Row> runrows(const Plan &p, const std::vector<Model> &models,
                         const std::function<void(const Row &, const std::string &)> &finished = {});

} // namespace sweep
