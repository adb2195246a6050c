#include <algorithm>
#include <cmath>
#include <optional>

#include "constants.h"
#include "laws/codes.h"
#include "sequence/shape.h"
#include "sweep/extrapolation.h"
#include "sweep/marks.h"
#include "sweep/maxima.h"
#include "sweep/model.h"
#include "sweep/run.h"

namespace sweep {

namespace {

// Each refinement spreads this many steps over the two steps around a
// maximum, so the density step shrinks tenfold a round.
constexpr int finesteps = 20;
constexpr double finest = 1e-4; // log10 density step at which the search ends

// Whether the solver reached the row's surface without flying apart: a
// model cut short has a truncated mass.
bool finished(const Row &r, Solver solver)
{
    if (solver == Solver::converged)
        return r.converged.surface;
    return r.ending == Ending::surface && r.result.flyapart == 0;
}

// The heaviest finished row, -1 when there is none.
long heaviest(const std::vector<Row> &rows, Solver solver)
{
    long best = -1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row &r = rows[k];
        if (!finished(r, solver))
            continue;
        if (best < 0 || massof(r, solver) > massof(rows[static_cast<std::size_t>(best)], solver))
            best = static_cast<long>(k);
    }
    return best;
}

double logstep(double from, double to, int models)
{
    return (std::log10(to) - std::log10(from)) / (models - 1);
}

// Whether the pressure of `law` or its slope d ln P / d ln rho jumps at
// the density `e`: where the law changes its form without being smooth.
bool breaksat(const laws::Law &law, double e)
{
    const double d = 1e-6;
    auto lnp = [&law](double ro) { return std::log(std::fabs(law.pressure(ro))); };
    double below = lnp(e * (1 - d)), above = lnp(e * (1 + d));
    double slopebelow = (below - lnp(e * (1 - 2 * d))) / d;
    double slopeabove = (lnp(e * (1 + 2 * d)) - above) / d;
    return std::fabs(above - below) > 1e-4 || std::fabs(slopeabove - slopebelow) > 1e-3;
}

// The central densities of the stars whose centre sits on a joint of
// `law` where it breaks: the densities either side of every joint the law
// reports, the denser first. A first-order transition holds both phases'
// densities at one pressure, and the mass of a sequence that it ends
// peaks at the lighter one.
std::vector<double> joints(const laws::Law &law)
{
    std::vector<double> out;
    for (const laws::Joint &j : laws::jointsof(law))
        for (double e : {j.denser, j.lighter})
            if (breaksat(law, e) && std::find(out.begin(), out.end(), e) == out.end())
                out.push_back(e);
    return out;
}

// The joints of the plan's law; a code's law is the one of the sweep's
// densest star, which meets every joint of the sweep.
std::vector<double> joints(const Plan &p)
{
    return p.law ? joints(*p.law) : joints(laws::lawof(codemodel(p, p.grid.to)));
}

// Refines the maximum at rows[k] within the steps around it; returns the
// heaviest model found, and in `below` and `above` its neighbours of the
// finest round, across which a break of the integration or of the law
// would lie.
Row refine(const Plan &p, const std::vector<Row> &rows, std::size_t k, Solver solver,
           Row &below, Row &above)
{
    Row best = rows[k];
    below = rows[k - 1];
    above = rows[k + 1];
    std::vector<Row> around = rows;
    std::size_t at = k;
    double step = logstep(p.grid.from, p.grid.to, p.grid.models);
    while (step >= finest) {
        Plan fine = p;
        fine.grid = {around[at == 0 ? 0 : at - 1].density,
                     around[at + 1 < around.size() ? at + 1 : at].density, finesteps + 1, 1, 1, {}};
        // The refinement runs only the solver whose maximum it seeks.
        fine.settings.solver = solver == Solver::converged ? Solver::converged : Solver::prescribed;
        fine.settings.extrapolate = false;
        fine.settings.tableerror = false;
        // The branches either side are told by the sweep's own stars.
        fine.settings.modes = false;
        // The profiles are the sweep's own models, not the refinement's.
        fine.profile.clear();
        around = runrows(fine, models(fine.grid));
        step = logstep(fine.grid.from, fine.grid.to, fine.grid.models);
        long top = heaviest(around, solver);
        if (top < 0)
            break;
        at = static_cast<std::size_t>(top);
        if (massof(around[at], solver) > massof(best, solver)) {
            best = around[at];
            below = around[at == 0 ? 0 : at - 1];
            above = around[at + 1 < around.size() ? at + 1 : at];
        }
    }
    // Every central density in a transition's gap is one star, whose centre
    // sits at the transition on its lighter side: the maximum is that star.
    if (p.law)
        if (std::optional<laws::Joint> gap = laws::gapholding(*p.law, best.density))
            best.density = gap->lighter;
    return best;
}

// Whether a maximum of the prescribed mass at `density` is one of their own
// equations, or only of their fixed step's error, which grows as a star
// shrinks within a band of one shell width: the masses at the divisor and
// at two and four times it, taken to zero step a fifth of a decade either
// side, must still fall away from it.
bool stepmaximum(const Plan &p, double density)
{
    const double side = std::pow(10.0, 0.2);
    Plan run = p;
    run.settings.solver = Solver::prescribed;
    run.settings.extrapolate = true;
    run.grid = {density / side, density * side, 3, 1, 1, {}};
    std::vector<Row> three = runrows(run, models(run.grid));
    double limit[3];
    for (int k = 0; k < 3; ++k) {
        Extrapolation e = extrapolation(three[static_cast<std::size_t>(k)]);
        if (!e.valid)
            return false;
        limit[k] = e.mass;
    }
    return !(limit[1] > limit[0] && limit[1] > limit[2]);
}

} // namespace

