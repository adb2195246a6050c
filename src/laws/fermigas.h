// The textbook laws of cold degenerate matter, in today's constants: an
// ideal Fermi gas of fermions of mass m at zero temperature, its rest-mass
// density carried by a mass per fermion that need not be m (the nuclei of
// a white dwarf carry the electrons' mass). With x = p_F / (m c) the
// relativity parameter and lambda = h / (m c),
//   n = (8 pi / 3) x^3 / lambda^3,   rho = (mass per fermion) n,
//   P = K f(x),   f = x (2x^2 - 3) sqrt(1 + x^2) + 3 asinh x,
//   epsilon = rho c^2 + K g(x),   g = 3x (2x^2 + 1) sqrt(1 + x^2) - 3 asinh x - 8x^3,
// K = pi m c^2 / (3 lambda^3); and an optional correction -a K x^4 to the
// pressure, with 3 times it in the energy density (the Coulomb energy of
// the electrons about the nuclei, which goes as n^(4/3)).
#pragma once

#include "laws/law.h"

namespace laws {

class FermiGas : public Law {
public:
    // Fermions of mass `fermion` g, `perfermion` g of rest mass each, and the
    // correction's a (0 for none, else above 0).
    FermiGas(double fermion, double perfermion, double correction);

    double pressure(double rho) const override;
    State at(double p, Side side) const override;
    std::vector<double> joints() const override { return {}; }
    // With the correction the pressure reaches 0 at a density above 0,
    // where its stars end: none is centred below it.
    Densities densities() const override { return {density(zero_), HUGE_VAL}; }
    Constants constants() const override { return todaysconstants(); }

    // The relativity parameter at rest-mass density rho, and the density at x.
    double relativity(double rho) const;
    double density(double x) const;

private:
    double pressureat(double x) const;
    // dP/dx.
    double slope(double x) const;

    double k_;      // K, dyn/cm^2, over the rounded pi the Fermi integrals carry
    double c_;      // a K, dyn/cm^2
    double scale_;  // rho / x^3, g/cm^3
    double c2_;     // c^2, cm^2/s^2
    double zero_;   // x where the pressure is 0: 0 without the correction
};

// The ideal degenerate electron gas of a white dwarf: mu_e atomic mass
// units per electron; with z above 0, Salpeter's Coulomb correction of a
// lattice of nuclei of charge z.
FermiGas electrongas(double mue, double z);

// The ideal degenerate neutron gas of Oppenheimer and Volkoff.
FermiGas neutrongas();

} // namespace laws
