#include "sweep/limitingmass.h"

#include <cmath>

#include "laws/codes.h"

namespace sweep {

namespace {

// -dtheta/dxi xi^2 at the first zero of the Lane-Emden function of index 3.
constexpr double omega3 = 2.01824;

// Where an electron gas is ultra-relativistic: the relativity parameter
// is 1e4 at 1e18 g/cm^3, its pressure 2 x^4 to 1e-8.
constexpr double denser = 1e20, dense = 1e18;

// The power law's constant K at two densities a hundred apart agrees to
// this where the law goes as rho^(4/3).
constexpr double agreement = 1e-4;

double limit(const laws::Law &law)
{
    if (law.densities().hi < denser)
        return 0;
    double k = law.pressure(denser) / std::pow(denser, 4.0 / 3.0);
    double k1 = law.pressure(dense) / std::pow(dense, 4.0 / 3.0);
    if (!(k > 0) || std::fabs(k1 / k - 1) > agreement)
        return 0;
    laws::Constants c = law.constants();
    return 4 * M_PI * omega3 * std::pow(k / (M_PI * c.g), 1.5) / c.msolar;
}

} // namespace

double limitingmass(const Plan &p)
{
    if (p.law)
        return limit(*p.law);
    laws::Condition c = p.code;
    return limit(laws::lawof(c));
}

} // namespace sweep
