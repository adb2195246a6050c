// The locks every run of tolveri holds on the files it writes, one protocol
// for the dialogue and the sweep, so that each sees the other: while a run
// writes a file it holds a write lock on one byte of tolveri.lock in the
// directory it names the file in, the byte chosen by the CRC-32 of the
// file's path with every link followed; a run that writes files of a
// directory of its own (the sweep's profiles) holds every byte of that
// directory's tolveri.lock. The locks belong to the run's open lock files,
// not to its process alone, and end when the last process that holds the
// files ends, however it ends.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The file a name stands for, every link followed where it exists: two
// names of one file give one text.
std::string resolved(const std::string &path);

// A lock of the protocol: a byte, or the whole, of one tolveri.lock.
struct Lock {
    std::string lockfile; // tolveri.lock of the directory
    off_t start = 0;      // the file's byte
    off_t length = 1;     // 1, or 0 for every byte: the whole directory
    std::string shown;    // the file or the directory as the run names it
};

// The lock of the file `name`; none for a file that is written in place
// rather than replaced (a device or a pipe, such as /dev/null).
std::optional<Lock> filelock(const std::string &name);

// The lock of every file of the directory `dir`.
Lock directorylock(const std::string &dir);

// What asking for a lock came to: taken, held by another run, or failed,
// with errno the system's reason.
enum class Locking { taken, busy, failed };

// Takes the lock without waiting.
Locking takelock(const Lock &l);

// Waits until the lock is taken; `failed` with errno EINTR when a signal
// came first, so that the caller may stop for it or wait on.
Locking waitlock(const Lock &l);

// Closes every lock file this process opened, which lets go of its locks
// unless another process holds the files too: for a run that goes on
// without its locks, and for a process forked from a run, whose copies of
// the files must not keep its locks alive after it.
void closelocks();

// Takes the locks of tolveri.txt, restart.txt and rororiri.txt in the
// working directory for as long as the run lasts; when another run holds
// one of them, says so in one line on stderr and goes on without any. For
// the roads of a model set: the DUDI VAROZU writes no files. True when this
// run holds the locks.
bool lockdirectory();

// Removes the temporaries of tolveri.txt, restart.txt and rororiri.txt that
// earlier runs, killed while writing one, left in the working directory.
// For a run that holds the locks, so that no other run is writing them.
void removeleftovers();
