/*
 * Turns the words of the command line into one Options record and refuses combinations that cannot
 * work together. A first pass looks each word up in the option table, whose entry writes the value
 * into the record; then the rules between options run one after another, and the first one broken
 * gives the message. The rules ask both the record and the set of options actually given, since a
 * default looks the same as a given value. Some steps between the rules fill in values that later
 * rules read, so their order matters.
 */
#include "sweep/options.h"

#include <set>
#include <string>

#include "conditioncodes.h"
#include "sweep/extrapolation.h"
#include "sweep/optiontable.h"
#include "sweep/outputs.h"

namespace sweep {

namespace {

// The rules of the options that shape the profiles and the picture.
template <class Seen> std::string picturerules(const Options &o, Seen seen)
{
    if (!o.profile.empty() && !converged(o.solver))
        return "--profile writes the converged solver's profiles: it needs --solver converged "
               "or both";
    // These options have no effect without a picture, so the first of them given without --plot is
    // named in the message.
    for (const char *name : {"--no-observations", "--mass-range", "--radius-range", "--panels",
                             "--size", "--font", "--observations"})
        if (seen(name) && o.plot.empty())
            return std::string(name) + " is for the picture: it needs --plot";
    return "";
}

// The rules of the options that name the laws of the run, or of several.
template <class Seen> std::string laws(const Options &o, Seen seen)
{
    // A list counts as several laws even when it holds one, so --eos-list with a single law passes
    // here but is refused with --profile below.
    if (seen("--skip-bad-laws") && !severallaws(o))
        return "--skip-bad-laws is for several laws: --eos-list, or --eos given more than once";
    // Each law would write the same profile files.
    if (severallaws(o) && !o.profile.empty())
        return "--profile writes the profiles of one law: it cannot go with several laws";
    return "";
}

// The rules of the options that read the converged stars as a sequence
// along the whole sweep.
template <class Seen> std::string sequencerules(Options &o, Seen seen)
{
    for (const char *name : {"--at-mass", "--summary"}) {
        if (!seen(name))
            continue;
        if (!converged(o.solver))
            return std::string(name) +
                   " reads the converged solver's stars: it needs --solver converged or both";
        if (o.parts > 1)
            return std::string(name) + " needs the whole sweep, not a --part";
    }
    if (seen("--summary")) {
        if (o.models < 3)
            return "--summary lists the maxima of --max: it needs --models of 3 or more";
        // The summary needs the refinement around the heaviest model, so it switches --max on.
        // This is why the record is not const here, and the checks above have already settled the
        // models and parts that --max asks for.
        o.max = true;
    }
    return "";
}

} // namespace

// The record is filled as the words are read, so after an error it holds whatever was taken up to
// then and should not be used.
std::string parseoptions(const std::vector<std::string> &words, Options &o)
{
    o.words = words;
    // The options given with a good value, for the rules between them.
    std::set<std::string> given;
    // The options met so far, for those that may be given once.
    std::set<std::string> met;
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::string word = words[k], valuetext;
        bool inline_value = false;
        std::size_t eq = word.find('=');
        // Splits at the first '=' only, so "--csv=a=b.csv" gives --csv the value "a=b.csv".
        if (word.rfind("--", 0) == 0 && eq != std::string::npos) {
            valuetext = word.substr(eq + 1);
            word = word.substr(0, eq);
            inline_value = true;
        }
        const Option *option = nullptr;
        for (const Option &candidate : optiontable())
            if (word == candidate.name)
                option = &candidate;
        if (!option)
            return "unknown option " + shortened(words[k]) + " (tolveri sweep --help lists them)";
        // The name is recorded after the '=' part is cut off, so "--to=1e15 --to 1e16" counts as
        // given twice.
        if (!met.insert(word).second && !option->repeatable)
            return word + " is given twice; it may be given once";
        if (!option->argument) {
            if (inline_value)
                return word + " takes no value";
            option->take("", o);
            given.insert(word);
            continue;
        }
        if (!inline_value) {
            if (k + 1 == words.size())
                return word + " needs a value: " + option->accepts;
            // Takes the next word whatever it looks like and moves k past it: in "--csv --plot",
            // "--plot" becomes the value of --csv.
            valuetext = words[++k];
        }
        if (!option->take(valuetext, o))
            return word + " accepts " + option->accepts + ", not '" + shortened(valuetext) + "'";
        given.insert(word);
    }
    // Tells a given option from a default of the same value, as --models 1 from no --models.
    auto seen = [&given](const char *name) { return given.count(name) > 0; };

