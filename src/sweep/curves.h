// The curves of a sweep, one a law: their rows computed by the workers of
// the pool (or the ranks of an MPI run) in whole laws, when there are
// laws enough to keep every worker busy, or else model by model; and what
// the sweep writes of each once it is whole.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sweep/maxima.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// What the sweep writes beside the table.
struct Writes {
    bool csv = false;     // the CSV file
    bool partial = false; // the partial file
    bool max = false;     // the --max lines
};

struct LawCurve {
    const Plan *plan = nullptr;
    std::vector<Row> rows;     // every row of the law's share, by model number, stability marked
    Maxima max, convergedmax;  // each solver's maxima, with --max
    // The law's block of the table, its --max lines after it, in pieces to
    // be written in their order.
    std::vector<std::string> table;
    std::string csv;           // its lines of the CSV file
    // The profiles its workers could not write, counted by the system's reason.
    std::map<std::string, std::size_t> unwritten;
};

// The curves of `plans`, in their order, from the rows `kept` of an
// earlier run and the rows computed now. `arrived` is given the partial
// file's lines of the rows computed now as they come back, and how many
// rows they are. Throws as runrows does.
std::vector<LawCurve> runcurves(const std::vector<Plan> &plans, const std::vector<Row> &kept,
                             const Writes &writes,
                             const std::function<void(const std::string &, std::size_t)> &arrived);

} // namespace sweep
