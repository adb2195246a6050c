// The command line: help and version, and every kind of bad input refused
// with one line naming the option, status 2 and nothing written.
#include <gtest/gtest.h>
#include <dirent.h>

#include <sstream>
#include <string>

#include "harness.h"
#include "usage.h"

namespace {

// The names in a directory other than the harness's own.
int written(const std::string &dir)
{
    // A directory that cannot be opened leaves the count at 0, the same as one with nothing
    // written in it.
    int n = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string name = e->d_name;
            n += name != "." && name != ".." && name != ".io" ? 1 : 0;
        }
        closedir(d);
    }
    return n;
}

// One command line and the option its refusal must name. Where two options clash, as --max with
// --part, the row settles which of them the message has to mention.
struct Bad {
    const char *args;
    const char *names; // the option the one-line message must name
};

// The file options every case is given, unless it gives its own.
const char *const files[][2] = {{"--csv", "out.csv"}, {"--plot", "out.svg"}};

// Whether the command line gives an option, as a word of its own or joined to its value by an
// equals sign. "--plot" is found in "--plot=x.svg" but not in "--plot-timeout 0", so a row about
// the timeout still gets its picture file.
bool hasword(const std::string &args, const std::string &word)
{
    std::istringstream words(args);
    std::string w;
    while (words >> w)
        if (w == word || w.rfind(word + "=", 0) == 0)
            return true;
    return false;
}

