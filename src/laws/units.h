// The units of the tables of today's papers, in CGS, for the laws that are
// solved with today's constants.
#pragma once

namespace laws {

constexpr double mev = 1.602176634e-6;   // erg in an MeV, exact since the 2019 SI
constexpr double neutronmev = 939.56542; // neutron mass, MeV (CODATA 2018)
constexpr double fm3 = 1e-39;            // cm^3 in a fm^3

// The neutron mass in g, by today's c.
double neutronmass();

} // namespace laws
