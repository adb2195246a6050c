#include "state/tally.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Failure {
    std::string name; // the file, as the program names it
    int attempts;     // failed attempts to write it
    std::string why;  // the reason of the first
};

// In the order of their first failure.
std::vector<Failure> failures;

// True once first failures are kept unsaid (holdfailures).
bool held = false;

} // namespace

void notwritten(const char *name, const char *why)
{
    for (Failure &f : failures)
        if (f.name == name) {
            ++f.attempts;
            return;
        }
    failures.push_back({name, 1, why});
    if (!held)
        std::fprintf(stderr, "tolveri: cannot write %s: %s\n", name, why);
}

void holdfailures() { held = true; }

std::string failurereason(const std::string &name)
{
    for (const Failure &f : failures)
        if (f.name == name)
            return f.why;
    return "";
}

void writefailed(const char *name)
{
    // A failure seen only in a stream's error flag may leave no reason behind.
    notwritten(name, errno != 0 ? std::strerror(errno) : "a write failed");
}

bool sayfailures()
{
    for (const Failure &f : failures)
        std::fprintf(stderr, "tolveri: %s was not written: %d failed attempt%s\n", f.name.c_str(),
                     f.attempts, f.attempts == 1 ? "" : "s");
    return !failures.empty();
}
