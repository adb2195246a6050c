/*
 * Decides what a run of the program does from the words after its name. A subcommand is run at
 * once and its status passed on; otherwise the return value tells the caller either to end with
 * that status or, when it is -1, to start the dialogue. The tests go from the most general to the
 * single options, and each one relies on those before it having returned. Texts that were asked
 * for go to stdout with status 0, complaints to stderr with status 2.
 */
#include "sweep/commandline.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "state/modelset.h"
#include "sweep/command.h"
#include "sweep/optiontable.h"
#include "sweep/outputs.h"

namespace {

// versionnumber() cuts the number out of this string, so it must stay a name, one space, the
// number and a newline.
const char *const version = "tolveri 1.1.0\n";

const char *const usage =
    "Usage: tolveri [--quiet]\n"
    "       tolveri sweep --code N --from RHO [--to RHO] [options]\n"
    "       tolveri sweep --eos LAW --from RHO [--to RHO] [options]\n"
    "       tolveri sweep --eos-list FILE --from RHO [--to RHO] [options]\n"
    "       tolveri --help | --version\n"
    "Without arguments, the dialogue: a model set typed at its prompts (or read\n"
    "from an answer file on stdin) and written to tolveri.txt, rororiri.txt and\n"
    "restart.txt in the current directory.\n"
    "\n"
    "  --quiet     the dialogue without the per-shell trace of the integrators\n"
    "  sweep       a sequence of models of one condition code or of an equation\n"
    "              of state, or of many laws, as a table, a CSV file and a\n"
    "              picture (tolveri sweep --help)\n"
    "  --help      this text\n"
    "  --version   the version\n";

// The program's subcommands.
const char *const commands[] = {"sweep"};

// The number of letters to change, insert or remove to make `a` into `b`.
std::size_t distance(const std::string &a, const std::string &b)
{
    // One row of the edit-distance table is enough: after pass i, row[j] is the cost of making the
    // first i letters of `a` into the first j of `b`.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous pass's row[j - 1], which this pass has already overwritten when
        // row[j] needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            // The cheapest of removing a letter of `a`, inserting one of `b`, and keeping or
            // changing one: "swap" becomes "sweep" at cost 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A first word that is no option: a subcommand misspelt, by at most two
// letters, or none.
int unknowncommand(const std::string &word)
{
    for (const char *command : commands)
        if (distance(word, command) <= 2) {
            std::fprintf(stderr, "tolveri: unknown command '%s'; did you mean '%s'?\n",
                         sweep::shortened(word).c_str(), command);
            return 2;
        }
    std::fprintf(stderr, "tolveri: unknown command '%s' (tolveri --help lists the commands)\n",
                 sweep::shortened(word).c_str());
    return 2;
}

// Whether `word` is an option of the sweep, with its value after '=' or not.
bool sweepoption(const std::string &word)
{
    // Without a '=' find gives npos, and substr then takes the whole word.
    std::string name = word.substr(0, word.find('='));
    for (const sweep::Option &o : sweep::optiontable())
        if (name == o.name)
            return true;
    return false;
}

} // namespace

std::string versionnumber()
{
    std::string line = version;
    // For "tolveri 1.1.0\n" the number starts at 8 and the newline is at 13, which leaves five
    // characters.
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
    if (first.rfind('-', 0) != 0)
        return unknowncommand(first);
    // Keeps `--quiet sweep` from being told to pass --quiet on to the sweep; it is refused below
    // as having a further argument.
    bool own = first == "--quiet" || first == "--help" || first == "--version";
    bool subcommand = std::find(words.begin(), words.end(), "sweep") != words.end();
    if (!own && (subcommand || sweepoption(first))) {
        // The sweep's options, said in the order the sweep takes them.
        std::string command = "tolveri sweep";
        // `--code 3 sweep` is answered with `tolveri sweep --code 3`.
        for (const std::string &w : words)
            if (w != "sweep")
                command += " " + w;
        std::fprintf(stderr, "tolveri: put the options after the subcommand: %s\n",
                     command.c_str());
        return 2;
    }
    // Tested before any option acts, so `--quiet --help` is refused whole.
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
