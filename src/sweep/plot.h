// The sweep's picture: mass against central density and against radius,
// and for neutron stars by the converged solver tidal deformability
// against mass, of one law's curve or of several, with the measurements of
// their kind of star; and the data and the gnuplot script that draw it.
#pragma once

#include <string>
#include <vector>

#include "sweep/maxima.h"
#include "sweep/picture.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// One law's curve: the name the legend and the title give it, the plan it
// was swept by, its rows in the order of their models, and the maxima
// --max found of each solver (none found without --max).
struct Curve {
    std::string label;
    const Plan &plan;
    const std::vector<Row> &rows;
    const Maxima &max;          // of the prescribed integrators
    const Maxima &convergedmax; // of the converged solver
};

// The name of a plan's law for the legend: an --eos law's own, or the
// condition code with its set (and the set's Z and A for the screened
// codes, the only ones whose law they enter).
std::string curvelabel(const Plan &p);

// The picture of `curves`, one curve a law; more than a dozen are drawn
// thin and grey, with no legend a law. The data and the script beside
// it, then gnuplot, which reads both on its standard input and writes the
// picture on its standard output; the picture is installed only when
// gnuplot finished it. Returns the exit status the command ends with (1
// when the picture was not made).
int drawplot(const Picture &pic, const std::vector<Curve> &curves);

} // namespace sweep
