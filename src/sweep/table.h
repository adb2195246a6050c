// The sweep's rows for people and for programs: the table on stdout and
// the CSV file.
#pragma once

#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

void printtable(const Plan &p, const std::vector<Row> &rows);

// Written whole; false after a message on stderr.
bool writecsv(const std::string &path, const Plan &p, const std::vector<Row> &rows);

} // namespace sweep
