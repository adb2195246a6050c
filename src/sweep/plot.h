// The sweep's picture: mass against central density and against radius,
// and for neutron stars by the converged solver tidal deformability
// against mass, with the data and the gnuplot script that draw it.
#pragma once

#include <string>
#include <vector>

#include "sweep/maxima.h"
#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// The picture, titled `title`: data and gnuplot script beside it, then
// gnuplot, which reads both on its standard input and writes the picture
// on its standard output; the picture is installed only when gnuplot
// finished it. Returns the exit status the command ends with (1 when the
// picture was not made).
int drawplot(const std::string &path, const std::string &title, const Options &o, const Plan &p,
             const std::vector<Row> &rows, const Maxima &max, const Maxima &convergedmax);

} // namespace sweep
