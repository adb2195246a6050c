// The sweep's converged stars as a law's sequence (sequence/sequence.h):
// made from the rows already solved, each flagged stable as the sweep
// marks it, and the stars of the masses --at-mass asks for, found on its
// stable branches by a root search on the solver.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sequence/sequence.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

struct LawStars {
    std::shared_ptr<const sequence::Sequence> sequence; // none after an error
    std::string error;                                  // one line
    std::vector<sequence::AtMass> atmass; // every star of each asked mass, in the order asked
};

// The sequence of the plan's converged rows, the whole sweep in rising
// density, and its stars of `masses` (solar masses).
LawStars lawstars(const Plan &p, const std::vector<Row> &rows, const std::vector<double> &masses);

// The --at-mass lines after the table and the maxima: a star a line, or
// why a mass has none.
void showatmass(const LawStars &stars);

} // namespace sweep
