#include <cmath>

#include "sweep/sweep.h"

namespace sweep {

// The prescribed integrators' error falls in proportion to their step, so
// the run at twice the divisor lies half as far from the limit of their
// own equations as the run at the divisor: 2 x(2d) - x(d) is that limit to
// first order, and x(2d) - x(d) the error left in x(2d).
Extrapolation extrapolation(const Row &r)
{
    Extrapolation e;
    if (r.ending != Ending::surface || r.doubledending != Ending::surface ||
        r.result.flyapart == 1 || r.doubled.flyapart == 1)
        return e;
    e.valid = true;
    e.mass = 2.0 * r.doubled.massratio - r.result.massratio;
    e.masserror = std::fabs(r.doubled.massratio - r.result.massratio);
    double fine = kilometres(r.doubled.radiusratio), coarse = kilometres(r.result.radiusratio);
    e.radius = 2.0 * fine - coarse;
    e.radiuserror = std::fabs(fine - coarse);
    return e;
}

} // namespace sweep
