// The pressure law of one model in closed form, its first-law energy and
// its inverse. A law is a sum of pieces, each holding on its own density
// range (lo, hi]: a power of the density, or the pressure of a degenerate
// Fermi gas. Sums such as the screened electron gas are overlapping pieces.
#pragma once

#include <vector>

#include "laws/law.h"

namespace laws {

// One model of a condition code: its code, its central density and the
// chemistry and switches its law depends on.
struct Condition {
    int code = 0;             // condition code 0 to 17
    double density = 1e8;     // central density, g/cm^3
    double z = 26.0;          // nuclear charge Z of the screened codes
    double a = 56.0;          // mass number A of the screened codes
    double alpha = 0.3333;    // D-quark mass in neutron masses (codes 15, 16)
    bool quarks = false;      // c^2/3 rho replaces every law above 1.44e16 g/cm^3
    bool neutronset = false;  // a set of neutron objects, which is iron: Z = 26
};

struct Piece {
    double lo, hi;    // density range (lo, hi], g/cm^3
    bool fermi;       // true: k f2(s rho^(1/3)); false: k rho^gamma
    double k;         // pressure constant, dyn/cm^2 (per rho^gamma for a power)
    double shape;     // s per g^(1/3) cm^-1 of a Fermi gas, gamma of a power
};

// The law of one star: its pieces, and the matter the star takes at each
// pressure from its centre out. Where the pressure steps down or falls as
// the density rises, two or more densities share a pressure; the star takes
// the densest of them that is not denser than its centre (its density falls
// outward and keeps to the stretch of the law it is on while that stretch
// holds the pressure). Where the pressure steps up, the pressures between
// the two sides are held by matter at the density of the step.
class Code : public Law {
public:
    // The law of `pieces` for the star of central density `centre`, g/cm^3.
    Code(std::vector<Piece> pieces, double centre);

    const std::vector<Piece> pieces;
    const double centre; // central density of the star, g/cm^3

    double pressure(double ro) const override; // dyn/cm^2
    State at(double p, Side side) const override;
    State atlog(double p, double lnp, Side side) const override;
    // Every pressure below the centre's where the star's matter changes
    // stretch: a density jump, both ends of a step up, a broken slope.
    std::vector<double> joints() const override;
    double surface() const override;
    Constants constants() const override { return programconstants(); }

    // Integral of P(rho')/rho'^2 from 0 to rho: the energy per gram above the
    // rest mass of cold matter compressed to rho, erg/g.
    double energy(double ro) const;

private:
    // Densities between two consecutive ends of pieces, where the same
    // pieces hold, and the part of it where the pressure is positive and
    // rises with the density.
    struct Segment {
        double lo, hi;           // (lo, hi], g/cm^3
        std::vector<int> active; // the pieces that hold here
        std::vector<double> scale; // k lo^(gamma - 1) of each, for its energy
        double base;             // energy of the finished pieces below, erg/g
        double risefrom, riseto; // (risefrom, riseto] rises; empty if not below
        bool lone;               // one power alone holds the pressure here
        double lnk, lnlo;        // ln k and ln lo of that power
    };
    // One stretch of the star, from the pressure `top` down to `bottom`:
    // the rising part of a segment, or matter held at one density.
    struct Branch {
        double top, bottom; // dyn/cm^2
        int segment;        // index in segments
        bool held;          // the density stays at `density`
        double density;     // g/cm^3, of held matter
    };

    std::vector<Segment> segments;
    std::vector<Branch> branches;

    const Segment &segmentof(double ro) const;
    // The pressure of the segment's pieces at ro and dP/dln rho.
    void evaluate(const Segment &g, double ro, double &p, double &dp) const;
    // The density at p on the rising part of segment g, and dP/dln rho there.
    double invert(const Segment &g, double p, double &dp) const;
    // The energy per gram at ro where the segment's lone power holds p there.
    double energyalone(const Segment &g, double p, double ro, double lnro) const;
    void rising(Segment &g) const;
    void walk();
};

Code lawof(const Condition &in);

// pi f(x) and pi g(x) of an ideal degenerate Fermi gas at relativity
// parameter x, pi taken as 3.14159 like the program's f2: pressure and
// kinetic energy density in units of the gas's pressure constant.
double fermipressure(double x);
double fermienergy(double x);
// d(pi f)/dx = 8 pi x^4 / sqrt(1 + x^2).
double fermislope(double x);
// The relativity parameter at which f(x) is about `f`, from the limits
// f = 8x^5/5 well below x = 1 and f = 2x^4 well above, which meet within a
// quarter at x = 1: where Newton's method starts to invert the gas.
double fermilimits(double f);

} // namespace laws
