// The axes of the picture's panels: what each shows of the curves and the
// measurements, what its labels name, and the gnuplot commands that set
// it up.
#pragma once

#include <string>
#include <vector>

#include "sweep/observations.h"
#include "sweep/picture.h"
#include "sweep/plan.h"
#include "sweep/window.h"

namespace sweep {

// An interval of an axis; empty (lo = hi = 0) where gnuplot fits the data.
struct Interval {
    double lo = 0, hi = 0;
    bool log = false;
    bool powers = false; // numbered in powers of ten, not in 1, 2 and 5 times them
    bool empty() const { return !(hi > lo); }
    bool holds(double v) const { return empty() || (v >= lo && v <= hi); }
    // Where `v` lies along the axis, from 0 at its lower end to 1 at its
    // upper; not a number where it has no place.
    double along(double v) const;
};

// The extent of the models on the curves: what the axes must show.
struct Extent {
    double topmass = 0;                   // solar masses
    double leastradius = 0, radius = 0;   // km, the smallest and largest
    double leastlambda = 0, lambda = 0;   // tidal deformability, smallest and largest above 0
    double leastdensity = 0, density = 0; // central, g/cm^3, of every model drawn
    void takestar(double mass, double radiuskm);
    void takelambda(double value);
    void takedensity(double rho);
};

// A neutron-star curve, whose picture compares the law with the pulsars
// and the merger of neutron stars; otherwise a white-dwarf curve: of a
// white-dwarf set, or of an --eos law that ends as the electron gas does,
// with a limiting mass.
bool neutroncurve(const Plan &p);

// The curve has a tidal deformability to draw: a neutron-star curve by the
// converged solver, which integrates the tidal equation.
bool lambdapanel(const Plan &p);

// What the mass and the radius of a curve are: the prescribed integrators'
// upper bound over their own equations and the polar radius of their
// shells (`converged` false), or the converged solver's gravitational mass
// and areal radius under TOV, or Newton's mass and radius; short, for an
// axis as high as a small panel.
std::string massname(const Plan &p, bool converged);
std::string radiusname(const Plan &p, bool converged);

// The measurements of the curves' kind of star the picture draws.
std::vector<Observation> shownmeasurements(const Picture &pic, bool neutron);

// The axes of a panel, the horizontal x and the vertical y, with their
// labels, and the labels' shorter forms for a frame they are longer than.
struct Axes {
    Interval x, y;
    std::string xlabel, ylabel, xshort, yshort;
    int xlines = 1, ylines = 1; // lines of the labels
};

// The axes of each kind of panel for the extent of the curves, the
// window of their neutron stars (found or not) and the measurements shown.
Axes panelaxes(Panel panel, const Picture &pic, const Plan &first, const Extent &e, const Window &w,
               const std::vector<Observation> &shown);

// The gnuplot commands that set a panel's axes up, after undoing what the
// panel before it set, in a frame `width` by `height` points with text of
// `font` points.
std::string axescommands(const Axes &a, double width, double height, double font);

} // namespace sweep
