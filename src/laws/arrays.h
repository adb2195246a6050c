// A tabulated law from rows a program holds in memory rather than in a
// file: one array a column, each named and in a unit as a table's header
// names it (nb in 1/fm3, e and p in MeV/fm3, ...), read and checked as the
// table reader reads and checks a file's rows. A mistake names the row by
// its place from 1, as "arrays:5: the pressure falls from the row before".
#pragma once

#include <string>
#include <vector>

#include "laws/load.h"

namespace laws {

struct Column {
    std::string name;           // rho, nb, e or p
    std::string unit;           // one that a table's header takes for it
    std::vector<double> values; // one a row, in the order of the rows
};

// The law of `columns`: e and p, with rho, nb or no density (which then
// follows from the first law); with `crust`, on the crust fit below its
// first row. As loadlaw gives a law: with its warnings, or an error.
Loaded loadarrays(const std::vector<Column> &columns, bool crust);

} // namespace laws
