#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "run/run.h"

namespace {

const int signals[] = {SIGINT, SIGTERM, SIGHUP};

// The two lines, made before any signal can arrive: the handler may only
// write them. On a terminal the prompt the user was typing at has no line
// end yet, so the line starts on a line of its own.
char lost[160];
char lostnone[160];

void compose(char *line, const char *tail, bool terminal)
{
    std::strcpy(line, terminal ? "\n" : "");
    std::strcat(line, "tolveri: the set being typed was not saved; ");
    std::strcat(line, tail);
}

void interrupted(int sig)
{
    const char *line = access("restart.txt", F_OK) == 0 ? lost : lostnone;
    ssize_t ignored = write(STDERR_FILENO, line, std::strlen(line));
    (void)ignored;
    // The handler was reset as it was entered: the signal now ends the run
    // as it always has.
    raise(sig);
}

} // namespace

void guardentry()
{
    bool terminal = isatty(STDOUT_FILENO) && isatty(STDERR_FILENO);
    compose(lost, "answer 2 resumes the set in restart.txt\n", terminal);
    compose(lostnone, "there is no restart.txt for answer 2 to resume\n", terminal);
    struct sigaction a = {};
    a.sa_handler = interrupted;
    a.sa_flags = SA_RESETHAND;
    sigemptyset(&a.sa_mask);
    for (int sig : signals)
        sigaction(sig, &a, nullptr);
}

void entrysaved()
{
    for (int sig : signals)
        signal(sig, SIG_DFL);
}
