// Whether an --eos law's stars can be neutron stars at all: a table read
// in the wrong units, or a parameter in the wrong ones, gives stars of
// any mass and size, which the solver finds as faithfully as real ones.
#pragma once

#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// One line on stderr when the converged stars of the sweep's --eos law
// are no neutron stars: a star of 1.4 solar masses (or the heaviest, where
// the law's maximum lies below that) outside 5 to 30 km, or a maximum
// outside 0.1 to 5 solar masses; with the unit error it likely is. The
// electron gas of a white dwarf, whose stars are thousands of kilometres
// across, and a law in Newtonian gravity, which knows no neutron star's
// limit, are not asked.
void warnimplausible(const Plan &p, const std::vector<Row> &rows);

} // namespace sweep
