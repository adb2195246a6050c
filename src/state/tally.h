// What the run could not write. Each file's first failure is said on stderr
// at once; the failed attempts are counted and summed up at the end, where
// they decide the exit status.
#pragma once

// Counts a failed attempt to write `name`; the first one is reported with
// `why`.
void notwritten(const char *name, const char *why);

// notwritten with the system's reason from errno.
void writefailed(const char *name);

// Sums up on stderr each file that failed, with its count of failed
// attempts; true when there was any.
bool sayfailures();
