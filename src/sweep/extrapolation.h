// The prescribed integrators' step taken to zero: a row's runs at the
// divisor and at two and four times it, extrapolated.
#pragma once

#include "sweep/row.h"

namespace sweep {

// The largest divisor --extrapolate takes: four times it is still a
// divisor the program's int holds.
constexpr int mostextrapolated = 32767 / 4;

// A row's three runs at d, 2d and 4d taken to zero step: the first-order
// extrapolation 2 x(4d) - x(2d) of the finest two, with an error figure
// meant to cover its true error, the difference of the two extrapolations
// 2 x(2d) - x(d) and 2 x(4d) - x(2d), and for the radius at least one shell
// width of the run at 4d. Outside the asymptotic range of the step, where
// the mass's convergence ratio (M(d) - M(2d)) / (M(2d) - M(4d)) lies away
// from 2 by more than a half, the figure is the largest difference of the
// runs or of the extrapolations. `valid` only when all three runs reached
// the surface.
struct Extrapolation {
    bool valid = false;
    double ratio = 0;                   // the mass's convergence ratio
    bool asymptotic = false;            // ratio within 1.5 to 2.5
    double mass = 0, masserror = 0;     // upper-bound mass, solar masses
    double radius = 0, radiuserror = 0; // polar radius, km
};
Extrapolation extrapolation(const Row &r);

} // namespace sweep
