// The law files the readers' tests start from: a plain table and a CompOSE
// pair of one law, P = K rho^2 with e = rho + P/c^2 (the first law at
// Gamma = 2), near the usual test star's and causal up to 1e16 g/cm^3.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace lawfiles {

const double light2 = 2.99792458e10 * 2.99792458e10;
const double mevfm3 = 1.602176634e-6 / 1e-39;               // erg/cm^3
const double neutron = 939.56542 * 1.602176634e-6 / light2; // g
const double stiffness = 1e5;                              // K, dyn/cm^2 per (g/cm^3)^2

inline double pressure(double rho) { return stiffness * rho * rho; }
inline double energy(double rho) { return rho + pressure(rho) / light2; }

// A number with every digit of its double.
inline std::string exact(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The rest-mass density of row k at `perdecade` rows a decade from 1e4 g/cm^3.
inline double density(int k, int perdecade) { return std::pow(10.0, 4.0 + static_cast<double>(k) / perdecade); }

// The law's plain table in CGS up to 1e16 g/cm^3, its columns parted by
// `separator`.
inline std::string table(int perdecade, const std::string &separator = " ")
{
    std::string text = "# P = K rho^2\nrho[g/cm3]" + separator + "e[g/cm3]" + separator + "p[dyn/cm2]\n";
    for (int k = 0; k <= 12 * perdecade; ++k) {
        double rho = density(k, perdecade);
        text += exact(rho) + separator + exact(energy(rho)) + separator + exact(pressure(rho)) + "\n";
    }
    return text;
}

// The same law as a CompOSE pair, with a neutron mass of 939 MeV in its
// eos.thermo: p = Q1 n_b, e = (1 + Q7) n_b m_n.
struct Pair {
    std::string nb, thermo;
};

inline Pair compose(int perdecade)
{
    int points = 12 * perdecade + 1;
    Pair out{"1\n" + std::to_string(points) + "\n", "939.0 938.27208816 1\n"};
    for (int k = 0; k < points; ++k) {
        double rho = density(k, perdecade), n = rho / neutron * 1e-39;
        double q1 = pressure(rho) / mevfm3 / n, q7 = energy(rho) * light2 / mevfm3 / (n * 939.0) - 1;
        out.nb += exact(n) + "\n";
        out.thermo += "0 " + std::to_string(k + 1) + " 3 " + exact(q1) + " 0 0 0 0 0 " + exact(q7) + " 0\n";
    }
    return out;
}

} // namespace lawfiles
