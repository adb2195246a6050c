#include <cmath>

#include "sweep/sweep.h"

namespace sweep {

namespace {

// Each refinement spreads this many steps over the two steps around the
// heaviest model, so the density step shrinks tenfold a round.
constexpr int finesteps = 20;
constexpr double finest = 1e-4; // log10 density step at which the search ends

// The heaviest row whose integration reached its surface without flying
// apart: a model cut short has a truncated mass. -1 when there is none.
long heaviest(const std::vector<Row> &rows)
{
    long best = -1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row &r = rows[k];
        if (r.ending != Ending::surface || r.result.flyapart == 1)
            continue;
        if (best < 0 || r.result.massratio > rows[static_cast<std::size_t>(best)].result.massratio)
            best = static_cast<long>(k);
    }
    return best;
}

double logstep(double from, double to, int models)
{
    return (std::log10(to) - std::log10(from)) / (models - 1);
}

} // namespace

Maximum findmaximum(const Options &o, const std::vector<Row> &rows)
{
    Maximum found;
    long k = heaviest(rows);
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
        around = runrows(fine, grid(fine));
        step = logstep(fine.from, fine.to, fine.models);
        k = heaviest(around);
        if (k < 0)
            break;
        const Row &r = around[static_cast<std::size_t>(k)];
        if (r.result.massratio > found.best.result.massratio)
            found.best = r;
    }
    return found;
}

} // namespace sweep
