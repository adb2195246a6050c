// The equations of stellar structure the converged solver integrates,
// written with t = ln P as the independent variable: the surface, where the
// pressure vanishes, is then the far end of the range rather than an event
// to be caught, and the joints of the laws fall at fixed t.
#pragma once

#include "laws/law.h"

namespace converged {

// State y = (r, m): radius, cm, and enclosed mass, g.
int hydrostatic(double t, const double y[], double dydt[], void *law);

// State y = (r, m, mb): radius, gravitational and baryon mass enclosed.
int tolmanoppenheimervolkoff(double t, const double y[], double dydt[], void *law);

} // namespace converged
