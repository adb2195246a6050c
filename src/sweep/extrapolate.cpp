#include <algorithm>
#include <cmath>

#include "constants.h"
#include "sweep/extrapolation.h"

namespace sweep {

namespace {

// Where the step is in its asymptotic range the error of a run falls in
// proportion to the step: each run at twice the divisor lies half as far
// from the limit of the integrators' own equations, the ratio of the
// successive differences is 2, and 2 x(2d) - x(d) and 2 x(4d) - x(2d) are
// that limit to first order. What the coarser extrapolation misses of the
// finer one is a fair measure of what the finer one still misses.
struct Limit {
    double value, error;
};

Limit limit(const double x[3], bool asymptotic)
{
    double coarser = 2.0 * x[1] - x[0], finer = 2.0 * x[2] - x[1];
    Limit l{finer, std::fabs(finer - coarser)};
    // A pressure step of the law, a change of the shell-width band or too
    // few shells between the runs: their differences say nothing of the
    // order of the error, so the figure takes the widest of them.
    if (!asymptotic)
        l.error = std::max({l.error, std::fabs(x[0] - x[1]), std::fabs(x[1] - x[2]),
                            std::fabs(x[0] - x[2])});
    return l;
}

bool atsurface(const Result &r, Ending e) { return e == Ending::surface && r.flyapart != 1; }

} // namespace

Extrapolation extrapolation(const Row &r)
{
    Extrapolation e;
    if (!atsurface(r.result, r.ending) || !atsurface(r.doubled, r.doubledending) ||
        !atsurface(r.quadrupled, r.quadrupledending))
        return e;
    e.valid = true;
    const double mass[3] = {r.result.massratio, r.doubled.massratio, r.quadrupled.massratio};
    e.ratio = (mass[0] - mass[1]) / (mass[1] - mass[2]);
    // A ratio that is no number (three equal masses) is outside the range too.
    e.asymptotic = e.ratio >= 1.5 && e.ratio <= 2.5;
    Limit m = limit(mass, e.asymptotic);
    e.mass = m.value;
    e.masserror = m.error;
    const double radius[3] = {kilometres(r.result.radiusratio), kilometres(r.doubled.radiusratio),
                              kilometres(r.quadrupled.radiusratio)};
    Limit R = limit(radius, e.asymptotic);
    e.radius = R.value;
    // The radius is counted in whole shells, so no run knows it closer
    // than the width of its last shell.
    e.radiuserror = std::max(R.error, r.quadrupled.drx / cmperkm);
    return e;
}

} // namespace sweep
