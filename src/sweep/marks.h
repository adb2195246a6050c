// What the sweep marks in its rows beside their numbers: models whose
// numbers can't be taken as a star's, and the stability of the stars
// along the curve.
#pragma once

#include <string>
#include <vector>

#include "sequence/sequence.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// A row reached its surface in fewer than 100 shells (coarse), or a
// prescribed relativistic model is more compact than Buchdahl's
// 2GM/Rc^2 = 8/9 allows.
bool coarse(const Plan &p, const Row &r);
bool beyondbuchdahl(const Plan &p, const Row &r);

// Whether each row's converged star is stable against radial oscillation,
// a flag a row: the one place the sweep decides it, for its rows, its
// maxima and its sequence of stars. A star with its radial modes is stable
// where the squared frequency of its fundamental is positive; one without
// (--no-modes, or a search that found none) by the turning-point rule
// along the stars that reached their surface (sequence::turningpoints).
sequence::Stability stableflags(const std::vector<Row> &rows);

// The row's converged star has its fundamental mode.
bool moded(const Row &r);

// The stability of every row's converged model: by its fundamental where
// it has one; else, from the models that reached their surface, unknown
// for a sweep of one model and for a share of a sweep, which holds neither
// the whole curve nor its first star.
void markstability(const Plan &p, std::vector<Row> &rows);

// The summaries on stderr of the models cut short or marked, with what
// helps, and of the models the turning-point rule marks otherwise than
// their fundamental; their lines, without the program's name, for the
// summary file.
std::vector<std::string> warnmodels(const Plan &p, const std::vector<Row> &rows);

} // namespace sweep
