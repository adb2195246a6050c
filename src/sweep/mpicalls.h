// The calls of MPI a sweep makes, as the module libtolverimpi.so gives them:
// built where MPI is found and loaded only when a process manager starts
// the program, so that the program itself links no MPI and starts as fast
// as without it.
#pragma once

#include <cstddef>

namespace sweep {

struct MpiCalls {
    // Starts MPI; this process's rank and the number of ranks.
    void (*start)(int *rank, int *ranks);
    // Rank 0's `bytes` at `data`, on every rank.
    void (*broadcast)(void *data, std::size_t bytes);
    // Sends `bytes` at `data` to rank `to` under `tag`, waiting until they
    // are on their way; receives as many from rank `from`.
    void (*send)(const void *data, std::size_t bytes, int to, int tag);
    void (*receive)(void *data, std::size_t bytes, int from, int tag);
    // Whether a message under `tag` has arrived from any rank, and from
    // which, without waiting.
    bool (*arrived)(int tag, int *from);
    // Ends this process's part in the run; ends the whole run with `status`.
    void (*finish)();
    void (*abort)(int status);
};

// The name the module gives its calls under.
constexpr const char *mpicallsname = "tolveri_mpi_calls";

} // namespace sweep
