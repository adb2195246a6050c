// The limiting mass of a white-dwarf law, drawn as the line its curve
// approaches: where the law's pressure goes as rho^(4/3) at the highest
// densities, the ultra-relativistic electron gas, its stars cannot be
// heavier than the Newtonian polytrope of index 3 of that law,
// Chandrasekhar's mass
//   M = 4 pi omega3 (K / (pi G))^(3/2),   P = K rho^(4/3),
// with omega3 = 2.01824 of the Lane-Emden equation.
#pragma once

#include "sweep/plan.h"

namespace sweep {

// The limiting mass of the plan's law in solar masses, with the law's own
// constants; 0 for a law whose pressure does not go as rho^(4/3).
double limitingmass(const Plan &p);

} // namespace sweep
