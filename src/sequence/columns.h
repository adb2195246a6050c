// The columns of a converged star, named as the sweep's CSV file names
// them, for every writer of a star outside the table: one list, so that a
// column is named once.
#pragma once

#include <vector>

#include "sequence/sequence.h"

namespace sequence {

struct StarColumn {
    enum Kind { number, flag, text };
    const char *name;
    Kind kind;
    bool tovonly;                       // only for stars built by TOV
    double (*value)(const Star &);      // a number, or 1 and 0 of a flag
    const char *(*words)(const Star &); // a text
};

// In the order of the CSV file's columns.
const std::vector<StarColumn> &starcolumns();

} // namespace sequence
