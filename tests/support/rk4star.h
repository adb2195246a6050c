// A relativistic star integrated apart from the converged solver, to hold
// its tidal deformability and moment of inertia against: the
// Tolman-Oppenheimer-Volkoff equations, the equation for y = r H'/H and the
// frame-dragging equation with j carried by dj/dr = -4 pi r e^lambda (e + P) j
// (not by the metric potential), in radius by the classical fourth-order
// Runge-Kutta method at a fixed step, out to the last step before the
// pressure would reach zero; the surface beyond it from the local
// polytrope, P ~ (R - r)^(Gamma/(Gamma-1)).
#pragma once

#include "laws/law.h"

struct Rk4Star {
    double mass;       // gravitational, solar masses
    double baryonmass; // solar masses
    double radius;     // km
    double k2;         // quadrupolar tidal Love number
    double lambda;     // (2/3) k2 (R c^2 / G M)^5
    double moment;     // g cm^2
};

// The star of `law` at central rest-mass density `density`, g/cm^3, with
// steps of `step` km. The law must reach zero energy density at zero
// pressure (no jumps).
Rk4Star rk4star(const laws::Law &law, double density, double step);
