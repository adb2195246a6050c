#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "sweep/signals.h"

namespace sweep {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void catchsignal(int sig) { caught = sig; }

} // namespace

void catchinterruptions()
{
    // Without SA_RESTART: a wait of the sweep returns and sees the signal.
    struct sigaction action = {};
    action.sa_handler = catchsignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}

void ignoreinterruptions()
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, SIG_IGN);
}

int interruption() { return caught; }

} // namespace sweep
