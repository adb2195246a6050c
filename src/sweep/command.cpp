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
    if (o.law)
        return "equation of state " + o.lawname;
    std::string kind = o.neutron ? "neutron set" : fmt::format("white-dwarf set Z {} A {}", o.z, o.a);
    return fmt::format("condition code {}, {}", o.code, kind);
}

// The maximum of one solver's masses; the converged solver's lines begin
// with "Converged".
void showmaximum(const Maximum &max, Solver solver)
{
    bool conv = solver == Solver::converged;
    const char *lead = conv ? "Converged: " : "";
    if (!max.found) {
        std::printf("%sNo maximum: no model of the sweep reached its surface.\n", lead);
        return;
    }
    const Row &b = max.best;
    double mass = conv ? b.converged.mass : b.result.massratio;
    if (!max.interior) {
        std::printf("%sNo interior maximum: the heaviest model that reached its surface is model %d "
                    "at %s, %.6e g/cm^3 (%.6e solar masses); the mass %s.\n",
                    lead, b.model, b.model == 0 ? "--from" : "--to", b.density, mass,
                    b.model == 0 ? "falls from --from on" : "still rises at --to");
        return;
    }
    if (conv)
        std::printf("Converged maximum: %.6e solar masses (%s) at a central density of %.6e "
                    "g/cm^3, radius %.6e km; density step below 1e-4 in log10.\n",
                    mass, b.converged.relativistic ? "gravitational, TOV" : "Newtonian",
                    b.density, b.converged.radius);
    else
        std::printf("Maximum: %.6e solar masses (upper bound) at a central density of %.6e g/cm^3, "
                    "polar radius %.6e km; density step below 1e-4 in log10.\n",
                    mass, b.density, kilometres(b.result.radiusratio));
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
    std::vector<std::string> warnings;
    if (error.empty() && !o.eos.empty())
        error = takelaw(o, warnings);
    if (!error.empty()) {
        std::fprintf(stderr, "tolveri sweep: %s\n", error.c_str());
        return 2;
    }
    for (const std::string &w : warnings)
        std::fprintf(stderr, "tolveri sweep: %s\n", w.c_str());
    // A worker that dies is reported as such, not by the signal of a write
    // to its closed pipe.
    std::signal(SIGPIPE, SIG_IGN);
    if (o.jobs == 0) {
        long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        o.jobs = cpus > 0 ? static_cast<int>(cpus) : 1;
    }

    try {
        std::vector<Row> rows = runrows(o, grid(o));
        Maximum max, convergedmax;
        if (o.max && prescribed(o))
            max = findmaximum(o, rows, Solver::prescribed);
        if (o.max && converged(o))
            convergedmax = findmaximum(o, rows, Solver::converged);
        printtable(o, rows);
        if (o.max && prescribed(o))
            showmaximum(max, Solver::prescribed);
        if (o.max && converged(o))
            showmaximum(convergedmax, Solver::converged);
        std::fflush(stdout);

        int shortmodels = 0, shortdoubled = 0;
        for (const Row &r : rows) {
            shortmodels += prescribed(o) && r.ending == Ending::steplimit ? 1 : 0;
            shortdoubled += o.extrapolate && r.doubledending == Ending::steplimit ? 1 : 0;
        }
        if (shortmodels > 0)
            std::fprintf(stderr,
                         "tolveri sweep: %d of %zu models stopped at the step limit of %d before "
                         "their surface; a larger --steps or a smaller --divisor lets them reach it\n",
                         shortmodels, rows.size(), o.steps);
        if (shortdoubled > 0)
            std::fprintf(stderr,
                         "tolveri sweep: %d of %zu models stopped at the step limit of %d at twice "
                         "the divisor, and have no extrapolation; a larger --steps lets them reach "
                         "their surface\n",
                         shortdoubled, rows.size(), o.steps);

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
