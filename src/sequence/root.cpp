#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <cmath>
#include <memory>

#include "sequence/searches.h"

namespace sequence {

namespace {

constexpr double closeness = 1e-10; // relative error in mass at which the search ends
constexpr int rounds = 100;         // Brent's method needs some 5 to 15

// What the root finder evaluates: the mass less the asked one at x = ln
// density, the two ends given by their stars (GSL evaluates the ends
// again, and they must be the grid's own), the closest star so far beside
// it, and whether a star failed.
struct Search {
    const Model *model;
    double mass;
    double xlo, xhi;
    const Star *lo, *hi;
    Star best;
    bool failed;
};

double residual(double x, void *params)
{
    Search &s = *static_cast<Search *>(params);
    Star at = x == s.xlo   ? *s.lo
              : x == s.xhi ? *s.hi
                           : Star{std::exp(x), s.model->star(std::exp(x))};
    if (!at.result.surface || !std::isfinite(at.result.mass)) {
        s.failed = true;
        return 0.0;
    }
    double r = at.result.mass - s.mass;
    if (std::fabs(r) < std::fabs(s.best.result.mass - s.mass))
        s.best = at;
    return r;
}

} // namespace

std::optional<Star> rootbetween(const Model &model, const Star &lo, const Star &hi, double mass)
{
    Search s{&model, mass, std::log(lo.density), std::log(hi.density), &lo, &hi, lo, false};
    if (std::fabs(hi.result.mass - mass) < std::fabs(lo.result.mass - mass))
        s.best = hi;
    auto close = [&s]() { return std::fabs(s.best.result.mass - s.mass) <= closeness * s.mass; };
    if (close())
        return s.best;
    // GSL refuses ends in the wrong order or that do not straddle the root.
    if (!(s.xlo < s.xhi) || (lo.result.mass - mass) * (hi.result.mass - mass) > 0.0)
        return std::nullopt;
    std::unique_ptr<gsl_root_fsolver, void (*)(gsl_root_fsolver *)> brent(
        gsl_root_fsolver_alloc(gsl_root_fsolver_brent), gsl_root_fsolver_free);
    gsl_function f = {residual, &s};
    if (!brent || gsl_root_fsolver_set(brent.get(), &f, s.xlo, s.xhi) != GSL_SUCCESS)
        return std::nullopt;
    for (int k = 0; k < rounds && !close(); ++k)
        if (gsl_root_fsolver_iterate(brent.get()) != GSL_SUCCESS || s.failed)
            return std::nullopt;
    if (!close())
        return std::nullopt;
    return s.best;
}

} // namespace sequence
