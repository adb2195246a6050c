// The names a converged star's numbers go by in Python: the library's list
// of a converged row's columns, the names and order of the sweep's CSV
// file, so that a star's dict, a row of the file and a star of the summary
// read alike; and the columns of a --profile file.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "stars.h"

namespace tolveripy {

// One star: floats (NaN where a star without a surface has no number),
// booleans for the flags (false without a surface) and its ending as text:
// "surface" or why it has none. The TOV-only numbers are left out of a
// star that Newtonian gravity builds, as the CSV file leaves them out.
pybind11::dict stardict(const Star &s, bool relativistic);

// The same for many stars: one numpy array a key, an entry a star.
pybind11::dict curvedict(const std::vector<Star> &stars, bool relativistic);

// A star at every accepted step: one numpy array a column.
pybind11::dict profiledict(const std::vector<ProfilePoint> &points);

// The keys as the docstrings list them, one a line, indented.
std::string starkeys();
std::string profilekeys();

} // namespace tolveripy
