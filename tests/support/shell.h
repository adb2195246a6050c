// Running the built tolveri through sh in a given directory, for the tests
// that change its surroundings: descriptors closed or redirected by the
// command itself, a limit on the size of the files it writes, two runs at
// once, and the peak memory a run took.
#pragma once

#include <sys/types.h>

#include <string>

struct Ended {
    int status = -1; // exit status of the command; -1 when a signal ended it
    int signal = 0;  // the signal that ended it, else 0
    long peakkb = 0; // largest resident set of the command and its children, KiB
};

// Starts `command` with sh -c in `dir`, with $TOLVERI naming the built
// program; no file it writes may grow beyond `filesize` bytes when that is
// 0 or more.
pid_t startshell(const std::string &dir, const std::string &command, long filesize = -1);

// Waits for a command started by startshell.
Ended endshell(pid_t pid);

// startshell and endshell in one.
Ended runshell(const std::string &dir, const std::string &command, long filesize = -1);
