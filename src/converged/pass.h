// One pass of the converged solver from the centre of a star to its surface
// (solve.cpp), as the solver's own files call it: the structure, and beside
// it what the pass asks for.
#pragma once

#include <vector>

#include "converged/converged.h"
#include "converged/equations.h"
#include "laws/law.h"

namespace converged {

// With `trial`, the structure and the radial pulsation at the trial's
// frequency, which the radial equations' surface completes; without, the
// structure and, when how.observables or a profile asks, the observables.
ConvergedResult integrate(const laws::Law &law, double density, const Solve &how, Trial *trial,
                          std::vector<ProfilePoint> *profile);

} // namespace converged
