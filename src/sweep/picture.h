// What the options of a picture resolve to before any model runs: its
// format, its panels, its size and font, and the measurements it draws.
#pragma once

#include <string>
#include <vector>

#include "sweep/formats.h"
#include "sweep/observations.h"
#include "sweep/options.h"
#include "sweep/plan.h"

namespace sweep {

// The panels a picture may hold: mass against central density, mass
// against radius, tidal deformability against mass.
enum class Panel { density, radius, lambda };

// A panel's name as --panels takes it: mass-density, mass-radius, lambda-mass.
const char *panelname(Panel p);

// What the option table takes: a list of panel names parted by commas,
// each once.
bool panellist(const std::string &text, std::vector<Panel> &out);

struct Picture {
    std::string path;
    Format format = Format::svg;
    std::vector<Panel> panels;    // as --panels gives them; empty: the curves' own
    double width = 0, height = 0; // in the format's unit; 0: the default of the panels
    std::string fontname = "sans";
    double fontsize = 8;               // points
    std::vector<Observation> measured; // the shipped ones and the user's, both kinds of star
    Range massrange, radiusrange;      // as given, or not
    double timeout = 60;               // seconds gnuplot may take
};

// The picture of good options: the user's measurements read and checked.
// A usage error naming the option (and for a file its line), or empty.
std::string makepicture(const Options &o, const Plan &p, Picture &pic);

// The panels a picture of `lambda` curves (neutron stars by the converged
// solver) draws when --panels is left out: mass-density, mass-radius, and
// lambda-mass with a deformability.
std::vector<Panel> defaultpanels(bool lambda);

} // namespace sweep
