// Opening the program's files, with one message on stderr when it fails.
#pragma once

#include <cstdio>

// Opens `name` in `mode`; on failure writes one line naming the file and
// the system's reason to stderr and returns nullptr.
std::FILE *openfile(const char *name, const char *mode);

// Reports on stderr that `name` could not be written, with the system's reason.
void writefailed(const char *name);
