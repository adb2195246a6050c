// The picture laid out: its panels side by side with their axes, the
// curves and the measurements drawn in them, each label where nothing
// else is, and the legend inside a frame or under the panels; and the
// gnuplot commands that draw it.
#pragma once

#include <string>
#include <vector>

#include "sweep/observations.h"
#include "sweep/picture.h"
#include "sweep/plot.h"
#include "sweep/plotdata.h"

namespace sweep {

struct Figure {
    std::vector<Panel> panels;      // in their order
    std::vector<Observation> shown; // the measurements it draws
    std::string terminal;           // the command that sets gnuplot's terminal
    std::string body;               // what draws it once `datafile` names the data
};

// The figure of `curves`, whose data `d` is.
Figure figure(const Picture &pic, const std::vector<Curve> &curves, const Plotted &d);

} // namespace sweep
