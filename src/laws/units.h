// The units of the tables of today's papers and the constants of the
// textbook gases, in CGS, for the laws that are solved with today's
// constants.
#pragma once

namespace laws {

constexpr double mev = 1.602176634e-6;   // erg in an MeV, exact since the 2019 SI
constexpr double neutronmev = 939.56542; // neutron mass, MeV (CODATA 2018)
constexpr double fm3 = 1e-39;            // cm^3 in a fm^3

constexpr double amu = 1.66053906660e-24;         // atomic mass unit, g (CODATA 2018)
constexpr double electronmass = 9.1093837015e-28; // g (CODATA 2018)
constexpr double planck = 6.62607015e-27;         // h, erg s, exact since the 2019 SI
constexpr double finestructure = 7.2973525693e-3; // e^2 / (hbar c) (CODATA 2018)

// The neutron mass in g, by today's c.
double neutronmass();

} // namespace laws
