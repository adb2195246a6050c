// What the run could not write. Each file's first failure is said on stderr
// at once; the failed attempts are counted and summed up at the end, where
// they decide the exit status.
#pragma once

// Counts a failed attempt to write `name`; the first one is reported with
// `why`.
void notwritten(const char *name, const char *why);

// notwritten with the system's reason from errno.
void writefailed(const char *name);

// At an end of the program, after its last screen lines: flushes the screen
// and every stream still open, sums up on stderr each file that failed and
// whether the screen did, and returns the exit status: 1 when anything the
// run should have written was not written, else 0.
int endstatus();
