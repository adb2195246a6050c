// The end of a run, whichever road it took.
#pragma once

// At an end of the program, after its last screen lines: flushes the screen
// and every stream still open, sums up on stderr each file that failed and
// whether the screen did, and returns the exit status: 1 when anything the
// run should have written was not written, else 0.
int endstatus();
