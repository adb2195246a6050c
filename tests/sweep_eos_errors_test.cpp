// Every kind of bad --eos input: one line on stderr naming the option,
// the file, the line and what is wrong, status 2 and nothing written.
#include <gtest/gtest.h>
#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "usage.h"

namespace {

// A fixture file as two string literals, so nothing here owns or frees memory. The name is
// relative to the run's directory and may carry one directory level, as cold/eos.nb does; the test
// creates just the part before the first slash.
struct File {
    const char *name, *text;
};

// One case of the table below, filled by position, so the order of the fields matters. A case
// passes when the run complains as given and leaves its directory holding the fixture and nothing
// else.
struct Bad {
    const char *args;        // after "sweep" and the file options
    // Left empty for inputs that need no file, such as a named law or a missing table; the run's
    // directory must then still be empty afterwards.
    std::vector<File> files; // the fixture in the run's directory
    // May stop before the end of the message: the slyy case ends inside an open bracket, after the
    // first two law names.
    const char *says;        // the line after "tolveri sweep: "
};

// Four rows, the fewest a table may have, with all three columns rising. The densities run from
// 1e10 to 1e13, so --from 1e9 falls below the table and --to 1e14 above it; the expected messages
// quote both ends, and changing the first or last row means changing them too.
const char *const good = "# a good table\n"
                         "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n"
                         "1e10 1.00001e10 1e28\n"
                         "1e11 1.0001e11 1e29\n"
                         "1e12 1.001e12 1e30\n"
                         "1e13 1.01e13 1e31\n";

// The valid density half of a CompOSE pair: the second number, 4, counts the densities that
// follow. The case with index 5 in eos.thermo relies on that count, since its message gives the
// range as 1 to 4.
const char *const nb = "1\n4\n0.1\n0.2\n0.3\n0.4\n";

const std::string eos = "--eos t.txt --from 1e11";

// Positions read file:line:column, both counted from 1, with comment lines counted too; the column
// is left out where a whole line or the table is at fault. In 'rho[kg/m3]' the unit starts at
// column 5, hence t.txt:1:5. Several fixtures are also too short to be a table, so they rely on
// the earlier fault being reported first: the 'nan' case has one row, yet the message must name
// 2:17 and not the number of rows. Keep each fixture's spacing and line breaks in step with its
// expected position.
const Bad bad[] = {
    {"--eos missing.txt --from 1e11", {}, "--eos missing.txt: no such file or directory"},
    {"--eos slyy --from 1e15", {}, "--eos slyy: no law of that name (the named laws are sly, apr4"},
    {"--eos t.txt --from 1e11", {{"t.txt", "rho[kg/m3] e[g/cm3] p[dyn/cm2]\n"}},
     "--eos t.txt:1:5: expected the unit of rho in g/cm3, not 'kg/m3'"},
    {"--eos t.txt --from 1e11", {{"t.txt", "rho[g/cm3] e p[dyn/cm2]\n"}},
     "--eos t.txt:1:12: expected a column name with its unit in brackets, as p[MeV/fm3], not 'e'"},
    {"--eos t.txt --from 1e11", {{"t.txt", "rho[g/cm3] e[g/cm3] P[dyn/cm2]\n1 1 1\n"}},
     "--eos t.txt:1: expected a column p[dyn/cm2, MeV/fm3 or g/cm3]; the columns P are not read"},
    {"--eos t.txt --from 1e11", {{"t.txt", "# no energy\nnb[1/fm3] p[MeV/fm3]\n"}},
     "--eos t.txt:2: expected a column e[g/cm3, erg/cm3 or MeV/fm3]"},
    {"--eos t.txt --from 1e11", {{"t.txt", "p[dyn/cm2] e[g/cm3] p[MeV/fm3]\n"}},
     "--eos t.txt:1:21: expected one column p, not two"},
    {"--eos t.txt --from 1e11", {{"t.txt", "# only comments\n"}},
     "--eos t.txt:1: expected a line naming the columns"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 abc 1e29\n"}},
     "--eos t.txt:3:6: expected a number, not 'abc'"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 nan\n"}},
     "--eos t.txt:2:17: expected a finite number, not 'nan'"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 inf 1e28\n"}},
     "--eos t.txt:2:6: expected a finite number, not 'inf'"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28 7\n"}},
     "--eos t.txt:2: expected 3 columns as the names give, found 4"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 -1e28\n1e11 1.0001e11 1e29\n"
                "1e12 1.001e12 1e30\n1e13 1.01e13 1e31\n"}},
     "--eos t.txt:2:17: expected a positive pressure, not a negative or zero one"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n0 1.0001e11 1e29\n"
                "1e12 1.001e12 1e30\n1e13 1.01e13 1e31\n"}},
     "--eos t.txt:3:1: expected a positive density, not a negative or zero one"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
                "1e12 1.001e12 1e27\n1e13 1.01e13 1e31\n"}},
     "--eos t.txt:4:15: the pressure falls from the row before"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
                "1e12 1.0001e11 1e30\n1e13 1.01e13 1e31\n"}},
     "--eos t.txt:4:6: the energy density does not rise from the row before"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
                "1e9 1.001e12 1e30\n1e13 1.01e13 1e31\n"}},
     "--eos t.txt:4:1: the density does not rise from the row before"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
                "1e12 1.001e12 1e30\n"}},
     "--eos t.txt:4: expected at least 4 rows, found 3"},
    {"--eos t.txt --from 1e11",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
                "1e12 1.001e12 1e30\n1e13 1.01e13 1e30\n"}},
     "--eos t.txt:5: expected two rows or more of rising pressure on each side of a phase transition"},
    {"--eos t.txt --from 1e9", {{"t.txt", good}},
     "--from 1e+09 lies outside the densities of t.txt, 1e+10 to 1e+13 g/cm^3"},
    {"--eos t.txt --from 1e11 --to 1e14 --models 2", {{"t.txt", good}},
     "--to 1e+14 lies outside the densities of t.txt, 1e+10 to 1e+13 g/cm^3"},
    // The ends of a table with every digit its rows give, up to seven.
    {"--eos t.txt --from 1e11 --to 1.2346e13 --models 2",
     {{"t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1.000002e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
                "1e12 1.001e12 1e30\n1.2345678e13 1.24e13 1e31\n"}},
     "--to 1.2346e+13 lies outside the densities of t.txt, 1.000002e+10 to 1.234568e+13 g/cm^3"},
    {"--eos polytrope:K=-1,gamma=2 --from 1e15", {}, "--eos polytrope:K=-1,gamma=2: expected K above 0"},
    {"--eos polytrope:K=100,gamma=1 --from 1e15", {},
     "--eos polytrope:K=100,gamma=1: expected gamma above 1"},
    {"--eos polytrope:K=100 --from 1e15", {},
     "--eos polytrope:K=100: expected the parameters as polytrope:K=100,gamma=2; gamma is missing"},
    {"--eos polytrope:K=100,gamma=two --from 1e15", {},
     "--eos polytrope:K=100,gamma=two: expected a finite number for gamma, not 'two'"},
    {"--eos polytrope:K=100,n=1 --from 1e15", {},
     "--eos polytrope:K=100,n=1: expected the parameters as polytrope:K=100,gamma=2, not 'n=1'"},
    {"--eos piecewise:logp1=34.4,gamma1=3,gamma2=0.5,gamma3=3 --from 1e15", {},
     "--eos piecewise:logp1=34.4,gamma1=3,gamma2=0.5,gamma3=3: expected gamma2 above 1"},
    {"--eos piecewise:logp1=34.4,gamma1=3,gamma2=3 --from 1e15", {},
     "--eos piecewise:logp1=34.4,gamma1=3,gamma2=3: expected the parameters as piecewise:"},
    {"--eos piecewise:logp1=20,gamma1=3,gamma2=3,gamma3=3 --from 1e15", {},
     "--eos piecewise:logp1=20,gamma1=3,gamma2=3,gamma3=3: the core's first piece meets the "
     "crust fit outside"},
    {"--eos cold --from 1e14", {{"cold/eos.nb", nb}, {"cold/eos.thermo", "939.56542 938.27 1\n"
      "1 1 1 1 0 0 0 0 0 0.01 0\n1 2 1 2 0 0 0 0 0 0.02 0\n2 3 1 3 0 0 0 0 0 0.03 0\n"}},
     "--eos cold/eos.thermo:4:1: only cold one-parameter tables are read: one i_T and one i_Yq, "
     "not '2' after '1'"},
    {"--eos cold --from 1e14", {{"cold/eos.nb", nb}, {"cold/eos.thermo", "939.56542 938.27 1\n"
      "1 1 1 1 0 0 0 0 0 0.01 0\n1 2 2 2 0 0 0 0 0 0.02 0\n"}},
     "--eos cold/eos.thermo:3:5: only cold one-parameter tables are read"},
    {"--eos cold --from 1e14", {{"cold/eos.nb", nb}, {"cold/eos.thermo", "939.56542 938.27 1\n"
      "1 5 1 1 0 0 0 0 0 0.01 0\n"}},
     "--eos cold/eos.thermo:2:3: expected an index i_nb of cold/eos.nb, 1 to 4"},
    {"--eos cold --from 1e14", {{"cold/eos.nb", nb}, {"cold/eos.thermo", "939.56542 938.27 1\n"
      "1 1 1 1 0 0 0 0 0 0.01\n"}},
     "--eos cold/eos.thermo:2: expected i_T, i_nb, i_Yq, Q1 to Q7 and the count of further quantities"},
    {"--eos cold --from 1e14", {{"cold/eos.nb", "1\n5\n0.1\n"}, {"cold/eos.thermo", "939.56542 938.27 1\n"}},
     "--eos cold/eos.nb:2:1: expected the number of densities that follow, 1, not 5"},
    {"--eos cold --from 1e14", {{"cold/eos.thermo", "939.56542 938.27 1\n"}},
     "--eos cold/eos.nb: cannot be read: No such file or directory"},
    {"--eos sly --code 10 --from 1e15", {}, "--code cannot go with --eos"},
    {"--eos sly --from 1e15 --z 6", {}, "--z cannot go with --eos"},
    {"--eos sly --from 1e15 --quarks", {}, "--quarks cannot go with --eos"},
    {"--eos sly --from 1e15 --steps 100", {}, "--steps cannot go with --eos"},
    {"--eos sly --from 1e15 --extrapolate", {}, "--extrapolate cannot go with --eos"},
    {"--eos sly --from 1e15 --solver both", {}, "--solver both cannot go with --eos"},
    {"--eos sly --from 1e15 --solver prescribed", {}, "--solver prescribed cannot go with --eos"},
    {"--eos sly --from 1e15 --crust sly", {},
     "--eos sly: --crust sly goes under a table, not under sly, which has its own"},
    {"--eos t.txt --from 1e11 --crust fps", {{"t.txt", good}}, "--crust accepts sly, not 'fps'"},
    {"--code 10 --from 1e15 --crust sly", {}, "--crust sly goes under an --eos table"},
};

