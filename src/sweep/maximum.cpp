#include <cmath>

#include "sweep/sweep.h"

namespace sweep {

namespace {

// Each refinement spreads this many steps over the two steps around the
// heaviest model, so the density step shrinks tenfold a round.
constexpr int finesteps = 20;
constexpr double finest = 1e-4; // log10 density step at which the search ends

// A row's mass by the given solver, and whether that solver reached the
// surface without flying apart: a model cut short has a truncated mass.
bool finished(const Row &r, Solver solver)
{
    if (solver == Solver::converged)
        return r.converged.surface;
    return r.ending == Ending::surface && r.result.flyapart == 0;
}

double mass(const Row &r, Solver solver)
{
    return solver == Solver::converged ? r.converged.mass : r.result.massratio;
}

// The heaviest finished row, -1 when there is none.
long heaviest(const std::vector<Row> &rows, Solver solver)
{
    long best = -1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row &r = rows[k];
        if (!finished(r, solver))
            continue;
        if (best < 0 || mass(r, solver) > mass(rows[static_cast<std::size_t>(best)], solver))
            best = static_cast<long>(k);
    }
    return best;
}

double logstep(double from, double to, int models)
{
    return (std::log10(to) - std::log10(from)) / (models - 1);
}

} // namespace

Maximum findmaximum(const Options &o, const std::vector<Row> &rows, Solver solver)
{
    Maximum found;
    long k = heaviest(rows, solver);
    if (k < 0)
        return found;
    found.found = true;
    found.best = rows[static_cast<std::size_t>(k)];
    std::size_t last = rows.size() - 1;
    if (k == 0 || static_cast<std::size_t>(k) == last)
        return found;
    found.interior = true;

    std::vector<Row> around = rows;
    double step = logstep(o.from, o.to, o.models);
    while (step >= finest) {
        std::size_t at = static_cast<std::size_t>(k);
        Options fine = o;
        fine.from = around[at == 0 ? 0 : at - 1].density;
        fine.to = around[at + 1 < around.size() ? at + 1 : at].density;
        fine.models = finesteps + 1;
        fine.part = fine.parts = 1;
        // The refinement runs only the solver whose maximum it seeks.
        fine.solver = solver == Solver::converged ? Solver::converged : Solver::prescribed;
        fine.extrapolate = false;
        // The profiles are the sweep's own models, not the refinement's.
        fine.profile.clear();
        around = runrows(fine, grid(fine));
        step = logstep(fine.from, fine.to, fine.models);
        k = heaviest(around, solver);
        if (k < 0)
            break;
        const Row &r = around[static_cast<std::size_t>(k)];
        if (mass(r, solver) > mass(found.best, solver))
            found.best = r;
    }
    return found;
}

} // namespace sweep
