// The pressure law of one model in closed form, its first-law energy and
// its inverse. A law is a sum of pieces, each holding on its own density
// range (lo, hi]: a power of the density, or the pressure of a degenerate
// Fermi gas. Sums such as the screened electron gas are overlapping pieces.
#pragma once

#include <vector>

#include "converged/converged.h"

namespace converged {

struct Piece {
    double lo, hi;    // density range (lo, hi], g/cm^3
    bool fermi;       // true: k f2(s rho^(1/3)); false: k rho^gamma
    double k;         // pressure constant, dyn/cm^2 (per rho^gamma for a power)
    double shape;     // s per g^(1/3) cm^-1 of a Fermi gas, gamma of a power
};

// Which bracket the program's inverse search starts from.
enum class Bracket { electron, neutron, central };

struct Law {
    std::vector<Piece> pieces;
    Bracket bracket = Bracket::electron;
    double centre = 0.0; // central density of the model, g/cm^3

    double pressure(double ro) const; // dyn/cm^2
    // Integral of P(rho')/rho'^2 from 0 to rho: the energy per gram above the
    // rest mass of cold matter compressed to rho, erg/g.
    double energy(double ro) const;
    // The density at pressure p, on the branch the program's search takes
    // where two densities share a pressure.
    double density(double p) const;
};

Law lawof(const ConvergedInput &in);

// pi f(x) and pi g(x) of an ideal degenerate Fermi gas at relativity
// parameter x, pi taken as 3.14159 like the program's f2: pressure and
// kinetic energy density in units of the gas's pressure constant.
double fermipressure(double x);
double fermienergy(double x);

} // namespace converged
