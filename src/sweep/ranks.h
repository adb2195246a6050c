// A sweep started by mpirun (or by srun, or another process manager of
// MPI): every rank makes the same plan from the same command line, runs
// its share of the jobs in its own process and sends the results to rank
// 0, which alone writes the table, every file and the partial file. On
// one machine the fork pool stays the sweep's way; MPI is loaded (from the
// module of mpicalls.h) and started only when the environment says that a
// process manager started this one.
#pragma once

#include <string>
#include <vector>

#include "sweep/pool.h"

namespace sweep {

// Whether the environment is that of a rank of an MPI run.
bool startedasrank();

// Starts MPI and makes this process a rank of the run; false after a line
// on stderr when this tolveri has no MPI module.
bool startranks();

// Whether this process is a rank of an MPI run, the run's number of ranks
// and this one's (0 for a sweep on one machine, 1 rank).
bool ranked();
int ranks();
int rank();

// Rank 0 writes every output; so does a sweep on one machine.
inline bool lead() { return rank() == 0; }

// Rank 0's `text`, on every rank.
std::string fromlead(const std::string &text);

// Every rank's `text`, by rank, on rank 0; nothing on the others.
std::vector<std::string> tolead(const std::string &text);

// Runs jobs 0 to `total` - 1 across the ranks, job k on rank k modulo the
// number of ranks, each in the process of its rank; rank 0 is given every
// result through pool.done as it arrives (pool.start and pool.workers are
// the fork pool's, and not read). Throws Interrupted on rank 0 when
// interruption() reports a signal between its jobs.
void rankjobs(std::size_t total, const Pool &pool);

// Ends this process's part in the run, before it returns its exit status;
// abandonranks ends the whole run at once with `status`, for rank 0
// stopped while the others still compute.
void endranks();
void abandonranks(int status);

} // namespace sweep