// Rows about files and pictures lean on the defaults above. "--csv out.svg" is refused because the
// added "--plot out.svg" names the same file, and out.svg.dat and out.svg.gp clash with that
// picture in the same way. The rows of --mass-range and --radius-range also need the added
// picture, or they would be refused for the lack of one and not for their value.
const Bad bad[] = {
    {"sweep --code 0 --from 1e5 --colour red", "--colour"},
    {"sweep --code", "--code"},
    {"sweep --code x --from 1e5", "--code"},
    {"sweep --code 18 --from 1e5", "--code"},
    {"sweep --code -1 --from 1e5", "--code"},
    {"sweep --code 2.5 --from 1e5", "--code"},
    {"sweep --from 1e5", "--code"},
    {"sweep --code 0", "--from"},
    {"sweep --code 0 --from 0", "--from"},
    {"sweep --code 0 --from 1e5x", "--from"},
    {"sweep --code 0 --from 1.1e20", "--from"},
    {"sweep --code 0 --from 1e5 --to 1.1e20", "--to"},
    {"sweep --code 0 --from 1e5 --to", "--to"},
    {"sweep --code 0 --from 1e9 --to 1e5 --models 3", "--from"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 0", "--models"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 100001", "--models"},
    {"sweep --code 0 --from 1e5 --models 3", "--models"},
    {"sweep --code 0 --from 1e5 --set star", "--set"},
    {"sweep --code 10 --from 1e15 --z 6", "--z"},
    {"sweep --code 0 --from 1e15 --set neutron --a 12", "--a"},
    {"sweep --code 0 --from 1e5 --z 0", "--z"},
    {"sweep --code 0 --from 1e5 --a -4", "--a"},
    {"sweep --code 10 --from 1e15 --alpha 0.5", "--alpha"},
    {"sweep --code 15 --from 1e15 --alpha 0", "--alpha"},
    {"sweep --code 0 --from 1e5 --quarks=1", "--quarks"},
    {"sweep --code 0 --from 1e5 --rotation -1", "--rotation"},
    {"sweep --code 0 --from 1e5 --steps 0", "--steps"},
    {"sweep --code 0 --from 1e5 --steps 32768", "--steps"},
    {"sweep --code 0 --from 1e5 --divisor 0", "--divisor"},
    {"sweep --code 0 --from 1e5 --divisor 40000", "--divisor"},
    {"sweep --code 0 --from 1e5 --jobs 0", "--jobs"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 3 --part 4/3", "--part"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 3 --part 0/3", "--part"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 3 --part 2", "--part"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 9 --max --part 1/2", "--max"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 2 --max", "--max"},
    {"sweep --code 0 --from 1e5 --plot out.jpg", "--plot"},
    {"sweep --code 0 --from 1e5 --plot it's.svg", "--plot"},
    // gnuplot's own readings of a name: a command, a datablock, an option.
    {"sweep --code 0 --from 1e5 --plot <touch.svg", "--plot"},
    {"sweep --code 0 --from 1e5 --plot |touch.svg", "--plot"},
    {"sweep --code 0 --from 1e5 --plot $x.svg", "--plot"},
    {"sweep --code 0 --from 1e5 --plot -V.svg", "--plot"},
    {"sweep --code 0 --from 1e5 --plot sub/-V.svg", "--plot"},
    // Outputs that cannot be written as named, found before any model runs.
    {"sweep --code 0 --from 1e5 --plot nodir/x.png", "--plot"},
    {"sweep --code 0 --from 1e5 --csv nodir/c.csv", "--csv"},
    {"sweep --code 0 --from 1e5 --csv out.svg", "--csv"},
    {"sweep --code 0 --from 1e5 --csv out.svg.dat", "--csv"},
    {"sweep --code 0 --from 1e5 --csv out.svg.gp", "--csv"},
    {"sweep --code 0 --from 1e5 --plot-timeout 0", "--plot-timeout"},
    {"sweep --code 0 --from 1e5 --plot-timeout soon", "--plot-timeout"},
    {"sweep --code 0 --from 1e5 --resume=yes", "--resume"},
    {"sweep --code 0 --from 1e5 --wait=yes", "--wait"},
    {"sweep --code 0 --from 1e5 --csv", "--csv"},
    {"sweep --code 0 --from 1e5 --solver fast", "--solver"},
    {"sweep --code 0 --from 1e5 --solver converged --rotation 1", "--rotation"},
    {"sweep --code 0 --from 1e5 --rotation 0 --solver both", "--rotation"},
    {"sweep --code 0 --from 1e5 --solver converged --extrapolate", "--extrapolate"},
    {"sweep --code 0 --from 1e5 --extrapolate --divisor 8192", "--extrapolate"},
    {"sweep --code 0 --from 1e5 --profile prof", "--profile"},
    {"sweep --code 0 --from 1e5 --solver both --profile", "--profile"},
    {"sweep --code 0 --from 1e5 --mass-range 2:1", "--mass-range"},
    {"sweep --code 0 --from 1e5 --mass-range 1:1", "--mass-range"},
    {"sweep --code 0 --from 1e5 --mass-range -1:2", "--mass-range"},
    {"sweep --code 0 --from 1e5 --mass-range 2", "--mass-range"},
    {"sweep --code 0 --from 1e5 --mass-range 0:2x", "--mass-range"},
    {"sweep --code 0 --from 1e5 --mass-range :2", "--mass-range"},
    {"sweep --code 0 --from 1e5 --radius-range 10:inf", "--radius-range"},
    {"sweep --code 0 --from 1e5 --radius-range 10-20", "--radius-range"},
    {"sweep --code 0 --from 1e5 --radius-range", "--radius-range"},
    {"sweep --code 0 --from 1e5 --no-observations=yes", "--no-observations"},
    // An option given twice: only --eos may be.
    {"sweep --code 0 --from 1e5 --csv a.csv --csv b.csv", "--csv"},
    {"sweep --code 0 --from 1e5 --to 1e6 --models 3 --models 4", "--models"},
    {"sweep --code 0 --from 1e5 --max --to 1e6 --max", "--max"},
    {"sweep --code 0 --from 1e5 --from=1e6", "--from"},
    {"sweep --eos sly --from 1e15 --gravity tov --gravity newtonian", "--gravity"},
    {"sweep --code 0 --from 1e5 --gravity newtonian", "--gravity"},
    {"sweep --eos sly --from 1e15 --gravity einstein", "--gravity"},
    {"sweep --code 0 --from 1e5 --table-error", "--table-error"},
    {"sweep --eos sly --from 1e15 --table-error", "--table-error"},
    {"sweep --eos polytrope:K=100,gamma=2 --from 1e15 --table-error=yes", "--table-error"},
    {"--colour", "--colour"},
    {"--quiet sweep", "--quiet"},
};

// The options of the picture's axes and marks, without a picture to draw.
const Bad nopicture[] = {
    {"sweep --code 0 --from 1e5 --no-observations", "--no-observations"},
    {"sweep --code 0 --from 1e5 --mass-range 0:2", "--mass-range"},
    {"sweep --code 0 --from 1e5 --radius-range 1000:20000 --csv out.csv", "--radius-range"},
};

// Runs one bad command line and checks all that a refusal promises. The directory is counted after
// the run, so an output created before the mistake was noticed fails the test too.
void refused(const std::string &args, const char *names)
{
    Outcome r = runargs(args);
    expectusage(r, "tolveri", args);
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find(names), std::string::npos) << args << ": " << r.err;
    EXPECT_EQ(written(r.dir), 0) << args;
}

} // namespace

