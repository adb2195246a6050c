#include "sweep/plan.h"

#include <unistd.h>

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "conditioncodes.h"
#include "laws/load.h"
#include "laws/words.h"
#include "sequence/shape.h"
#include "sweep/lawlist.h"
#include "sweep/soundrange.h"
#include "sweep/tableerror.h"
#include "state/crc32.h"
#include "state/files.h"

namespace sweep {

namespace {

// The densities of models even in log10 of the central pressure. Each is
// the law's density at its pressure on the denser side, so a pressure at a
// transition gives the star whose centre holds the denser phase.
std::vector<double> pressuregrid(const laws::Law &law, const Grid &g)
{
    double lo = std::log10(law.pressure(g.from));
    double hi = std::log10(law.pressure(g.to));
    std::vector<double> out;
    for (int k = 0; k < g.models; ++k) {
        double p = g.models == 1 ? law.pressure(g.from)
                                 : std::pow(10.0, lo + (hi - lo) * k / (g.models - 1));
        out.push_back(law.at(p, laws::Side::denser).density);
    }
    return out;
}

// The law `eos` of an --eos sweep, and the densities of its models by
// pressure where --grid asks so; --from and --to must lie within its
// densities. What is wrong, a law that cannot be loaded after `lead`, or
// empty.
std::string takelaw(const Options &o, const std::string &eos, const char *lead, Plan &plan)
{
    laws::Loaded loaded = laws::loadlaw(eos, o.crust);
    if (!loaded.law)
        return lead + loaded.error;
    plan.warnings = loaded.warnings;
    laws::Densities range = loaded.law->densities();
    for (auto [name, value] : {std::pair{"--from", o.from}, std::pair{"--to", o.to}})
        if (value < range.lo || value > range.hi)
            return fmt::format("{} {} lies outside the densities of {}, {} to {} g/cm^3", name,
                               laws::shown(value), loaded.name, laws::shown(range.lo),
                               laws::shown(range.hi));
    plan.law = loaded.law;
    plan.lawname = loaded.name;
    plan.given = eos;
    if (o.tableerror && loaded.halves.empty())
        return "--table-error estimates the interpolation of a table; " + loaded.name +
               " is a law in closed form";
    if (o.tableerror)
        plan.halves = loaded.halves;
    else if (std::string note = coarsenote(loaded, o, eos); !note.empty())
        plan.warnings.push_back(note);
    plan.join = loaded.join;
    for (const std::string &file : loaded.files) {
        std::string text, why = readbounded(file.c_str(), std::size_t(-1) / 2, text);
        if (!why.empty())
            return "--eos " + laws::excerpt(file) + " cannot be read again: " + why;
        plan.lawfiles.push_back({file, crc32(text)});
    }
    if (o.pressuregrid)
        plan.grid.densities = pressuregrid(*plan.law, plan.grid);
    return "";
}

// The plan of the options without its law.
void baseplan(const Options &o, Plan &plan)
{
    plan.code.code = o.code;
    plan.given = fmt::format("code {}", o.code);
    // A neutron set is iron, Z 26 and A 56, as the entry leaves it.
    plan.code.z = o.neutron ? 26 : o.z;
    plan.code.a = o.neutron ? 56.0 : o.a;
    plan.code.alpha = o.alpha;
    plan.code.quarks = o.quarks == 1;
    plan.code.neutronset = o.neutron;
    plan.settings = {o.solver,      o.rotation,    o.steps,      o.divisor,   o.extrapolate,
                     o.observables, !o.newtonian, o.tableerror, o.modes};
    plan.grid = {o.from, o.to, o.models, o.part, o.parts, {}};
    plan.profile = o.profile;
    plan.jobs = o.jobs;
    if (plan.jobs == 0) {
        long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        plan.jobs = cpus > 0 ? static_cast<int>(cpus) : 1;
    }
}

} // namespace

std::string makeplan(const Options &o, Plan &plan)
{
    baseplan(o, plan);
    if (!o.eos.empty())
        return takelaw(o, o.eos.front(), "--eos ", plan);
    if (o.pressuregrid)
        return "--grid pressure spreads the models in an --eos law's pressure; a condition code "
               "takes --grid density";
    if (std::string unsound = outsidesoundrange(plan.code, o.from, o.to); !unsound.empty())
        plan.warnings.push_back(unsound);
    return "";
}

std::string makeplans(const Options &o, std::vector<Plan> &plans,
                      std::vector<std::string> &refused)
{
    std::vector<LawLine> lines;
    std::string error = lawlines(o, lines);
    if (!error.empty())
        return error;
    Plan base;
    baseplan(o, base);
    std::vector<std::string> bad;
    for (const LawLine &line : lines) {
        Plan plan = base;
        plan.label = line.label;
        plan.place = line.place;
        std::string why = line.error.empty() ? takelaw(o, line.eos, "", plan) : line.error;
        if (why.empty())
            plans.push_back(std::move(plan));
        else
            bad.push_back(line.where + (o.eoslist.empty() ? " " : ": ") + why);
    }
    if (!bad.empty() && !o.skipbadlaws)
        return bad.front() +
               (bad.size() > 1 ? fmt::format("; {} bad laws in all", bad.size()) : "") +
               " (--skip-bad-laws runs the good ones)";
    if (plans.empty())
        return "no law of the run is good: " + bad.front();
    refused = bad;
    return "";
}

std::string title(const Plan &p)
{
    if (p.law)
        return "equation of state " + p.lawname + (tov(p) ? "" : ", Newtonian gravity");
    // The electron-gas codes fix two nucleon masses per electron; only the
    // screening of the screened codes takes the set's Z and A, which for a
    // neutron set are iron's.
    const laws::Condition &c = p.code;
    std::string chemistry = codes::screened(c.code) ? fmt::format(" Z {} A {}", c.z, c.a) : "";
    return fmt::format("condition code {}, {} set{}", c.code,
                       c.neutronset ? "neutron" : "white-dwarf", chemistry);
}

std::vector<Model> models(const Grid &g)
{
    std::vector<double> densities =
        g.densities.empty() ? sequence::logspaced(g.from, g.to, g.models) : g.densities;
    std::vector<Model> out;
    out.reserve(static_cast<std::size_t>(g.models / g.parts + 1));
    for (int k = 0; k < g.models; ++k)
        if (k % g.parts == g.part - 1)
            out.push_back({k, densities[static_cast<std::size_t>(k)]});
    return out;
}

bool prescribed(const Plan &p) { return prescribed(p.settings.solver); }

bool converged(const Plan &p) { return converged(p.settings.solver); }

bool tov(const Plan &p)
{
    return p.law ? p.settings.relativistic : codes::relativistic(p.code.code);
}

} // namespace sweep
