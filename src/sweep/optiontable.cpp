/*
 * Turns the words given to a sweep's command-line options into fields of Options. One table holds
 * an entry for each option: its name, the texts for the help and the usage errors, and a small
 * function that reads the value, stores it and answers whether it is accepted. Those functions
 * lean on the parsers ahead of the table, which in turn rest on wholenumber and realnumber. Each
 * value is judged alone, so what the help says about combinations, such as --profile needing a
 * converged solver, is not tested here. Several fields are written before the answer is known, so
 * only the returned bool tells whether a value holds.
 */
#include "sweep/optiontable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "conditioncodes.h"
#include "state/files.h"
#include "sweep/formats.h"
#include "sweep/picture.h"

namespace sweep {

namespace {

// The entry dialogue refuses central densities from here up.
constexpr double entrylimit = 1.1e20;

// Reads the whole of `text` as a decimal integer from lo to hi, both ends included. `out` is
// written only on success, so a refused value leaves the earlier setting or default in place.
// Leading blanks and a plus sign pass, as strtol skips them; anything after the digits does not.
bool wholenumber(const std::string &text, long lo, long hi, int &out)
{
    // strtol makes 0 of an empty string and leaves `end` on its terminator, so without this test
    // an empty value would pass as 0 wherever the range holds 0.
    if (text.empty())
        return false;
    char *end = nullptr;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // otherwise refuse a good number.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // `end` stands on the first character not read: for `12x` that is the x, and for a word
    // without digits its first character, so both are refused. A number too large for long shows
    // in errno.
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    // The cast loses nothing as long as lo and hi themselves fit an int; a new caller has to keep
    // to that.
    out = static_cast<int>(v);
    return true;
}

// The same for a real number: the whole text or nothing, with `out` untouched on refusal.
// Exponents are taken, so 1e15 can be written for a density.
bool realnumber(const std::string &text, double &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads `inf` and `nan`, and gives an infinity for a number too large such as
    // 1e999; isfinite refuses all of these. The callers' comparisons can therefore count on an
    // ordinary number.
    if (*end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// The order of the && matters, as `out` is compared only once it has been read. A number such as
// -3 is refused but already stands in `out`, which is why figuresize and fontgiven read into
// locals first.
bool positive(const std::string &text, double &out) { return realnumber(text, out) && out > 0; }

// A name that goes into the quoted strings of the script kept beside the
// picture: no quote, backslash or control character.
bool quotable(const std::string &name)
{
    // An empty name passes, since none_of holds for an empty range; callers that need a name test
    // for that themselves.
    return std::none_of(name.begin(), name.end(), [](char ch) {
        // iscntrl is defined only for EOF and the values of an unsigned char, and a plain char
        // above 127, as in UTF-8 text, may be negative; hence the cast.
        return ch == '\'' || ch == '"' || ch == '\\' ||
               std::iscntrl(static_cast<unsigned char>(ch));
    });
}

// One of two words: `yes` sets the flag, `no` clears it.
bool either(const std::string &text, const char *yes, const char *no, bool &out)
{
    // Assigned before the word is known to be one of the two, so any third word leaves the flag
    // false and is refused by the return value.
    out = text == yes;
    return text == yes || text == no;
}

// The limit itself is refused: 1.09e20 passes and 1.1e20 does not. --from and --to share this
// test, but their order is not compared here.
bool density(const std::string &text, double &out)
{
    return positive(text, out) && out < entrylimit;
}

// M,M,...: masses above 0.
bool masses(const std::string &text, std::vector<double> &out)
{
    // Gathered apart from `out`, so that a bad entry late in the list does not leave the first
    // masses behind.
    std::vector<double> got;
    // Takes one entry a turn. For `1.4,2.0` the first comma is at 3, so `1.4` is read and `at`
    // becomes 4; no further comma is found, so the rest, `2.0`, is read and the loop ends.
    for (std::size_t at = 0;;) {
        std::size_t comma = text.find(',', at);
        double m;
        // Without a further comma npos is passed as the length, which substr takes as up to the
        // end. An empty entry, as in `1.4,,2` or an empty text, is refused by realnumber.
        if (!realnumber(text.substr(at, comma == std::string::npos ? comma : comma - at), m) ||
            !(m > 0))
            return false;
        got.push_back(m);
        if (comma == std::string::npos)
            break;
        // After a trailing comma `at` equals the text's length, which find and substr both allow;
        // the next turn then reads an empty entry and refuses the list.
        at = comma + 1;
    }
    // Replaces what was there instead of adding to it; the masses keep the order given, and
    // repeated ones stay.
    out = got;
    return true;
}

// K/N with 1 <= K <= N. `parts` is stored before `part` is judged, so `9/8` is refused with
// `parts` already 8.
bool share(const std::string &text, int &part, int &parts)
{
    std::size_t slash = text.find('/');
    // N has to be read first because it is the upper bound for K: `3/8` sets parts to 8, then
    // accepts 3 within 1 to 8. A second slash, as in `1/2/3`, stays in the text for N and fails
    // there.
    return slash != std::string::npos &&
           wholenumber(text.substr(slash + 1), 1, 100000, parts) &&
           wholenumber(text.substr(0, slash), 1, parts, part);
}

// LO:HI with 0 <= LO < HI, an interval of a picture's axis.
bool axisrange(const std::string &text, Range &out)
{
    std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    // Filled apart, so that a half-read interval such as `1:x` never reaches `out`; `given` goes
    // over together with the two ends.
    Range r;
    r.given = true;
    // Both ends are read before they are compared. Equal ends are refused, as the interval would
    // have no width: `0:2.5` passes, `2:2` does not.
    if (!realnumber(text.substr(0, colon), r.lo) || !realnumber(text.substr(colon + 1), r.hi) ||
        !(r.lo >= 0 && r.lo < r.hi))
        return false;
    out = r;
    return true;
}

// W,H above 0.
bool figuresize(const std::string &text, double &width, double &height)
{
    std::size_t comma = text.find(',');
    double w = 0, h = 0;
    // Only the first comma parts the two numbers, so `3,4,5` fails on `4,5`. A missing comma is
    // tested first because npos + 1 would wrap to 0 and read the whole text as the height.
    if (comma == std::string::npos || !positive(text.substr(0, comma), w) ||
        !positive(text.substr(comma + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

// NAME,SIZE: a font's name without commas, which goes into the single
// quotes of the script's terminal line, and its size in points above 0
// and at most 100.
bool fontgiven(const std::string &text, std::string &name, double &size)
{
    // The last comma parts name and size: `sans,8` gives `sans` and 8. For `A,B,8` the name comes
    // out as `A,B` and is refused below for its comma. A comma at 0 means an empty name.
    std::size_t comma = text.rfind(',');
    if (comma == std::string::npos || comma == 0)
        return false;
    std::string n = text.substr(0, comma);
    double s = 0;
    // A size of exactly 100 passes. Name and size are kept only when both are good, so a bad size
    // does not change the font's name alone.
    if (!quotable(n) || n.find(',') != std::string::npos || !positive(text.substr(comma + 1), s) ||
        s > 100)
        return false;
    name = n;
    size = s;
    return true;
}

} // namespace

// Gives the same table on every call. The functions in it capture nothing, which is what lets them
// convert to the plain pointer `take`; one that captured a variable would not compile.
const std::vector<Option> &optiontable()
{
    // Built once, at the first call. The entries stand in the order the help prints them, so
    // moving one moves its text. The last member may be left out and is then false; --eos sets it
    // to true.
    static const std::vector<Option> table = {
        {"--code", "N", "a condition code 0 to 17",
         "condition code 0 to 17 (this, --eos or --eos-list is required)",
         [](const std::string &v, Options &x) {
             // The bounds come from `codes`, while the texts above spell out 0 to 17; a change of
             // the range has to be made in both.
             return wholenumber(v, codes::first, codes::last, x.code);
         }},
        {"--eos", "LAW",
         "a law: polytrope:K=..,gamma=.., piecewise:logp1=..,gamma1=..,gamma2=..,gamma3=.., a "
         "named law such as sly, electron:mu_e=.., neutron, a table's file or a CompOSE "
         "directory",
         "polytrope:K=K,gamma=G (K in units where G = c = Msun = 1),\n"
         "piecewise:logp1=X,gamma1=G1,gamma2=G2,gamma3=G3 (the core\n"
         "on the SLy crust fit), a named law: sly apr4 mpa1 h4 ms1\n"
         "eng wff1 fps alf2 gnh3, the ideal degenerate gases of the\n"
         "textbooks: electron:mu_e=X[,coulomb=salpeter,z=Z] (white\n"
         "dwarfs of X nucleons an electron, Salpeter's Coulomb\n"
         "correction for nuclei of charge Z) and neutron (Oppenheimer\n"
         "and Volkoff's), a table's file (a first line as\n"
         "nb[1/fm3] e[MeV/fm3] p[MeV/fm3]) or a CompOSE directory\n"
         "(eos.thermo and eos.nb); --from and --to are rest-mass\n"
         "densities within a table's rows; given again, several laws\n"
         "in one run, their rows told apart by a law column",
         [](const std::string &v, Options &x) {
             // Adds to the list where other options replace their value, which is why this entry
             // is marked repeatable.
             x.eos.push_back(v);
             // Only an empty word is refused at this point. A misspelt law or a table that does
             // not exist passes and has to be caught when the law is read.
             return !v.empty();
         },
         true},
        {"--eos-list", "FILE", "a file name",
         "the laws of the run, one a line: an --eos law (a table's\n"
         "path from the list's directory), or below a header of a\n"
         "form's parameters (logp1,gamma1,gamma2,gamma3 for piecewise,\n"
         "K,gamma for polytrope, and an optional label) their values;\n"
         "lines beginning with # are comments; each law's rows carry\n"
         "its label, else its line; a bad line stops the run before\n"
         "any model",
         [](const std::string &v, Options &x) { return !(x.eoslist = v).empty(); }},
        {"--skip-bad-laws", nullptr, nullptr,
         "run the good laws of the list, each bad line reported and\n"
         "the exit status 1",
         [](const std::string &, Options &x) { return x.skipbadlaws = true; }},
        {"--crust", "sly", "sly", "the SLy crust fit under an --eos table, below its first row",
         [](const std::string &v, Options &x) { return x.crust = v == "sly"; }},
        {"--gravity", "G", "newtonian or tov",
         "the gravity of an --eos law's stars: tov (the default,\n"
         "general relativity) or newtonian (hydrostatic equilibrium,\n"
         "for the textbooks' limits of Chandrasekhar and Lane-Emden)",
         [](const std::string &v, Options &x) {
             // The first word sets the flag and the second clears it, so `tov` is not just
             // accepted but stored as false. Swapping the two would still compile and turn the
             // meaning round.
             return either(v, "newtonian", "tov", x.newtonian);
         }},
        {"--table-error", nullptr, nullptr,
         "the interpolation's error of an --eos table, estimated per\n"
         "model: the star solved again on the table's even rows and on\n"
         "its odd rows, the larger relative change of M, R and Lambda",
         [](const std::string &, Options &x) { return x.tableerror = true; }},
        {"--no-modes", nullptr, nullptr,
         "the converged stars without their radial modes (about 50\n"
         "times a star's cost for a neutron star): no omega0^2, f0\n"
         "and f1, and their stability by the turning points of M",
         [](const std::string &, Options &x) { return !(x.modes = false); }},
        {"--from", "RHO", "a central density in g/cm^3 above 0 and below 1.1e20",
         "lowest central density, g/cm^3, above 0 and below 1.1e20",
         [](const std::string &v, Options &x) { return density(v, x.from); }},
        {"--to", "RHO", "a central density in g/cm^3 above 0 and below 1.1e20",
         "highest central density (left out: one model at --from)",
         [](const std::string &v, Options &x) { return density(v, x.to); }},
        {"--models", "N", "a number of models 1 to 100000",
         "number of models, 1 to 100000 (default 50 with --to, else 1)",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 100000, x.models); }},
        {"--grid", "G", "density or pressure",
         "the models spread evenly in log10 of the central density\n"
         "(density, the default) or, for an --eos law, of the central\n"
         "pressure between those of --from and --to (pressure: no\n"
         "model inside a first-order transition's density gap)",
         [](const std::string &v, Options &x) {
             return either(v, "pressure", "density", x.pressuregrid);
         }},
        {"--set", "KIND", "dwarf or neutron",
         "dwarf or neutron (default: dwarf for codes 0-7, else neutron)",
         [](const std::string &v, Options &x) { return either(v, "neutron", "dwarf", x.neutron); }},
        {"--z", "Z", "a nuclear charge 1 to 100", "nuclear charge of a dwarf set (default 6)",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 100, x.z); }},
        {"--a", "A", "a nuclear mass number above 0",
         "nuclear mass number of a dwarf set (default 12)",
         [](const std::string &v, Options &x) { return positive(v, x.a); }},
        {"--alpha", "X", "a D-quark mass in neutron masses above 0",
         "D-quark mass in neutron masses, codes 15, 16 (default 0.3333)",
         [](const std::string &v, Options &x) { return positive(v, x.alpha); }},
        {"--quarks", nullptr, nullptr, "quark-model pressure limit above 1.44e16 g/cm^3",
         [](const std::string &, Options &x) {
             x.quarks = 1;
             // An option without a value must still answer true, or it counts as refused. Others
             // return the assignment itself, as in `x.max = true`; those that clear a flag, such
             // as --no-modes, return its negation for the same reason.
             return true;
         }},
        {"--rotation", "F", "a rotation rate in rev/s of 0 or more",
         "rotation rate, rev/s (default 0)",
         [](const std::string &v, Options &x) {
             // Not `positive`, because 0 is a proper value here: a star without rotation.
             return realnumber(v, x.rotation) && x.rotation >= 0;
         }},
        {"--steps", "N", "a step limit 1 to 32767", "step limit, 1 to 32767 (default 32767)",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 32767, x.steps); }},
        {"--divisor", "N", "a step divisor 1 to 32767",
         "radial step divisor, 1 to 32767 (default 5)",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 32767, x.divisor); }},
        {"--jobs", "N", "a number of worker processes 1 to 1024",
         "worker processes (default: the number of processors)",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 1024, x.jobs); }},
        {"--part", "K/N", "K/N: share K of N, 1 <= K <= N <= 100000",
         "only share K of N of the models; rows keep their numbers\n"
         "(a share without a model writes the header alone)",
         [](const std::string &v, Options &x) { return share(v, x.part, x.parts); }},
        {"--max", nullptr, nullptr,
         "every interior maximum of the mass, refined to 1e-4 in log10\n"
         "density, heaviest first, with the stability of the branches\n"
         "either side (converged); one at a change of the shell width,\n"
         "of the fixed step's error or at a joint of the law is named so",
         [](const std::string &, Options &x) { return x.max = true; }},
        {"--at-mass", "M,...", "masses in solar masses above 0, parted by commas",
         "the converged star of each mass, solar masses, on every\n"
         "stable branch that holds it (twins on two), found on the\n"
         "solver to 1e-10 in mass: a line each after the table;\n"
         "needs a converged solver and the whole sweep",
         [](const std::string &v, Options &x) { return masses(v, x.atmass); }},
        {"--summary", "FILE", "a file name",
         "the run as one JSON file: the law, its constants and\n"
         "densities, the maxima (implies --max), the stable branches,\n"
         "the stars of --at-mass and the causal limit; needs a\n"
         "converged solver and the whole sweep",
         [](const std::string &v, Options &x) { return !(x.summary = v).empty(); }},
        {"--solver", "S", "prescribed, converged or both",
         "prescribed (the program's integrators, the default: they\n"
         "reproduce its historic numbers, an upper-bound mass of their\n"
         "own equations), converged (the masses and radii of the laws\n"
         "under Newton or TOV, to a relative tolerance of 1e-10,\n"
         "which holds masses and radii within 1e-8; no rotation),\n"
         "or both side by side",
         [](const std::string &v, Options &x) {
             // Compares with the names solvername gives, so the spelling is kept in one place. A
             // solver added to the enum is accepted only once it is listed here too.
             for (Solver s : {Solver::prescribed, Solver::converged, Solver::both})
                 if (v == solvername(s)) {
                     x.solver = s;
                     return true;
                 }
             // Reached with x.solver unchanged, since it is set only on a match.
             return false;
         }},
        {"--no-observables", nullptr, nullptr,
         "the converged solver without the tidal and frame-dragging\n"
         "equations: M and R alone, k2, Lambda and I left empty",
         [](const std::string &, Options &x) { return !(x.observables = false); }},
        {"--extrapolate", nullptr, nullptr,
         "also run the prescribed integrators at 2 and 4 times the\n"
         "divisor and show 2 M(4d) - M(2d) and 2 R(4d) - R(2d), the\n"
         "limit of their own equations, with the difference from\n"
         "2 M(2d) - M(d) as its error (for R at least a shell);\n"
         "outside the asymptotic range the largest difference",
         [](const std::string &, Options &x) { return x.extrapolate = true; }},
        {"--csv", "FILE", "a file name", "every stored result of every model as CSV",
         [](const std::string &v, Options &x) { return !(x.csv = v).empty(); }},
        {"--profile", "DIR", "a directory name",
         "the converged solver's star at every step, one CSV file a\n"
         "model in DIR (model-0000.csv, ...); needs a converged solver",
         [](const std::string &v, Options &x) { return !(x.profile = v).empty(); }},
        // The names go into the quoted strings of the script kept beside
        // the picture, so a quote, a backslash or a control character in
        // them is refused; and gnuplot, run on that script by hand, takes a
        // name beginning with < or | for a command, with $ for a datablock
        // and with - for one of its options.
        {"--plot", "FILE",
         "a picture file name ending in .svg, .png, .pdf or .eps, not beginning with <, |, $ "
         "or -, without quotes, backslashes or control characters",
         "the picture, .svg, .png (300 pixels to the inch), .pdf or\n"
         ".eps, drawn by gnuplot: mass against central density and\n"
         "against radius, and for neutron stars by the converged\n"
         "solver tidal deformability against mass, the measured\n"
         "stars marked; FILE.dat and FILE.gp beside it draw it again",
         [](const std::string &v, Options &x) {
             x.plot = v;
             // The first character is tested on the file's own name, not on its directories, while
             // quotable looks at the whole path.
             std::string base = pathbase(v);
             Format f;
             // For an empty base, base[0] is the terminating null character, which is not among
             // the four refused, so this test lets it through and the decision falls to formatof.
             // The format found is dropped; only the answer counts.
             return quotable(v) && std::string("<|$-").find(base[0]) == std::string::npos &&
                    formatof(v, f);
         }},
        {"--plot-timeout", "S", "a number of seconds above 0 and at most 86400",
         "seconds gnuplot may take for the picture (default 60)",
         [](const std::string &v, Options &x) {
             // realnumber has already refused `inf`, so there is no way to ask for an endless
             // wait; 86400 itself is accepted and 0 is not.
             return realnumber(v, x.plottimeout) && x.plottimeout > 0 && x.plottimeout <= 86400;
         }},
        {"--resume", nullptr, nullptr,
         "take the rows an interrupted sweep kept in FILE.partial\n"
         "beside the CSV file (else the picture); compute the rest",
         [](const std::string &, Options &x) { return x.resume = true; }},
        {"--wait", nullptr, nullptr, "wait for another run writing the same files, not stop",
         [](const std::string &, Options &x) { return x.wait = true; }},
        {"--no-observations", nullptr, nullptr,
         "the picture without the shipped measurements",
         [](const std::string &, Options &x) { return !(x.observations = false); }},
        {"--mass-range", "LO:HI", "LO:HI in solar masses, 0 <= LO < HI",
         "the picture's mass axes, solar masses",
         [](const std::string &v, Options &x) { return axisrange(v, x.massrange); }},
        {"--radius-range", "LO:HI", "LO:HI in km, 0 <= LO < HI",
         "its radius axis, km (logarithmic above a decade;\n"
         "for neutron stars by default over their stable branch)",
         [](const std::string &v, Options &x) { return axisrange(v, x.radiusrange); }},
        // The picture's layout and the user's measurements.
        {"--panels", "LIST", "a list of mass-density, mass-radius and lambda-mass, each once",
         "the picture's panels in this order, parted by commas:\n"
         "mass-density, mass-radius, lambda-mass (default: all\n"
         "three for neutron stars by the converged solver, else the\n"
         "first two); one panel is a single-column figure",
         [](const std::string &v, Options &x) {
             // A scratch list: the options keep the text as typed, and the parse is made here so
             // that a bad list is refused as a usage error. Whoever needs the panels themselves
             // has to parse x.panels again.
             std::vector<Panel> list;
             x.panels = v;
             return panellist(v, list);
         }},
        {"--size", "W,H", "W,H above 0: inches for .pdf and .eps, pixels for .svg and .png",
         "the picture's size: inches for .pdf and .eps, pixels for\n"
         ".svg and .png (default: 3.4,3.0 inches for one panel,\n"
         "7.0,3.0 for more, at 96 pixels to the inch for .svg, 300\n"
         "for .png)",
         [](const std::string &v, Options &x) { return figuresize(v, x.width, x.height); }},
        {"--font", "NAME,SIZE",
         "NAME,SIZE: a font name without quotes, backslashes or commas, and its size in points "
         "above 0 and at most 100",
         "the picture's font and its size in points (default sans,8)",
         [](const std::string &v, Options &x) { return fontgiven(v, x.fontname, x.fontsize); }},
        {"--observations", "FILE", "a file name",
         "also draw the measurements of FILE, in the format of the\n"
         "shipped data/observations.txt (mass bands, mass-radius\n"
         "boxes or ellipses, tidal deformability at a mass)",
         [](const std::string &v, Options &x) { return !(x.observationfile = v).empty(); }},
        // The command answers --help before it parses the other words.
        {"--help", nullptr, nullptr, "this text",
         [](const std::string &, Options &) { return true; }},
    };
    // The static table lasts until the program ends, so callers may hold on to the reference and
    // to pointers to its entries.
    return table;
}

} // namespace sweep
