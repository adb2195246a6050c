// What a sequence's grid and its stars look like without solving: the
// central densities of a sweep, and how centrally condensed a star is.
#pragma once

#include <vector>

namespace sequence {

// `count` values evenly in log10 from `from` to `to`, both ends exactly
// themselves: the central densities of a sweep.
std::vector<double> logspaced(double from, double to, int count);

// Beyond this ratio of central to mean density a star is a small core in
// a vast envelope: a polytrope of index 4.5, near the limit of 5 where the
// envelope reaches to infinity, has 6.2e3.
constexpr double giantconcentration = 1e4;

// The central over the mean density of a star of central density
// `density` (g/cm^3), mass `mass` in solar masses of `msolar` g and radius
// `radius` km.
double concentration(double density, double mass, double radius, double msolar);

} // namespace sequence
