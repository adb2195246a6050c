// What a sequence reads off its grid, and the searches it makes on the
// solver between two of the grid's stars. GSL's error handler is never
// called: every argument GSL would refuse is checked first, and the
// functions it evaluates always return a finite number, a failed star
// being noted beside it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "sequence/sequence.h"

namespace sequence {

// The places in `stars` of those that reached their surface: the grid's
// curve.
std::vector<std::size_t> surfaced(const std::vector<ConvergedResult> &stars);

// An extremum of `mass` (the curve's masses in rising density), as places
// in it: the stars at it, more than one where their masses are equal, and
// their neighbours either side.
struct Extremum {
    std::size_t below, first, last, above;
    bool maximum;
};

// Every interior extremum, in rising density.
std::vector<Extremum> extrema(const std::vector<double> &mass);

// The extremum of the mass between `below` and `above`, the maximum or the
// minimum as `maximum` says, from `at` between them, whose mass is beyond
// both of theirs.
Star refined(const Model &model, const Star &below, const Star &at, const Star &above,
             bool maximum);

// The lowest acausal centre along the grid, bisected between the grid's
// last causal star and its first acausal one; none when every centre is
// causal.
std::optional<CausalLimit> causalalong(const Model &model, const std::vector<double> &densities,
                                       const std::vector<ConvergedResult> &stars);

// The star of mass `mass` between `lo` and `hi`, whose masses straddle it,
// to 1e-10 of it; none when the search fails.
std::optional<Star> rootbetween(const Model &model, const Star &lo, const Star &hi, double mass);

} // namespace sequence
