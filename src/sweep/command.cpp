#include <unistd.h>

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "state/ending.h"
#include "sweep/sweep.h"

namespace sweep {

namespace {

std::string title(const Options &o)
{
    std::string kind = o.neutron ? "neutron set" : fmt::format("white-dwarf set Z {} A {}", o.z, o.a);
    return fmt::format("condition code {}, {}", o.code, kind);
}

} // namespace

int sweepcommand(const std::vector<std::string> &words)
{
    for (const std::string &w : words)
        if (w == "--help") {
            std::fputs(sweephelp(), stdout);
            return 0;
        }
    Options o;
    std::string error = parseoptions(words, o);
    if (!error.empty()) {
        std::fprintf(stderr, "tolveri sweep: %s\n", error.c_str());
        return 2;
    }
    // A worker that dies is reported as such, not by the signal of a write
    // to its closed pipe.
    std::signal(SIGPIPE, SIG_IGN);
    if (o.jobs == 0) {
        long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        o.jobs = cpus > 0 ? static_cast<int>(cpus) : 1;
    }

    try {
        std::vector<Row> rows = runrows(o, grid(o));
        Maxima max, convergedmax;
        if (o.max && prescribed(o))
            max = findmaxima(o, rows, Solver::prescribed);
        if (o.max && converged(o))
            convergedmax = findmaxima(o, rows, Solver::converged);
        printtable(o, rows);
        if (o.max && prescribed(o))
            showmaxima(max, Solver::prescribed);
        if (o.max && converged(o))
            showmaxima(convergedmax, Solver::converged);
        std::fflush(stdout);

        warnmodels(o, rows);

        int status = 0;
        if (!o.csv.empty() && !writecsv(o.csv, o, rows))
            status = 1;
        if (!o.plot.empty() && drawplot(o.plot, title(o), o, rows, max, convergedmax) != 0)
            status = 1;
        // The table on the screen and every file, checked as the dialogue's are.
        int written = endstatus();
        return status > written ? status : written;
    } catch (const std::runtime_error &e) {
        std::fprintf(stderr, "tolveri sweep: %s\n", e.what());
        return 1;
    }
}

} // namespace sweep
