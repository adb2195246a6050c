// The module libtolverimpi.so: the calls of mpicalls.h on the MPI this
// build found. Messages larger than an int can count go in pieces.
#include <mpi.h>

#include "sweep/mpicalls.h"

namespace {

// 2^30 bytes stays below the largest 32-bit int, 2^31 - 1, so the casts of a piece's length to int
// below cannot overflow.
constexpr std::size_t piece = std::size_t(1) << 30;

void start(int *rank, int *ranks)
{
    MPI_Init(nullptr, nullptr);
    MPI_Comm_rank(MPI_COMM_WORLD, rank);
    MPI_Comm_size(MPI_COMM_WORLD, ranks);
}

void broadcast(void *data, std::size_t bytes)
{
    char *at = static_cast<char *>(data);
    // The number of MPI_Bcast calls follows from `bytes`, so every rank must pass the same size; 0
    // bytes makes no call at all.
    for (std::size_t done = 0; done < bytes; done += piece) {
        std::size_t n = bytes - done < piece ? bytes - done : piece;
        MPI_Bcast(at + done, static_cast<int>(n), MPI_BYTE, 0, MPI_COMM_WORLD);
    }
}

void send(const void *data, std::size_t bytes, int to, int tag)
{
    const char *at = static_cast<const char *>(data);
    for (std::size_t done = 0; done < bytes; done += piece) {
        std::size_t n = bytes - done < piece ? bytes - done : piece;
        MPI_Send(at + done, static_cast<int>(n), MPI_BYTE, to, tag, MPI_COMM_WORLD);
    }
}

void receive(void *data, std::size_t bytes, int from, int tag)
{
    char *at = static_cast<char *>(data);
    // Cuts at the same places as send, so each MPI_Recv meets one MPI_Send: 2.5 * 2^30 bytes go as
    // two full pieces and a half one. MPI keeps messages of one sender and tag in order, which
    // puts the pieces back in place.
    for (std::size_t done = 0; done < bytes; done += piece) {
        std::size_t n = bytes - done < piece ? bytes - done : piece;
        MPI_Recv(at + done, static_cast<int>(n), MPI_BYTE, from, tag, MPI_COMM_WORLD,
                 MPI_STATUS_IGNORE);
    }
}

bool arrived(int tag, int *from)
{
    int flag = 0;
    MPI_Status status;
    // A probe leaves the message queued for receive to take; without one, `from` keeps its old
    // value.
    MPI_Iprobe(MPI_ANY_SOURCE, tag, MPI_COMM_WORLD, &flag, &status);
    if (flag)
        *from = status.MPI_SOURCE;
    return flag != 0;
}

void finish() { MPI_Finalize(); }

void abort(int status) { MPI_Abort(MPI_COMM_WORLD, status); }

// Filled by position, so the order must follow the members of MpiCalls.
const sweep::MpiCalls calls = {start, broadcast, send, receive, arrived, finish, abort};

} // namespace

// Under the name of mpicallsname.
extern "C" const sweep::MpiCalls *tolveri_mpi_calls() { return &calls; }
