#include "sweep/commandline.h"

#include <cstdio>
#include <string>
#include <vector>

#include "state/modelset.h"
#include "sweep/command.h"

namespace {

const char *const version = "tolveri 1.1.0\n";

const char *const usage =
    "Usage: tolveri [--quiet]\n"
    "       tolveri sweep --code N --from RHO [--to RHO] [options]\n"
    "       tolveri sweep --eos LAW --from RHO [--to RHO] [options]\n"
    "       tolveri --help | --version\n"
    "Without arguments, the dialogue: a model set typed at its prompts (or read\n"
    "from an answer file on stdin) and written to tolveri.txt, rororiri.txt and\n"
    "restart.txt in the current directory.\n"
    "\n"
    "  --quiet     the dialogue without the per-shell trace of the integrators\n"
    "  sweep       a sequence of models of one condition code or of an equation\n"
    "              of state as a table, a CSV file and a picture (tolveri sweep\n"
    "              --help)\n"
    "  --help      this text\n"
    "  --version   the version\n";

} // namespace

std::string versionnumber()
{
    std::string line = version;
    std::size_t name = line.find(' ') + 1;
    return line.substr(name, line.find('\n') - name);
}

int commandline(int argc, char **argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty())
        return -1;
    const std::string &first = words[0];
    if (first == "sweep")
        return sweep::sweepcommand({words.begin() + 1, words.end()});
    if (words.size() > 1) {
        std::fprintf(stderr, "tolveri: %s takes no further arguments, not '%s'\n", first.c_str(),
                     words[1].c_str());
        return 2;
    }
    if (first == "--quiet") {
        trace = 0;
        return -1;
    }
    if (first == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (first == "--version") {
        std::fputs(version, stdout);
        return 0;
    }
    std::fprintf(stderr, "tolveri: unknown option %s (tolveri --help lists them)\n", first.c_str());
    return 2;
}
