// The physical constants and recurring numbers of TOLVERI, each written once
// with the digits its formulas have always used: a rounded pi, a rounded 2 pi
// in the rotation rates. A rounder or a more exact value would move printed
// digits, so none of them is derived from another here.
#pragma once

// The stellar-structure side, CGS.
constexpr double rsolar = 6.95987e10; // solar radius, cm
constexpr double rsolkm = 695987;     // solar radius, km
constexpr double msolar = 1.9892e33;  // solar mass, g
constexpr double hbar = 1.055e-27;    // erg s
constexpr double kb = 1.381e-16;      // Boltzmann constant, erg/K
constexpr double mproton = 1.673e-24; // proton mass, g
constexpr double c = 2.9979e10;       // speed of light, cm/s
constexpr double g = 6.67e-8;         // gravitational constant, cm^3/(g s^2)
constexpr double cmperkm = 100000;    // cm in a km, for the lengths shown in km

// Geometry, on pi = 3.14159.
constexpr double pi = 3.14159;
constexpr double fourpi3 = 4.188786666666666;    // 4/3 pi: volume of a sphere or spheroid
constexpr double fourpi = 12.56636;              // 4 pi: area of a sphere, for thin shells
constexpr double twopi = 6.28318;                // 2 pi: radians per revolution
constexpr double twooverpi = 0.6366203100977531; // 2/pi: mean |sin| over a half circle

// Density above which the quark-model pressure limit takes over, g/cm^3;
// the density itself keeps the law of its condition code.
constexpr double quarkedge = 1.44e16;

// The Eddington standard model of the DUDI VAROZU works in SI units.
namespace si {
constexpr double msun = 1.99e30;   // mass of the Sun, kg
constexpr double rsun = 6.96e8;    // radius of the Sun, m
constexpr double mh = 1.6748e-27;  // mass of the hydrogen atom, kg
constexpr double k = 1.3805e-23;   // Boltzmann's constant, J/K
constexpr double a = 7.564895e-16; // radiation density constant, J m^-3 K^-4
constexpr double g = 6.67e-11;     // gravitational constant, m^3/(kg s^2)
} // namespace si