Maxima findmaxima(const Plan &p, const std::vector<Row> &rows, Solver solver)
{
    Maxima found;
    long top = heaviest(rows, solver);
    if (top < 0)
        return found;
    found.found = true;
    found.heaviest = rows[static_cast<std::size_t>(top)];
    found.end = top == 0 ? -1 : static_cast<std::size_t>(top) + 1 == rows.size() ? 1 : 0;

    // The sequence of the stars that reached their surface, in rising
    // central density, and the stability of the sweep's converged stars.
    std::vector<std::size_t> star;
    std::vector<double> masses;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (finished(rows[k], solver)) {
            star.push_back(k);
            masses.push_back(massof(rows[k], solver));
        }
    sequence::Stability stable = stableflags(rows);
    auto stability = [&stable](std::size_t k) {
        return stable[k] ? Stability::stable : Stability::unstable;
    };
    std::vector<double> breaks = joints(p);

    for (std::size_t i = 1; i + 1 < star.size(); ++i) {
        // A local maximum of the sequence; on a flat top, its first star.
        if (!(masses[i] > masses[i - 1] && masses[i] >= masses[i + 1]))
            continue;
        Maximum max;
        Row below, above;
        std::vector<Row> neighbours = {rows[star[i - 1]], rows[star[i]], rows[star[i + 1]]};
        max.best = refine(p, neighbours, 1, solver, below, above);
        // The turning-point rule puts the heaviest sample on the branch
        // below; by the modes the turning point may lie on either side of
        // it, so the sample before it stands for the branch below.
        // A model in a transition's gap repeats the star at the transition's
        // pressure: the branches are told by the stars outside the gap.
        if (solver == Solver::converged) {
            std::size_t lo = moded(rows[star[i]]) ? i - 1 : i, hi = i + 1;
            while (lo > 0 && rows[star[lo]].ingap)
                --lo;
            while (hi + 1 < star.size() && rows[star[hi]].ingap)
                ++hi;
            max.below = stability(star[lo]);
            max.above = stability(star[hi]);
        }
        // The prescribed shell width is the same over a band of densities;
        // where it steps down the mass steps up.
        if (solver != Solver::converged && below.result.drx != above.result.drx) {
            max.at = Break::band;
            max.widthbelow = below.result.drx;
            max.widthabove = above.result.drx;
        }
        if (solver != Solver::converged && max.at == Break::none &&
            p.settings.divisor <= mostextrapolated && stepmaximum(p, max.best.density))
            max.at = Break::step;
        for (double e : breaks)
            if (max.at == Break::none && e >= below.density && e <= above.density) {
                max.at = Break::joint;
                max.joint = e;
            }
        max.concentration = sequence::concentration(max.best.density, massof(max.best, solver),
                                                    radiusof(max.best, solver), msolar);
        found.all.push_back(max);
    }
    std::sort(found.all.begin(), found.all.end(), [solver](const Maximum &a, const Maximum &b) {
        return massof(a.best, solver) > massof(b.best, solver);
    });
    return found;
}

double massof(const Row &r, Solver solver)
{
    return solver == Solver::converged ? r.converged.mass : r.result.massratio;
}

double radiusof(const Row &r, Solver solver)
{
    return solver == Solver::converged ? r.converged.radius : kilometres(r.result.radiusratio);
}

} // namespace sweep
