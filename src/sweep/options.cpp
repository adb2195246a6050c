#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "conditioncodes.h"
#include "state/files.h"
#include "sweep/extrapolation.h"
#include "sweep/options.h"
#include "sweep/outputs.h"

namespace sweep {

namespace {

// The entry dialogue refuses central densities from here up.
constexpr double entrylimit = 1.1e20;

bool wholenumber(const std::string &text, long lo, long hi, int &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool realnumber(const std::string &text, double &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool density(const std::string &text, double &out)
{
    return realnumber(text, out) && out > 0 && out < entrylimit;
}

bool share(const std::string &text, int &part, int &parts)
{
    std::size_t slash = text.find('/');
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
    Range r;
    r.given = true;
    if (!realnumber(text.substr(0, colon), r.lo) || !realnumber(text.substr(colon + 1), r.hi) ||
        !(r.lo >= 0 && r.lo < r.hi))
        return false;
    out = r;
    return true;
}

bool endswith(const std::string &s, const std::string &tail)
{
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// One option: its name, what its value may be (for the usage line), and
// how a value is taken; options without a value take "".
struct Known {
    const char *name;
    const char *accepts; // nullptr: the option takes no value
    bool (*take)(const std::string &, Options &);
};

// The rules of the options that shape the profiles and the picture.
template <class Seen> std::string picturerules(const Options &o, Seen seen)
{
    if (!o.profile.empty() && !converged(o.solver))
        return "--profile writes the converged solver's profiles: it needs --solver converged "
               "or both";
    for (const char *name : {"--no-observations", "--mass-range", "--radius-range"})
        if (seen(name) && o.plot.empty())
            return std::string(name) + " is for the picture: it needs --plot";
    return "";
}

} // namespace

std::string parseoptions(const std::vector<std::string> &words, Options &o)
{
    static const Known known[] = {
        {"--code", "a condition code 0 to 17",
         [](const std::string &v, Options &x) { return wholenumber(v, codes::first, codes::last, x.code); }},
        {"--eos", "a law: polytrope:K=..,gamma=.., piecewise:logp1=..,gamma1=..,gamma2=..,"
                  "gamma3=.., a named law such as sly, a table's file or a CompOSE directory",
         [](const std::string &v, Options &x) { return !(x.eos = v).empty(); }},
        {"--crust", "sly",
         [](const std::string &v, Options &x) { return x.crust = v == "sly"; }},
        {"--from", "a central density in g/cm^3 above 0 and below 1.1e20",
         [](const std::string &v, Options &x) { return density(v, x.from); }},
        {"--to", "a central density in g/cm^3 above 0 and below 1.1e20",
         [](const std::string &v, Options &x) { return density(v, x.to); }},
        {"--models", "a number of models 1 to 100000",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 100000, x.models); }},
        {"--set", "dwarf or neutron",
         [](const std::string &v, Options &x) {
             x.neutron = v == "neutron";
             return v == "dwarf" || v == "neutron";
         }},
        {"--z", "a nuclear charge 1 to 100",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 100, x.z); }},
        {"--a", "a nuclear mass number above 0",
         [](const std::string &v, Options &x) { return realnumber(v, x.a) && x.a > 0; }},
        {"--alpha", "a D-quark mass in neutron masses above 0",
         [](const std::string &v, Options &x) { return realnumber(v, x.alpha) && x.alpha > 0; }},
        {"--quarks", nullptr,
         [](const std::string &, Options &x) {
             x.quarks = 1;
             return true;
         }},
        {"--rotation", "a rotation rate in rev/s of 0 or more",
         [](const std::string &v, Options &x) {
             return realnumber(v, x.rotation) && x.rotation >= 0;
         }},
        {"--steps", "a step limit 1 to 32767",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 32767, x.steps); }},
        {"--divisor", "a step divisor 1 to 32767",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 32767, x.divisor); }},
        {"--jobs", "a number of worker processes 1 to 1024",
         [](const std::string &v, Options &x) { return wholenumber(v, 1, 1024, x.jobs); }},
        {"--part", "K/N: share K of N, 1 <= K <= N <= 100000",
         [](const std::string &v, Options &x) { return share(v, x.part, x.parts); }},
        {"--max", nullptr, [](const std::string &, Options &x) { return x.max = true; }},
        {"--solver", "prescribed, converged or both",
         [](const std::string &v, Options &x) {
             const struct {
                 const char *name;
                 Solver solver;
             } solvers[] = {{"prescribed", Solver::prescribed},
                            {"converged", Solver::converged},
                            {"both", Solver::both}};
             for (const auto &s : solvers)
                 if (v == s.name) {
                     x.solver = s.solver;
                     return true;
                 }
             return false;
         }},
        {"--extrapolate", nullptr,
         [](const std::string &, Options &x) { return x.extrapolate = true; }},
        {"--csv", "a file name",
         [](const std::string &v, Options &x) { return !(x.csv = v).empty(); }},
        // The names go into the quoted strings of the script kept beside
        // the picture, so a quote, a backslash or a control character in
        // them is refused; and gnuplot, run on that script by hand, takes a
        // name beginning with < or | for a command, with $ for a datablock
        // and with - for one of its options.
        {"--plot", "a picture file name ending in .svg or .png, not beginning with <, |, $ or -, "
                   "without quotes, backslashes or control characters",
         [](const std::string &v, Options &x) {
             x.plot = v;
             bool plain = std::none_of(v.begin(), v.end(), [](char ch) {
                 return ch == '\'' || ch == '"' || ch == '\\' ||
                        std::iscntrl(static_cast<unsigned char>(ch));
             });
             std::string base = pathbase(v);
             return plain && std::string("<|$-").find(base[0]) == std::string::npos &&
                    (endswith(v, ".svg") || endswith(v, ".png"));
         }},
        {"--plot-timeout", "a number of seconds above 0 and at most 86400",
         [](const std::string &v, Options &x) {
             return realnumber(v, x.plottimeout) && x.plottimeout > 0 && x.plottimeout <= 86400;
         }},
        {"--resume", nullptr, [](const std::string &, Options &x) { return x.resume = true; }},
        {"--wait", nullptr, [](const std::string &, Options &x) { return x.wait = true; }},
        {"--profile", "a directory name",
         [](const std::string &v, Options &x) { return !(x.profile = v).empty(); }},
        {"--no-observations", nullptr,
         [](const std::string &, Options &x) { return !(x.observations = false); }},
        {"--mass-range", "LO:HI in solar masses, 0 <= LO < HI",
         [](const std::string &v, Options &x) { return axisrange(v, x.massrange); }},
        {"--radius-range", "LO:HI in km, 0 <= LO < HI",
         [](const std::string &v, Options &x) { return axisrange(v, x.radiusrange); }},
    };

    o.words = words;
    // The options given with a good value, for the rules between them.
    std::set<std::string> given;
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::string word = words[k], valuetext;
        bool inline_value = false;
        std::size_t eq = word.find('=');
        if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
            valuetext = word.substr(eq + 1);
            word = word.substr(0, eq);
            inline_value = true;
        }
        const Known *option = nullptr;
        for (const Known &candidate : known)
            if (word == candidate.name)
                option = &candidate;
        if (!option)
            return "unknown option " + shortened(words[k]) + " (tolveri sweep --help lists them)";
        if (!option->accepts) {
            if (inline_value)
                return word + " takes no value";
            option->take("", o);
            given.insert(word);
            continue;
        }
        if (!inline_value) {
            if (k + 1 == words.size())
                return word + " needs a value: " + option->accepts;
            valuetext = words[++k];
        }
        if (!option->take(valuetext, o))
            return word + " accepts " + option->accepts + ", not '" + shortened(valuetext) + "'";
        given.insert(word);
    }
    auto seen = [&given](const char *name) { return given.count(name) > 0; };

    if (seen("--eos")) {
        // An --eos law is today's physics, solved by the converged solver
        // alone: the condition codes' chemistry and the prescribed
        // integrators' settings have nothing to act on.
        for (const char *name : {"--code", "--set", "--z", "--a", "--alpha", "--quarks",
                                 "--rotation", "--steps", "--divisor", "--extrapolate"})
            if (seen(name))
                return std::string(name) + " cannot go with --eos: an --eos sweep solves its "
                                           "law by the converged solver (TOV) alone";
        if (o.solver != Solver::converged && seen("--solver"))
            return std::string("--solver ") +
                   (o.solver == Solver::prescribed ? "prescribed" : "both") +
                   " cannot go with --eos: an --eos sweep solves its law by the converged "
                   "solver (TOV) alone";
        o.solver = Solver::converged;
    } else if (seen("--crust")) {
        return "--crust sly goes under an --eos table";
    } else if (!seen("--code")) {
        return "--code is required: a condition code 0 to 17 (or --eos and a law)";
    }
    if (!seen("--from"))
        return "--from is required: a central density in g/cm^3 above 0 and below 1.1e20";
    if (!seen("--to")) {
        if (seen("--models") && o.models != 1)
            return "--models above 1 needs --to: the highest central density";
        o.to = o.from;
    } else if (!seen("--models")) {
        o.models = 50;
    }
    if (o.from > o.to)
        return "--from must not be above --to";
    if (!seen("--set"))
        o.neutron = codes::exists(o.code) && codes::of(o.code).neutronset;
    if (o.neutron && (seen("--z") || seen("--a")))
        return std::string(seen("--z") ? "--z" : "--a") +
               " is for white-dwarf sets (--set dwarf); a neutron set is iron, Z 26";
    if (seen("--alpha") && !codes::takesalpha(o.code))
        return "--alpha is for the D-quark gases, codes 15 and 16";
    if (o.max && o.parts > 1)
        return "--max needs the whole sweep, not a --part";
    if (o.max && o.models < 3)
        return "--max needs --models of 3 or more";
    if (seen("--rotation") && converged(o.solver))
        return "--rotation is for the prescribed integrators: the converged solver builds "
               "non-rotating stars (use --solver prescribed)";
    if (o.extrapolate && !prescribed(o.solver))
        return "--extrapolate runs the prescribed integrators at two divisors: it needs "
               "--solver prescribed or both";
    if (o.extrapolate && o.divisor > mostextrapolated)
        return "--extrapolate runs four times the divisor too: it needs --divisor " +
               std::to_string(mostextrapolated) + " or less";
    if (o.resume && partialname(o).empty())
        return "--resume takes the rows kept beside the CSV file or the picture: it needs --csv "
               "or --plot";
    std::string picture = picturerules(o, seen);
    if (!picture.empty())
        return picture;
    return checkoutputs(o);
}

