// Which stars of a sweep are stable against radial oscillation.
#pragma once

#include <vector>

namespace sweep {

enum class Stability { stable, unstable, unknown };

// The stability of each star of a sequence of rising central density,
// given its mass and radius (any units, the same for every star), by the
// turning-point rule; unknown for every star of a sequence of one.
std::vector<Stability> stability(const std::vector<double> &mass,
                                 const std::vector<double> &radius);

} // namespace sweep
