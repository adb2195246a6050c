#include <cmath>

#include "laws/codes.h"

namespace laws {

// The density at pressure p by bisection, halving the very bracket the
// program's inverse search starts from. Where a law steps down as the
// density rises (the Baym-Bethe-Pethick fit at 1e6 and 1.44e16 g/cm^3, the
// Harrison-Wheeler joints at 1e7 and 10^12.3, code 14's quark limit) two
// densities share a pressure, and the program's search returns the one its
// halving sequence reaches: halving the same bracket the same way lands on
// the same side. The halving then goes on to the last bits instead of
// stopping at 1e-7 of the pressure or at 45 evaluations.
double Code::density(double p) const
{
    double lo = 0.0;
    double hi = 0.0;
    switch (bracket) {
    case Bracket::electron: {
        double fourth = std::sqrt(std::sqrt(p));
        double xupper = 1.703347e-05 * fourth;
        double xlower = 8.516735e-06 * std::sqrt(std::sqrt(fourth));
        hi = 10.0 * (xupper * xupper * xupper * 2947269.1500000004);
        lo = 0.1 * (1e6 * (xlower * xlower * xlower));
        break;
    }
    case Bracket::neutron: {
        double xupper = 3.704698e-09 * std::sqrt(std::sqrt(p));
        double xlower = 1.852349e-09 * std::sqrt(std::sqrt(std::sqrt(p)));
        hi = xupper * xupper * xupper * 1.5 / 1.6363627e-16;
        lo = xlower * xlower * xlower / 1.6363627e-16;
        break;
    }
    case Bracket::central:
        hi = 1.5 * centre;
        break;
    }
    // Far below the pressures of the program's stars (and for the neutron
    // gas below about 1e28 dyn/cm^2) the bracket misses the density; the
    // program's search then returns an end of it, this one widens it.
    for (int n = 0; pressure(hi) < p; ++n) {
        if (n == 2000)
            return NAN;
        lo = hi;
        hi = 2.0 * hi;
    }
    while (pressure(lo) > p) {
        hi = lo;
        lo = 0.5 * lo;
    }
    while (hi - lo > 1e-15 * hi) {
        double mid = (hi - lo) / 2.0 + lo;
        if (pressure(mid) < p)
            lo = mid;
        else
            hi = mid;
    }
    return (hi - lo) / 2.0 + lo;
}

} // namespace laws
