// What the sweep marks in its rows beside their numbers: models whose
// numbers can't be taken as a star's, and the stability of the stars
// along the curve.
#pragma once

#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// A row reached its surface in fewer than 100 shells (coarse), or a
// prescribed relativistic model is more compact than Buchdahl's
// 2GM/Rc^2 = 8/9 allows.
bool coarse(const Plan &p, const Row &r);
bool beyondbuchdahl(const Plan &p, const Row &r);

// The stability of every row's converged model, from the models that
// reached their surface; unknown for a sweep of one model and for a share
// of a sweep, which holds neither the whole curve nor its first star.
void markstability(const Plan &p, std::vector<Row> &rows);

// The summaries on stderr of the models cut short or marked, with what
// helps.
void warnmodels(const Plan &p, const std::vector<Row> &rows);

} // namespace sweep
