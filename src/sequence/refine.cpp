#include <gsl/gsl_errno.h>
#include <gsl/gsl_min.h>

#include <cmath>
#include <memory>

#include "sequence/searches.h"

namespace sequence {

namespace {

constexpr double spread = 1e-6; // width in ln density at which the search ends
constexpr int rounds = 100;     // Brent's method needs some 20 to 40

// What the minimiser evaluates: the mass, negated for a maximum, at
// x = ln density; the best star found so far beside it.
struct Peak {
    const Model *model;
    double sign;  // -1 for a maximum, 1 for a minimum
    double worst; // the larger value of the two ends, for a star that failed
    Star best;
};

double value(double x, void *params)
{
    Peak &peak = *static_cast<Peak *>(params);
    Star s{std::exp(x), peak.model->star(std::exp(x))};
    if (!s.result.surface || !std::isfinite(s.result.mass))
        return peak.worst; // no better than the ends: the search turns away
    double v = peak.sign * s.result.mass;
    if (v < peak.sign * peak.best.result.mass)
        peak.best = s;
    return v;
}

} // namespace

Star refined(const Model &model, const Star &below, const Star &at, const Star &above, bool maximum)
{
    double sign = maximum ? -1.0 : 1.0;
    double lo = std::log(below.density), x = std::log(at.density), hi = std::log(above.density);
    Peak peak{&model, sign, std::fmax(sign * below.result.mass, sign * above.result.mass), at};
    // GSL refuses a start that is not strictly inside and below both ends.
    double v = sign * at.result.mass;
    if (!(lo < x && x < hi) || !(v < sign * below.result.mass && v < sign * above.result.mass))
        return at;
    std::unique_ptr<gsl_min_fminimizer, void (*)(gsl_min_fminimizer *)> search(
        gsl_min_fminimizer_alloc(gsl_min_fminimizer_brent), gsl_min_fminimizer_free);
    gsl_function f = {value, &peak};
    if (!search ||
        gsl_min_fminimizer_set_with_values(search.get(), &f, x, v, lo, sign * below.result.mass, hi,
                                           sign * above.result.mass) != GSL_SUCCESS)
        return at;
    for (int k = 0; k < rounds; ++k) {
        if (gsl_min_fminimizer_iterate(search.get()) != GSL_SUCCESS)
            break;
        if (gsl_min_test_interval(gsl_min_fminimizer_x_lower(search.get()),
                                  gsl_min_fminimizer_x_upper(search.get()), spread,
                                  0.0) == GSL_SUCCESS)
            break;
    }
    return peak.best;
}

} // namespace sequence