    if (seen("--eos") && seen("--eos-list"))
        return "--eos cannot go with --eos-list: put the law in the list";
    if (seen("--eos") || seen("--eos-list")) {
        // An --eos law is today's physics, solved by the converged solver
        // alone: the condition codes' chemistry and the prescribed
        // integrators' settings have nothing to act on.
        for (const char *name : {"--code", "--set", "--z", "--a", "--alpha", "--quarks",
                                 "--rotation", "--steps", "--divisor", "--extrapolate"})
            if (seen(name))
                return std::string(name) + " cannot go with --eos: an --eos sweep solves its "
                                           "law by the converged solver (TOV) alone";
        // The solver defaults to prescribed, so only one that was asked for is refused; --solver
        // converged passes.
        if (o.solver != Solver::converged && seen("--solver"))
            return std::string("--solver ") + solvername(o.solver) +
                   " cannot go with --eos: an --eos sweep solves its law by the converged "
                   "solver (TOV) alone";
        // Set before the rules further down that test o.solver, so that --profile, --at-mass or
        // --summary work with a law without --solver.
        o.solver = Solver::converged;
    } else if (seen("--crust")) {
        return "--crust sly goes under an --eos table";
    } else if (seen("--gravity")) {
        return "--gravity is for an --eos law: a condition code is built with its own gravity";
    } else if (seen("--table-error")) {
        return "--table-error is for an --eos table: it estimates the error of its interpolation";
    } else if (!seen("--code")) {
        return "--code is required: a condition code 0 to 17 (or --eos and a law)";
    }
    std::string several = laws(o, seen);
    if (!several.empty())
        return several;
    if (!seen("--from"))
        return "--from is required: a central density in g/cm^3 above 0 and below 1.1e20";
    // Without --to the sweep is one model at --from; --models 1 says the same and is accepted.
    if (!seen("--to")) {
        if (seen("--models") && o.models != 1)
            return "--models above 1 needs --to: the highest central density";
        o.to = o.from;
    } else if (!seen("--models")) {
        // A range without --models gets 50 models in place of the record's default of 1.
        o.models = 50;
    }
    if (o.from > o.to)
        return "--from must not be above --to";
    // With an --eos law no code can be given and o.code stays -1, so exists is asked before of.
    if (!seen("--set"))
        o.neutron = codes::exists(o.code) && codes::of(o.code).neutronset;
    if (o.neutron && (seen("--z") || seen("--a")))
        return std::string(seen("--z") ? "--z" : "--a") +
               " is for white-dwarf sets (--set dwarf); a neutron set is iron, Z 26";
    if (seen("--alpha") && !codes::takesalpha(o.code))
        return "--alpha is for the D-quark gases, codes 15 and 16";
    // Runs before the rules of --max because --summary may set o.max; a --summary with too few
    // models is then refused under its own name.
    std::string sequence = sequencerules(o, seen);
    if (!sequence.empty())
        return sequence;
    if (o.max && o.parts > 1)
        return "--max needs the whole sweep, not a --part";
    if (o.max && o.models < 3)
        return "--max needs --models of 3 or more";
    if (seen("--rotation") && converged(o.solver))
        return "--rotation is for the prescribed integrators: the converged solver builds "
               "non-rotating stars (use --solver prescribed)";
    if (!o.observables && !converged(o.solver))
        return "--no-observables leaves equations out of the converged solver: it needs "
               "--solver converged or both";
    if (o.extrapolate && !prescribed(o.solver))
        return "--extrapolate runs the prescribed integrators at two divisors: it needs "
               "--solver prescribed or both";
    // The largest run uses 4 * divisor, so the limit applies to the divisor as given: 5 leads to
    // runs at 5, 10 and 20.
    if (o.extrapolate && o.divisor > mostextrapolated)
        return "--extrapolate runs four times the divisor too: it needs --divisor " +
               std::to_string(mostextrapolated) + " or less";
    if (o.resume && partialname(o).empty())
        return "--resume takes the rows kept beside the CSV file or the picture: it needs --csv "
               "or --plot";
    std::string picture = picturerules(o, seen);
    if (!picture.empty())
        return picture;
    // Comes last, when the defaults are filled in and the other rules have passed; its message,
    // empty when there is none, is the result.
    return checkoutputs(o);
}

bool severallaws(const Options &o) { return o.eos.size() > 1 || !o.eoslist.empty(); }

// Tested by excluding the other solver, so that Solver::both makes this and converged true
// together.
bool prescribed(Solver s) { return s != Solver::converged; }

bool converged(Solver s) { return s != Solver::prescribed; }

const char *solvername(Solver s)
{
    switch (s) {
    case Solver::prescribed:
        return "prescribed";
    case Solver::converged:
        return "converged";
    case Solver::both:
        return "both";
    }
    return "";
}

} // namespace sweep
