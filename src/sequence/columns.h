// The columns of a converged star, named as the sweep's CSV file names
// them, for every writer of a star: the sweep's table and CSV file, the
// summary and the Python module. One list, so that a column is named once.
#pragma once

#include <vector>

#include "sequence/sequence.h"

namespace sequence {

struct StarColumn {
    enum Kind { number, flag, text };
    const char *name;
    Kind kind;
    bool tovonly; // only for stars built by TOV
    bool always;  // has its value without a surface too
    // Its heading in the sweep's table, where the prescribed integrators'
    // columns stand beside it, and the unit under the heading; "" for a
    // column the table leaves to the CSV file.
    const char *title;
    const char *unit;
    double (*value)(const Star &);      // a number, or 1 and 0 of a flag
    const char *(*words)(const Star &); // a text
};

// In the order of the CSV file's columns.
const std::vector<StarColumn> &starcolumns();

// How the solver ended: "surface", or why not; "not run" for a result the
// solver never made.
const char *endingof(const ConvergedResult &r);

} // namespace sequence
