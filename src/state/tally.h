// What the run could not write. Each file's first failure is said on stderr
// at once; the failed attempts are counted and summed up at the end, where
// they decide the exit status.
#pragma once

#include <string>

// Counts a failed attempt to write `name`; the first one is reported with
// `why`.
void notwritten(const char *name, const char *why);

// notwritten with the system's reason from errno.
void writefailed(const char *name);

// From now on each failure is counted and kept with its reason but not
// said: for a worker process, whose parent says what its workers could not
// write, many failures of one kind in one line.
void holdfailures();

// The reason the first failed attempt to write `name` gave; empty when
// none failed.
std::string failurereason(const std::string &name);

// Sums up on stderr each file that failed, with its count of failed
// attempts; true when there was any.
bool sayfailures();
