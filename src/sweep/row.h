// A sweep's row: one star of a condition code or of an --eos law, as the
// program's fixed-step integrators leave it in slot 0 of the model set
// (one-model sets integrated by starcal, at the divisor and, to take the
// step to zero, at two and four times it) and as the converged solver
// finds it, side by side.
#pragma once

#include <cstdint>
#include <limits>

#include "converged/converged.h"
#include "sweep/stability.h"

namespace sweep {

// What slot 0 of the model set holds once its model is integrated.
struct Result {
    double drx;            // radial step width, cm
    double radiusratio;    // polar radius, solar radii
    double majorratio;     // equatorial radius, solar radii
    double massratio;      // mass, upper bound, solar masses
    double massinner;      // mass, lower bound, solar masses
    double redshift;       // surface gravitational redshift
    double binding_energy; // erg
    double thermal_energy; // erg
    double moment;         // moment of inertia, g cm^2
    double tc;             // upper bound of the central temperature, K
    std::int16_t steps;    // radial steps taken
    std::int16_t pflagx;   // 1: ended on the pressure cut-off
    std::int16_t flyapart; // 1: centrifugal acceleration reached gravity
};

// A radius in solar radii in km, as the model block shows it.
double kilometres(double solarradii);

// How a model ended: at its surface, with every step used, where the
// metric or the rotation factor reached 0, or before its first shell
// because its central pressure is already at the surface cut-off.
enum class Ending { surface, steplimit, relativisticlimit, noshell };

// The ending as the table and the CSV name it.
const char *endingname(Ending e);

// The error of an --eos table's interpolation, estimated for one model:
// the star solved again on the table's even rows and on its odd rows, and
// the larger of the two relative differences from the table's own star.
struct TableError {
    bool surface = false; // both halves' stars reached their surface: the numbers hold
    double mass = 0;      // relative, of the converged mass
    double radius = 0;    // relative, of the radius
    double lambda = 0;    // relative, of the tidal deformability
};

// The converged star's radial oscillations: the fundamental's squared
// frequency, signed, and the fundamental's and first overtone's frequencies;
// NaN where not run, where the search found no mode, and for a frequency
// where its omega^2 <= 0.
struct RadialModes {
    double omega2 = std::numeric_limits<double>::quiet_NaN(); // s^-2
    double f0 = std::numeric_limits<double>::quiet_NaN();     // kHz
    double f1 = std::numeric_limits<double>::quiet_NaN();     // kHz
};

struct Row {
    int model = 0;       // number in the whole sweep, from 0
    int law = 0;         // place of its law in a run of several (Plan::place), 0 in a run of one
    double density = 0;  // central density, g/cm^3
    double pressure = 0; // central pressure of the law, dyn/cm^2 (prescribed integrators)
    Result result{};     // the prescribed integrators at the divisor (not run: converged only)
    Ending ending = Ending::surface;
    Result doubled{};    // the same at twice the divisor (--extrapolate only)
    Ending doubledending = Ending::surface;
    Result quadrupled{}; // the same at four times the divisor (--extrapolate only)
    Ending quadrupledending = Ending::surface;
    ConvergedResult converged{}; // the converged solver (--solver converged or both)
    TableError tableerror{};     // --table-error only
    RadialModes modes{};         // of the converged star, unless --no-modes
    // The central density lies inside a first-order transition's density
    // gap of the --eos law: the star whose centre sits at the transition's
    // pressure, which the stability count and --max leave out.
    bool ingap = false;
    bool profilewritten = false;   // the model's profile file is in place (--profile only)
    std::uint32_t profilecheck = 0; // the CRC-32 of that file's text
    // Against radial oscillation, by the turning point rule along the sweep's
    // converged models; set once every row is back.
    Stability stability = Stability::unknown;
};

} // namespace sweep
