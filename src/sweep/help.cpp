// The help of the sweep: its usage, then every option of the option table
// with its value and its lines, then how it stops and ends.
#include <fmt/format.h>

#include <string>

#include "sweep/options.h"
#include "sweep/optiontable.h"

namespace sweep {

namespace {

const char *const usage =
    "Usage: tolveri sweep --code N --from RHO [--to RHO] [options]\n"
    "       tolveri sweep --eos LAW --from RHO [--to RHO] [--crust sly] [options]\n"
    "       tolveri sweep --eos-list FILE --from RHO [--to RHO] [options]\n"
    "Integrates a sequence of models of one condition code, their central\n"
    "densities spread evenly in the logarithm with both ends included, each\n"
    "exactly as a one-model set of the dialogue, and prints one row a model.\n"
    "With --eos, the models of a law of today's papers instead, by the\n"
    "converged solver (TOV) with today's constants; with --eos-list or --eos\n"
    "given again, those of several laws in one run. Started by mpirun, each\n"
    "rank runs a share of the laws and rank 0 writes every output.\n"
    "\n";

const char *const ending =
    "\n"
    "Rows are kept in FILE.partial as they finish; on SIGINT, SIGTERM or SIGHUP the\n"
    "sweep stops, keeps that file and names the command that resumes it.\n"
    "\n"
    "Exit status: 0 done, 1 a file or the picture could not be made or a worker\n"
    "failed, 2 usage error, 128 + the signal that interrupted it.\n";

} // namespace

std::string sweephelp()
{
    std::string text = usage;
    for (const Option &o : optiontable()) {
        std::string label = o.argument ? std::string(o.name) + " " + o.argument : o.name;
        std::string lines = std::string(o.help) + (o.repeatable ? "\n(may be given more than once)" : "");
        // The option and its value in a column of their own, the help
        // beside them and its further lines under its first.
        bool first = true;
        for (std::size_t at = 0, end; at <= lines.size(); at = end + 1, first = false) {
            end = lines.find('\n', at);
            if (end == std::string::npos)
                end = lines.size();
            text += fmt::format("  {:<17} {}\n", first ? label : "", lines.substr(at, end - at));
        }
    }
    return text + ending;
}

} // namespace sweep
