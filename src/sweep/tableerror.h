// How far an --eos table's interpolation may carry its stars off: the
// estimate of --table-error for each model, from the stars of the table's
// two halves, and without it one line naming where the table is coarse.
#pragma once

#include <string>

#include "converged/converged.h"
#include "laws/load.h"
#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// The estimate for the model at `density`, whose star of the whole table
// is `whole`: the same star solved on each half of the plan's table.
TableError tableerror(const Plan &p, double density, const ConvergedResult &whole);

// The line that names the stretches of the table of `loaded` that the
// interpolation carries coarsely (too few rows a decade, or a kink) and
// that the stars of the sweep `o` hold (of the law `eos`), and suggests --table-error; empty
// where there is none.
std::string coarsenote(const laws::Loaded &loaded, const Options &o, const std::string &eos);

} // namespace sweep
