// The one view the converged solver has of an equation of state of cold
// matter: everything at a pressure. Each kind of law stands behind it in a
// file of its own (the condition codes' closed forms, tables, CompOSE
// files, polytropes, piecewise laws), and the solver never knows which it
// has.
//
// Units, CGS throughout: pressure P in dyn/cm^2, rest-mass density rho in
// g/cm^3, mass-energy density e = epsilon/c^2 in g/cm^3 (rest mass
// included), and d epsilon/dP with epsilon in erg/cm^3, a pure number
// whose inverse is the square of the sound speed in units of c.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

namespace laws {

// The constants a law's stars are solved with.
struct Constants {
    double g;      // gravitational constant, cm^3 g^-1 s^-2
    double c;      // speed of light, cm/s
    double msolar; // solar mass, g
};

// The program's own, for the condition codes, whose results they fix.
Constants programconstants();
// Today's, for the laws of today's papers: CODATA 2018 G, the exact c, and
// the solar mass of the nominal solar mass parameter GM = 1.3271244e26
// cm^3 s^-2.
Constants todaysconstants();

// Matter at one pressure.
struct State {
    double density; // rest-mass density rho, g/cm^3
    double energy;  // mass-energy density epsilon/c^2, g/cm^3
    double dedp;    // d epsilon / dP
};

// The rest-mass densities a law holds, g/cm^3: a star's centre lies
// within them.
struct Densities {
    double lo;
    double hi;
};

// At a joint two states share one pressure: the side toward the centre
// (denser) or toward the surface (lighter).
enum class Side { denser, lighter };

class Law {
public:
    virtual ~Law() = default;

    // The pressure at rest-mass density rho: a star is named by its central
    // density, and its centre starts at this pressure.
    virtual double pressure(double rho) const = 0;

    // The state at pressure p; exactly at a joint, the side `side` of it.
    // Below surface() it is the state at the surface.
    virtual State at(double p, Side side) const = 0;
    // The same, given also lnp = ln p, which the solver carries: a law in
    // closed form of ln P takes its density from it without a power. NaN
    // where the caller has not got it.
    virtual State atlog(double p, double /* lnp */, Side side) const { return at(p, side); }

    // The pressures where the density, the energy density or their slopes
    // break, from the highest down. The solver stops and restarts at each,
    // so that no step straddles a break.
    virtual std::vector<double> joints() const = 0;

    // The pressure at which a star of this law ends: 0 where the law goes
    // down to zero pressure, else the lowest pressure it holds (where the
    // energy density need not reach 0).
    virtual double surface() const { return 0.0; }

    // The central densities its stars may have; every density, unless the
    // law is a table, which holds only its own rows' range.
    virtual Densities densities() const { return {0.0, HUGE_VAL}; }

    // The constants this law's stars are solved with.
    virtual Constants constants() const = 0;
};

// A joint as a star meets it: its pressure and the rest-mass densities of
// the matter on either side, g/cm^3 (equal where only a slope breaks).
struct Joint {
    double pressure; // dyn/cm^2
    double denser;   // the side toward the centre
    double lighter;  // the side toward the surface
};

// The joints of `law`, from the highest pressure down.
std::vector<Joint> jointsof(const Law &law);

// The joint of a first-order phase transition whose density gap holds the
// central density rho, strictly between its two sides' densities: mixed
// matter, which no star holds at its centre. The laws take such a density
// as the star whose centre sits at the transition's pressure on its
// lighter side. None where rho lies in no gap.
std::optional<Joint> gapholding(const Law &law, double rho);

} // namespace laws
