#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "sweep/sweep.h"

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

} // namespace

std::string parseoptions(const std::vector<std::string> &words, Options &o)
{
    static const Known known[] = {
        {"--code", "a condition code 0 to 17",
         [](const std::string &v, Options &x) { return wholenumber(v, 0, 17, x.code); }},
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
        // The names go into the gnuplot script's quoted strings, so a quote,
        // a backslash or a control character in them is refused.
        {"--plot", "a picture file name ending in .svg or .png, without quotes, backslashes "
                   "or control characters",
         [](const std::string &v, Options &x) {
             x.plot = v;
             bool plain = std::none_of(v.begin(), v.end(), [](char ch) {
                 return ch == '\'' || ch == '"' || ch == '\\' ||
                        std::iscntrl(static_cast<unsigned char>(ch));
             });
             return plain && (endswith(v, ".svg") || endswith(v, ".png"));
         }},
    };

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
            return "unknown option " + words[k] + " (tolveri sweep --help lists them)";
        if (!option->accepts) {
            if (inline_value)
                return word + " takes no value";
            option->take("", o);
            continue;
        }
        if (!inline_value) {
            if (k + 1 == words.size())
                return word + " needs a value: " + option->accepts;
            valuetext = words[++k];
        }
        if (!option->take(valuetext, o))
            return word + " accepts " + option->accepts + ", not '" + valuetext + "'";
        given.insert(word);
    }
    auto seen = [&given](const char *name) { return given.count(name) > 0; };

    if (!seen("--code"))
        return "--code is required: a condition code 0 to 17";
    if (!seen("--from"))
        return "--from is required: a central density in g/cm^3 above 0 and below 1.1e20";
    if (!seen("--to")) {
        if (seen("--models") && o.models != 1)
            return "--models above 1 needs --to: the highest central density";
        o.to = o.from;
    }
    if (o.from > o.to)
        return "--from must not be above --to";
    if (!seen("--set"))
        o.neutron = o.code >= 8;
    if (o.neutron && (seen("--z") || seen("--a")))
        return std::string(seen("--z") ? "--z" : "--a") +
               " is for white-dwarf sets (--set dwarf); a neutron set is iron, Z 26";
    if (seen("--alpha") && o.code != 15 && o.code != 16)
        return "--alpha is for the D-quark gases, codes 15 and 16";
    if (o.part > o.models)
        return "--part " + std::to_string(o.part) + "/" + std::to_string(o.parts) +
               " leaves no model of --models " + std::to_string(o.models);
    if (o.max && o.parts > 1)
        return "--max needs the whole sweep, not a --part";
    if (o.max && o.models < 3)
        return "--max needs --models of 3 or more";
    if (seen("--rotation") && converged(o))
        return "--rotation is for the prescribed integrators: the converged solver builds "
               "non-rotating stars (use --solver prescribed)";
    if (o.extrapolate && !prescribed(o))
        return "--extrapolate runs the prescribed integrators at two divisors: it needs "
               "--solver prescribed or both";
    if (o.extrapolate && o.divisor > 16383)
        return "--extrapolate runs twice the divisor too: it needs --divisor 16383 or less";
    return "";
}

const char *sweephelp()
{
    return "Usage: tolveri sweep --code N --from RHO [--to RHO] [options]\n"
           "Integrates a sequence of models of one condition code, their central\n"
           "densities spread evenly in the logarithm with both ends included, each\n"
           "exactly as a one-model set of the dialogue, and prints one row a model.\n"
           "\n"
           "  --code N          condition code 0 to 17 (required)\n"
           "  --from RHO        lowest central density, g/cm^3, above 0 and below 1.1e20\n"
           "  --to RHO          highest central density (left out: one model at --from)\n"
           "  --models N        number of models, 1 to 100000 (default 1)\n"
           "  --set KIND        dwarf or neutron (default: dwarf for codes 0-7, else neutron)\n"
           "  --z Z, --a A      nuclear charge and mass number of a dwarf set (default 6, 12)\n"
           "  --alpha X         D-quark mass in neutron masses, codes 15, 16 (default 0.3333)\n"
           "  --quarks          quark-model pressure limit above 1.44e16 g/cm^3\n"
           "  --rotation F      rotation rate, rev/s (default 0)\n"
           "  --steps N         step limit, 1 to 32767 (default 32767)\n"
           "  --divisor N       radial step divisor, 1 to 32767 (default 5)\n"
           "  --jobs N          worker processes (default: the number of processors)\n"
           "  --part K/N        only share K of N of the models; rows keep their numbers\n"
           "  --max             refine around the heaviest model to 1e-4 in log10 density\n"
           "  --solver S        prescribed (the program's integrators, the default),\n"
           "                    converged (the same laws integrated to a relative\n"
           "                    tolerance of 1e-10 under Newton or TOV, which holds\n"
           "                    masses and radii within 1e-8, no rotation), or\n"
           "                    both side by side\n"
           "  --extrapolate     also run the prescribed integrators at twice the divisor\n"
           "                    and show 2 M(2d) - M(d) and 2 R(2d) - R(d), the limit of\n"
           "                    their own equations, with |M(2d) - M(d)| as its error\n"
           "  --csv FILE        every stored result of every model as CSV\n"
           "  --plot FILE       mass-density and mass-radius picture, .svg or .png, drawn\n"
           "                    by gnuplot from FILE's .dat and .gp written beside it\n"
           "  --help            this text\n"
           "\n"
           "Exit status: 0 done, 1 a file or the picture could not be made, 2 usage error.\n";
}

} // namespace sweep
