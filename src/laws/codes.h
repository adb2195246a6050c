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

// Which bracket the program's inverse search starts from.
enum class Bracket { electron, neutron, central };

class Code : public Law {
public:
    std::vector<Piece> pieces;
    Bracket bracket = Bracket::electron;
    double centre = 0.0; // central density of the model, g/cm^3

    double pressure(double ro) const override; // dyn/cm^2
    State at(double p, Side side) const override;
    // The pressures at the finite edges of the pieces' ranges.
    std::vector<double> joints() const override;
    Constants constants() const override { return programconstants(); }

    // dP/drho at ro, cm^2/s^2.
    double slope(double ro) const;
    // Integral of P(rho')/rho'^2 from 0 to rho: the energy per gram above the
    // rest mass of cold matter compressed to rho, erg/g.
    double energy(double ro) const;
    // The density at pressure p, on the branch the program's search takes
    // where two densities share a pressure.
    double density(double p) const;
};

Code lawof(const Condition &in);

// pi f(x) and pi g(x) of an ideal degenerate Fermi gas at relativity
// parameter x, pi taken as 3.14159 like the program's f2: pressure and
// kinetic energy density in units of the gas's pressure constant.
double fermipressure(double x);
double fermienergy(double x);

} // namespace laws
