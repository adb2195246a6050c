// The signals that stop a sweep: SIGINT, SIGTERM and SIGHUP are caught and
// kept, so that the sweep stops where it can keep its work; a worker
// ignores them and ends with the sweep.
#pragma once

namespace sweep {

void catchinterruptions();
void ignoreinterruptions();

// The signal caught, 0 for none.
int interruption();

// Thrown where a wait sees that a signal stops the sweep.
struct Interrupted {
    int signal;
};

} // namespace sweep