// The first table runs with output files named wherever possible, since finding no file afterwards
// proves little if none was asked for. The second runs as written.
TEST(SweepOptions, BadInputIsOneLineNamingTheOptionStatus2AndNoFile)
{
    for (const Bad &b : bad) {
        // A copy, as the words put in below must not change the table. Rows that do not begin with
        // the subcommand, such as "--quiet sweep", run unaltered.
        std::string args = b.args;
        // The file options go before a last option that lacks its value.
        if (args.rfind("sweep", 0) == 0) {
            // Gathers the defaults the row does not give itself. Adding one twice would bring a
            // refusal for the repeated option and hide the mistake under test: "--csv nodir/c.csv"
            // gets only the picture file.
            std::string before;
            for (const auto &f : files)
                if (!hasword(args, f[0]))
                    before += std::string(" ") + f[0] + " " + f[1];
            // Cuts off the five letters of the subcommand and keeps the space after them. "sweep
            // --code" becomes "sweep --csv out.csv --plot out.svg --code", with the option that
            // lacks its value still last.
            args = "sweep" + before + args.substr(5);
        }
        refused(args, b.names);
    }
    // No defaults here: an added --plot would supply the very picture whose absence is the
    // mistake.
    for (const Bad &b : nopicture)
        refused(b.args, b.names);
}

// Help and version are answers, not errors: status 0, the text on standard output, nothing on
// standard error and no file.
TEST(SweepOptions, HelpAndVersion)
{
    // The last case asks for help beside a code that is out of range. Help wins, so a user can
    // read the valid values without first mending the command line.
    struct {
        const char *args;
        const char *shows;
    } cases[] = {
        {"--version", "tolveri 1.1.0\n"},
        {"--help", "tolveri sweep --code N --from RHO"},
        {"sweep --help", "--part K/N"},
        {"sweep --code 99 --help", "--max"},
    };
    for (const auto &c : cases) {
        Outcome r = runargs(c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.shows), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(r.err, "") << c.args;
        EXPECT_EQ(written(r.dir), 0) << c.args;
    }
    // One run serves the whole list. An option dropped from the help text fails here by its name;
    // a new option is covered only once it is added to the list.
    std::string help = runargs("sweep --help").out;
    for (const char *option : {"--code", "--from", "--to", "--models", "--set", "--z", "--a",
                               "--alpha", "--quarks", "--rotation", "--steps", "--divisor",
                               "--jobs", "--part", "--max", "--csv", "--plot", "--profile",
                               "--no-observations", "--mass-range", "--radius-range"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The program's own words: a misspelt subcommand is named with the one
// it likely is, and options before the subcommand are put after it; with
// no words at all the dialogue starts.
TEST(SweepOptions, TheProgramsWordsNameTheMistake)
{
    // The messages are compared whole, so a change of wording has to be made here too. "swep"
    // lacks a letter and "sweeep" has one too many, and both are near enough for a suggestion,
    // while "plot" gets only the pointer to the help. For misplaced options the message spells out
    // the command to type, with the subcommand moved to the front and the options in the order
    // they were given.
    const struct {
        const char *args, *says;
    } cases[] = {
        {"swep --eos sly --from 1e15", "tolveri: unknown command 'swep'; did you mean 'sweep'?\n"},
        {"sweeep", "tolveri: unknown command 'sweeep'; did you mean 'sweep'?\n"},
        {"plot", "tolveri: unknown command 'plot' (tolveri --help lists the commands)\n"},
        {"--eos sly --from 1e15",
         "tolveri: put the options after the subcommand: tolveri sweep --eos sly --from 1e15\n"},
        {"--code 0 sweep --from 1e8",
         "tolveri: put the options after the subcommand: tolveri sweep --code 0 --from 1e8\n"},
        {"--from=1e8 sweep", "tolveri: put the options after the subcommand: tolveri sweep --from=1e8\n"},
        {"--quiet sweep", "tolveri: --quiet takes no further arguments, not 'sweep'\n"},
        {"--colour", "tolveri: unknown option --colour (tolveri --help lists them)\n"},
    };
    // Each case must also keep standard output empty and leave no file, as with the refusals of
    // the sweep's own options.
    for (const auto &c : cases) {
        Outcome r = runargs(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.says) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(written(r.dir), 0) << c.args;
    }
    Outcome dialogue = runargs("");
    // The title must be the first thing printed, after one empty line. On a failure only the first
    // 200 characters are shown, to keep the report short.
    EXPECT_EQ(dialogue.out.rfind("\nPELLINVASTRUM LIMIT SETS", 0), 0u) << dialogue.out.substr(0, 200);
}
