// A table law strong enough for a third family, and its family found apart
// from the converged solver, for the tests of stars of a given mass.
//
// SLy up to 1e15 g/cm^3, then an energy-density jump of 130 % at the
// transition's pressure P_t, then matter with c_s^2 = 1: P = c^2 (e - e*),
// e* = e_d - P_t/c^2, and by the first law d ln rho = de / (e + P/c^2) =
// de / (2e - e*), rho = rho_d ((2e - e*)/(2e_d - e*))^(1/2); across the
// jump rho_d = rho_t (e_d + P_t/c^2) / (e_t + P_t/c^2). The jump is far
// above Seidov's 1/2 + 3/2 P/epsilon: the mass falls as soon as the centre
// passes the gap, and the stiff cores rise again to a third family.
#pragma once

#include <string>
#include <vector>

#include "laws/law.h"

struct ThirdFamilyTable {
    std::string file;       // the plain table, rho[g/cm3] e[g/cm3] p[dyn/cm2]
    double lighter, denser; // the two sides of the gap, g/cm^3
};

// The table, written in a fresh directory; SLy up to `transition` g/cm^3
// and an energy density `jump` times the lighter side's above it, with
// `stiffrows` rows of the stiff matter, 100 a decade of e.
ThirdFamilyTable thirdfamilytable(double transition = 1e15, double jump = 2.3, int stiffrows = 200);

// The family past the gap by the fixed-step integration in radius (which
// needs no jump condition for the mass and the radius, both continuous
// across a jump of the density), at steps of 1e-3 km over central
// densities 3 % apart from the gap's denser side to 1e16 g/cm^3: its
// lightest star, its heaviest, and the hadronic maximum (the last star of
// the lighter phase). No family: lowest and highest at the scan's end.
struct ThirdFamily {
    std::vector<double> density, mass; // the scan
    std::size_t lowest = 0, highest = 0; // places in it of the family's lightest and heaviest
    double hadronic = 0.0;             // solar masses
};

ThirdFamily thirdfamily(const laws::Law &law, const ThirdFamilyTable &t);
