// Opening the program's files, with one message on stderr when it fails,
// and writing a file whole.
#pragma once

#include <cstdio>

// Opens `name` in `mode`; on failure writes one line naming the file and
// the system's reason to stderr and returns nullptr.
std::FILE *openfile(const char *name, const char *mode);

// Reports on stderr that `name` could not be written, with the system's reason.
void writefailed(const char *name);

// Reports on stderr that `name` could not be read, with the system's reason.
void readfailed(const char *name);

// A file written whole: its text goes to a temporary file beside `name`,
// which replaces `name` only once it is complete and on disk, so that an
// interruption at any moment leaves the old or the new file, never part of
// one. Returns the temporary's stream, or nullptr after one message on
// stderr when it cannot be created.
std::FILE *openwhole(const char *name);

// Completes a file begun by openwhole: flushed to disk, closed and renamed
// over `name`. On any failure one message on stderr, the temporary is
// removed and the earlier `name` stays as it was. Nothing for nullptr.
// True when `name` now holds the new text.
bool closewhole(std::FILE *f, const char *name);