bool prescribed(Solver s) { return s != Solver::converged; }

bool converged(Solver s) { return s != Solver::prescribed; }

const char *sweephelp()
{
    return "Usage: tolveri sweep --code N --from RHO [--to RHO] [options]\n"
           "       tolveri sweep --eos LAW --from RHO [--to RHO] [--crust sly] [options]\n"
           "Integrates a sequence of models of one condition code, their central\n"
           "densities spread evenly in the logarithm with both ends included, each\n"
           "exactly as a one-model set of the dialogue, and prints one row a model.\n"
           "With --eos, the models of a law of today's papers instead, by the\n"
           "converged solver (TOV) with today's constants.\n"
           "\n"
           "  --code N          condition code 0 to 17 (this or --eos is required)\n"
           "  --eos LAW         polytrope:K=K,gamma=G (K in units where G = c = Msun = 1),\n"
           "                    piecewise:logp1=X,gamma1=G1,gamma2=G2,gamma3=G3 (the core\n"
           "                    on the SLy crust fit), a named law: sly apr4 mpa1 h4 ms1\n"
           "                    eng wff1 fps alf2 gnh3, a table's file (a first line as\n"
           "                    nb[1/fm3] e[MeV/fm3] p[MeV/fm3]) or a CompOSE directory\n"
           "                    (eos.thermo and eos.nb); --from and --to are rest-mass\n"
           "                    densities within a table's rows\n"
           "  --crust sly       the SLy crust fit under an --eos table, below its first row\n"
           "  --from RHO        lowest central density, g/cm^3, above 0 and below 1.1e20\n"
           "  --to RHO          highest central density (left out: one model at --from)\n"
           "  --models N        number of models, 1 to 100000 (default 50 with --to, else 1)\n"
           "  --set KIND        dwarf or neutron (default: dwarf for codes 0-7, else neutron)\n"
           "  --z Z, --a A      nuclear charge and mass number of a dwarf set (default 6, 12)\n"
           "  --alpha X         D-quark mass in neutron masses, codes 15, 16 (default 0.3333)\n"
           "  --quarks          quark-model pressure limit above 1.44e16 g/cm^3\n"
           "  --rotation F      rotation rate, rev/s (default 0)\n"
           "  --steps N         step limit, 1 to 32767 (default 32767)\n"
           "  --divisor N       radial step divisor, 1 to 32767 (default 5)\n"
           "  --jobs N          worker processes (default: the number of processors)\n"
           "  --part K/N        only share K of N of the models; rows keep their numbers\n"
           "                    (a share without a model writes the header alone)\n"
           "  --max             every interior maximum of the mass, refined to 1e-4 in log10\n"
           "                    density, heaviest first, with the stability of the branches\n"
           "                    either side (converged); one at a change of the shell width,\n"
           "                    of the fixed step's error or at a joint of the law is named so\n"
           "  --solver S        prescribed (the program's integrators, the default: they\n"
           "                    reproduce its historic numbers, an upper-bound mass of their\n"
           "                    own equations), converged (the masses and radii of the laws\n"
           "                    under Newton or TOV, to a relative tolerance of 1e-10,\n"
           "                    which holds masses and radii within 1e-8; no rotation),\n"
           "                    or both side by side\n"
           "  --extrapolate     also run the prescribed integrators at 2 and 4 times the\n"
           "                    divisor and show 2 M(4d) - M(2d) and 2 R(4d) - R(2d), the\n"
           "                    limit of their own equations, with the difference from\n"
           "                    2 M(2d) - M(d) as its error (for R at least a shell);\n"
           "                    outside the asymptotic range the largest difference\n"
           "  --csv FILE        every stored result of every model as CSV\n"
           "  --profile DIR     the converged solver's star at every step, one CSV file a\n"
           "                    model in DIR (model-0000.csv, ...); needs a converged solver\n"
           "  --plot FILE       mass-density and mass-radius picture, .svg or .png, drawn\n"
           "                    by gnuplot; FILE.dat and FILE.gp beside it draw it again;\n"
           "                    for neutron stars by the converged solver also tidal\n"
           "                    deformability against mass; the measured stars marked\n"
           "  --plot-timeout S  seconds gnuplot may take for the picture (default 60)\n"
           "  --resume          take the rows an interrupted sweep kept in FILE.partial\n"
           "                    beside the CSV file (else the picture); compute the rest\n"
           "  --wait            wait for another sweep writing the same files, not stop\n"
           "  --no-observations the picture without the measured stars\n"
           "  --mass-range LO:HI     the picture's mass axes, solar masses\n"
           "  --radius-range LO:HI   its radius axis, km (logarithmic above a decade)\n"
           "  --help            this text\n"
           "\n"
           "Rows are kept in FILE.partial as they finish; on SIGINT, SIGTERM or SIGHUP the\n"
           "sweep stops, keeps that file and names the command that resumes it.\n"
           "\n"
           "Exit status: 0 done, 1 a file or the picture could not be made or a worker\n"
           "failed, 2 usage error, 128 + the signal that interrupted it.\n";
}

} // namespace sweep
