#include "sequence/searches.h"

namespace sequence {

namespace {

constexpr double closeness = 1e-10; // relative width in density at which the bisection ends

// A centre whose sound speed exceeds c; a model without a surface tells
// nothing of its centre and counts as causal.
bool acausal(const ConvergedResult &r)
{
    return r.surface && r.centralsoundspeed > 1.0;
}

} // namespace

std::optional<CausalLimit> causalalong(const Model &model, const std::vector<double> &densities,
                                       const std::vector<ConvergedResult> &stars)
{
    std::vector<std::size_t> place = surfaced(stars);
    for (std::size_t i = 0; i < place.size(); ++i) {
        Star grid{densities[place[i]], stars[place[i]]};
        if (!acausal(grid.result))
            continue;
        if (i == 0)
            return CausalLimit{grid, false};
        // The sound speed at the centre rises with the central density
        // between two neighbours of the grid; halve the gap between them.
        // Each halving reads only the centre and whether there is a
        // surface, which the structure alone gives; the whole star is
        // solved once, at the end.
        double lo = densities[place[i - 1]], hi = grid.density;
        while (hi - lo > closeness * hi) {
            double mid = lo + 0.5 * (hi - lo);
            if (acausal(model.structure(mid)))
                hi = mid;
            else
                lo = mid;
        }
        return CausalLimit{hi == grid.density ? grid : Star{hi, model.star(hi)}, true};
    }
    return std::nullopt;
}

} // namespace sequence
