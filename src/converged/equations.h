// The equations of stellar structure the converged solver integrates,
// written with t = ln P as the independent variable: the surface, where the
// pressure vanishes, is then the far end of the range rather than an event
// to be caught, and the density steps of the laws fall at fixed t.
#pragma once

#include "converged/laws.h"

namespace converged {

// State y = (r, m): radius, cm, and enclosed mass, g.
int hydrostatic(double t, const double y[], double dydt[], void *law);

// State y = (r, m, mb): radius, gravitational and baryon mass enclosed.
int tolmanoppenheimervolkoff(double t, const double y[], double dydt[], void *law);

// Mass-energy density of cold matter, g/cm^3, from the first law:
// rho + rho * Integral_0^rho P/rho'^2 drho' / c^2.
double energydensity(const Law &law, double ro);

} // namespace converged