// The names in a directory and its subdirectories, but the harness's own.
std::set<std::string> names(const std::string &dir, const std::string &under = "")
{
    // A set, because readdir gives entries in no fixed order and the result is compared whole with
    // the fixture's names.
    std::set<std::string> out;
    // With the default empty prefix this opens the directory itself. One that cannot be opened
    // adds no names.
    if (DIR *d = opendir((dir + "/" + under).c_str())) {
        while (dirent *e = readdir(d)) {
            std::string name = e->d_name;
            // Following "." or ".." would recurse without end. The test applies at every depth, so
            // an entry called .io is passed over in subdirectories as well.
            if (name == "." || name == ".." || name == ".io")
                continue;
            // The prefix keeps names relative to the top directory, the form in which the
            // fixture's names are written.
            out.insert(under + name);
            // A directory counts under its own name and then through its contents: cold is
            // inserted first, then the call with the prefix "cold/" adds cold/eos.nb and
            // cold/eos.thermo.
            if (e->d_type == DT_DIR)
                for (const std::string &n : names(dir, under + name + "/"))
                    out.insert(n);
        }
        // Closed after the recursion, so one handle stays open for each level being read.
        closedir(d);
    }
    return out;
}

} // namespace

// Runs each case in a directory of its own and compares what is there afterwards with what was put
// there. The checks are EXPECTs, so one failing case does not keep the later ones from running.
TEST(SweepEosErrors, BadInputIsOneLineNamingWhereStatus2AndNoFile)
{
    for (const Bad &b : bad) {
        // A new directory for each case keeps t.txt or cold/ of one case from being read, or
        // counted as a leftover, in the next.
        std::string dir = freshdir();
        // Collects the names that may be there after the run, in the form names() returns.
        std::set<std::string> fixture;
        for (const File &f : b.files) {
            std::string name = f.name;
            if (name.find('/') != std::string::npos) {
                // The -p matters for pairs: the second file under cold/ finds the directory
                // already made, which plain mkdir would report as an error.
                std::system(("mkdir -p '" + dir + "/" + name.substr(0, name.find('/')) + "'").c_str());
                // names() lists directories too, so cold must be expected beside its files. The
                // second file of a pair inserts it again, which a set ignores.
                fixture.insert(name.substr(0, name.find('/')));
            }
            writefile(dir + "/" + name, f.text);
            fixture.insert(name);
        }
        // Both outputs are requested in every case, so a sweep that opened either one before
        // rejecting its input would leave a name behind for the last check to find. The case's own
        // options come after them.
        Outcome r = runargs(std::string("sweep --csv out.csv --plot out.svg ") + b.args, dir);
        expectusage(r, std::string("tolveri sweep: ") + b.says, b.args);
        // Standard output must stay empty, so no part of a results table may be printed before the
        // input is refused.
        EXPECT_EQ(r.out, "") << b.args;
        // Equality works both ways: an extra out.csv or out.svg fails, and so does a fixture file
        // that the run removed or renamed. For the CompOSE cases with both files the set is cold,
        // cold/eos.nb and cold/eos.thermo. Only names are compared, not contents.
        EXPECT_EQ(names(dir), fixture) << b.args;
    }
}
