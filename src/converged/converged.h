// The converged solver: any law behind the seam of laws/law.h (the
// condition codes' closed forms, tables, parametrised and piecewise laws)
// integrated from the centre to the surface by an adaptive high-order
// method to a stated relative tolerance, under Newtonian hydrostatic
// equilibrium or the Tolman-Oppenheimer-Volkoff equations, with the tidal
// and frame-dragging equations beside them. It stands beside the program's
// fixed-step integrators and shares none of their kernels, so the two can
// be held against each other. It keeps no state of its own: any number of
// threads may solve stars of one law at once.
#pragma once

#include <vector>

#include "laws/codes.h"

struct ConvergedResult {
    bool surface = false;          // the pressure fell to zero: the numbers below hold
    const char *failure = nullptr; // why not, when surface is false
    bool relativistic = false;     // integrated by TOV, else by Newtonian gravity
    double mass = 0.0;             // solar masses; the gravitational mass under TOV
    double radius = 0.0;           // km, where the pressure reaches zero
    double baryonmass = 0.0;       // rest mass, solar masses (TOV only)
    double redshift = 0.0;         // surface gravitational redshift (TOV only)

    // The observables, integrated in the same pass as the structure; 0 when
    // not asked for or without a surface.
    double compactness = 0.0;          // GM/(R c^2)
    double k2 = 0.0;                   // quadrupolar tidal Love number
    double lambda = 0.0;               // tidal deformability (2/3) k2 (R c^2/(G M))^5
    double moment = 0.0;               // moment of inertia of slow rigid rotation, g cm^2
    double bindingenergy = 0.0;        // (baryon - gravitational mass) c^2, erg (TOV only)
    double centralpressure = 0.0;      // dyn/cm^2
    double centralenergydensity = 0.0; // erg/cm^3
    double centralsoundspeed = 0.0;    // in units of c
    bool causal = true;                // the sound speed is at most c everywhere inside
};

// A star at one accepted step of the solver, for the model's profile.
struct ProfilePoint {
    double radius;         // km
    double mass;           // enclosed gravitational mass, solar masses
    double pressure;       // dyn/cm^2
    double energydensity;  // erg/cm^3
    double density;        // rest-mass density, g/cm^3
    double nu = 0.0;       // metric potential, g_tt = -exp(nu), matched at the surface
    double omegabar = 1.0; // frame dragging: omega-bar over the star's angular velocity
                           // (1 in Newtonian gravity, which drags no frames)
    double xi = 0.0;       // in a pass of the radial pulsation only: xi = Delta r / r
    double deltap = 0.0;   // and Delta P over the central pressure
};

// How one model is solved.
struct Solve {
    bool relativistic = true; // TOV, else Newtonian gravity
    double tolerance = 1e-10; // relative error allowed on every step: at 1e-10
                              // masses and radii hold to 1e-8 of themselves
    bool observables = true;  // the tidal and frame-dragging equations beside the structure
};

// One model of `law` at central rest-mass density `density`, g/cm^3, from its
// centre to its surface; with `profile`, the star at every accepted step.
ConvergedResult solvelaw(const laws::Law &law, double density, const Solve &how,
                         std::vector<ProfilePoint> *profile = nullptr);

// One model of a condition code: its closed-form law at the model's density,
// by the gravity the code is built with (how.relativistic is not read); a
// failure for a code that does not exist.
ConvergedResult solvecode(const laws::Condition &model, const Solve &how,
                          std::vector<ProfilePoint> *profile = nullptr);

// The radial oscillations of one star, from the fundamental up: the
// adiabatic pulsation with the index of the cold law itself, Gamma =
// (epsilon + P)/P d P/d epsilon, so that the fundamental's omega^2 passes 0
// exactly where the mass has a turning point as the central density rises,
// and the star is stable where it is positive. At a joint where the energy
// density jumps, the matter converts between its phases as fast as it
// oscillates.
struct Modes {
    const char *failure = nullptr; // why there are none; null when the lists hold
    std::vector<double> omega2;    // omega_n^2 seen from far away, s^-2, signed, n = 0, 1, ...
    std::vector<double> frequency; // omega_n / (2 pi), kHz; NaN where omega_n^2 <= 0
};

// The fundamental's eigenfunction at one accepted step of its pass,
// normalised to xi = 1 at the centre (where an incompressible centre does
// not move, to Delta P / P = -3 there). The points end where the residual
// of the mode's root over the pressure would reach 1e-5 of Delta P / P at
// the centre, about where the pressure has fallen to 1e-9 of the centre's:
// beyond, Delta P / P would show the residual rather than the mode.
struct ModePoint {
    double radius;   // km
    double pressure; // dyn/cm^2
    double xi;       // Delta r / r
    double deltap;   // Delta P / P
};

// The lowest `count` radial modes of `law` at central rest-mass density
// `density`, g/cm^3, by how.relativistic gravity to how.tolerance (the
// observables are not read); with `eigenfunction`, the fundamental's.
Modes radialmodes(const laws::Law &law, double density, const Solve &how, int count = 2,
                  std::vector<ModePoint> *eigenfunction = nullptr);

// The same for a condition code, by the gravity the code is built with.
Modes radialmodescode(const laws::Condition &model, const Solve &how, int count = 2,
                      std::vector<ModePoint> *eigenfunction = nullptr);
