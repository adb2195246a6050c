// gnuplot, run on a script for the picture.
#pragma once

#include <string>

namespace sweep {

// gnuplot run on `script`, its standard input, for at most `timeout`
// seconds: what it wrote on its standard output and how it ended.
struct Drawn {
    bool started = false;  // false: no gnuplot could be started
    std::string unstarted; // why not, when a pipe or the fork failed; empty: none is installed
    int status = -1;       // exit status, 128 + the signal that ended it
    bool timedout = false; // ended at the time limit
    int interrupted = 0;   // the signal that stopped the sweep meanwhile
    std::string picture;
};
Drawn rungnuplot(const std::string &script, double timeout);

} // namespace sweep
