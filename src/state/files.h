// The program's files in the working directory: files written whole, the
// structure file written as a stream, and the restart file read back.
// Every failure is counted by the tally (state/tally.h) and said once.
//
// A file is replaced where it really lives: a symbolic link is followed to
// its target, which is replaced in its own directory, so the link stays.
// The new file keeps the old one's permission bits; a file the user has
// made read-only, or one that is no regular file, is never replaced.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "paths.h" // pathbase and pathdirectory, which the file routines' callers use too

// A file written whole: its text goes to a temporary file of a name no other
// run can take, beside the file, which replaces the file only once it is
// complete and on disk. An interruption at any moment leaves the old or the
// new file, and two runs in one directory never write into one temporary.
// Returns the temporary's stream, or nullptr when it cannot be created.
std::FILE *openwhole(const char *name);

// Completes a file begun by openwhole: flushed to disk, closed, renamed over
// `name` and the directory synced. On any failure the temporary is removed
// and the earlier `name` stays as it was. Nothing for nullptr. True when
// `name` now holds the new text.
bool closewhole(std::FILE *f, const char *name);

// A file written as a stream from the start: a new empty file is put in
// place of `name` at once, so a stream of another run that still writes
// the old one never mixes with this one. nullptr when it cannot be.
std::FILE *openfresh(const char *name);

// A file written as a stream after its present content; created when
// missing. nullptr when it cannot be opened.
std::FILE *openappend(const char *name);

// Closes a stream opened by openfresh or openappend; a failure of any of its
// writes is counted once.
void closestream(std::FILE *f, const char *name);

// Flushes every stream still open, counting a failure; for the end of the
// program, which closes them.
void flushstreams();

// The whole text of `name` when it is a regular file of at most `limit`
// bytes; never waits on a FIFO or a device. Returns an empty reason on
// success, else why it could not be read.
std::string readbounded(const char *name, std::size_t limit, std::string &text);

// Removes from the directory `dir` the temporaries that runs killed while
// writing one of its files left behind: regular files named after a file
// that `ours` takes for one of the program's, ".tmp." and six letters or
// digits, that no living run holds open. No other file is touched.
void removetemporaries(const std::string &dir,
                       const std::function<bool(const std::string &name)> &ours);
