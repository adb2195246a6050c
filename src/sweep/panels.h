// What the picture draws beside the curves, panel by panel: the axes that
// show the stars, the published measurements of the set's kind of star, and
// for neutron stars the panel of tidal deformability against mass.
#pragma once

#include <string>

#include "sweep/options.h"
#include "sweep/plan.h"

namespace sweep {

// The extent of the models on the curve: what the axes must show.
struct Extent {
    double topmass = 0;                  // solar masses
    double leastradius = 0, radius = 0;  // km, the smallest and largest
    double leastlambda = 0, lambda = 0;  // tidal deformability, smallest and largest above 0
    void takestar(double mass, double radiuskm);
    void takelambda(double value);
};

// A neutron-star curve, whose picture compares the law with the pulsars
// and the merger of neutron stars; otherwise a white-dwarf curve.
bool neutroncurve(const Plan &p);

// The picture has the third panel, tidal deformability against mass: a
// neutron-star curve by the converged solver, which integrates the tidal
// equation.
bool lambdapanel(const Plan &p);

// What the mass and the radius of a curve are: the prescribed integrators'
// upper bound over their own equations and the polar radius of their
// shells (`converged` false), or the converged solver's gravitational mass
// and areal radius under TOV, or Newton's mass and radius.
std::string massname(const Plan &p, bool converged);
std::string radiusname(const Plan &p, bool converged);

// An axis names the quantity of each curve it carries, and its unit; with
// both solvers in two lines, parted by gnuplot's \n.
std::string massaxislabel(const Plan &p);
std::string radiusaxislabel(const Plan &p);

// The gnuplot command that sets the label of `axis` ("x" or "y") to `text`.
std::string labelcommand(const char *axis, const std::string &text);

// The gnuplot commands that set up each panel before its plot command, and
// undo what would carry over to the next: mass against central density,
// mass against radius (with the measured stars), deformability against
// mass (with the bound from the merger).
std::string densitypanel(const Options &o, const Plan &p, const Extent &e);
std::string radiuspanel(const Options &o, const Plan &p, const Extent &e);
std::string lambdapanelsetup(const Options &o, const Plan &p, const Extent &e);

} // namespace sweep
