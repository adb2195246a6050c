// What a panel draws beside the curves, each with its label placed where
// nothing else is: the measurements of its kind of star, and for a
// white-dwarf law the line of its limiting mass.
#pragma once

#include <string>
#include <vector>

#include "sweep/legend.h"
#include "sweep/observations.h"
#include "sweep/panels.h"
#include "sweep/picture.h"
#include "sweep/room.h"

namespace sweep {

// What a panel draws beside its curves: gnuplot's commands, and the lines
// of the legend it leaves to it.
struct Annotated {
    std::string commands;
    std::vector<Entry> legend;
};

// The measurements a panel shows, drawn and labelled, each label stating
// its confidence level: the masses as bands and the stars as boxes or
// ellipses on the mass-radius panel, the deformabilities on the
// lambda-mass panel. A label goes beside its measurement, said shorter
// where the whole of it has no room, and into the legend where neither
// has. `front`: drawn over the curves, not behind them. Their shapes and
// labels are taken from `room`.
Annotated measurements(Panel panel, const std::vector<Observation> &shown, const Axes &a,
                       Room &room, double labelfont, bool front);

// A dashed line across a panel at `mass` solar masses, in `colour`,
// labelled `label`, on a panel whose y axis is the mass.
Annotated massline(double mass, const std::string &colour, const std::string &label, const Axes &a,
                   Room &room, double labelfont);

} // namespace sweep
