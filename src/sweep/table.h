// The sweep's rows for people and for programs: the table on stdout and
// the CSV file. Each row's lines are written where the row is computed,
// by the worker, and the sweep puts the lines of a curve together once
// every row of it is back.
#pragma once

#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// A row's line of the table, and its line of the CSV file in pieces: the
// cells known only along the whole curve (alongthecurve) go between them.
struct RowLines {
    std::string table;
    std::vector<std::string> csv; // none when the sweep writes no CSV file
};
RowLines rowlines(const Plan &p, const Row &r, bool csv);

// The table's header and its line of units; in a run of several laws
// after a line naming the law.
std::string tablehead(const Plan &p);

// The CSV file's line of column names.
std::string csvhead(const Plan &p);

// The CSV lines of a curve's rows from their pieces, the cells along the
// curve put in.
std::string csvlines(const Plan &p, const std::vector<Row> &rows,
                     const std::vector<RowLines> &lines);

} // namespace sweep
