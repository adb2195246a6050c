#include "state/ending.h"

#include <cstdio>

#include "state/files.h"
#include "state/tally.h"

int endstatus()
{
    // The streams first: a failure found in their last flush is one more
    // file to sum up.
    flushstreams();
    bool screen = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    bool files = sayfailures();
    if (screen)
        std::fprintf(stderr, "tolveri: the screen output could not be written whole\n");
    return files || screen ? 1 : 0;
}
