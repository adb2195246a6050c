// The equations the converged solver integrates, each written once in the
// file named for it: the structure of the star (equations.cpp), its tidal
// perturbation (tidal.cpp), the dragging of its inertial frames
// (framedragging.cpp) and its radial pulsation (radial.cpp). Each gives
// d/dt with t = ln P, so that the joints of a law fall at fixed t; the
// stepper (solve.cpp) integrates them in s = sqrt(ln(Pc/P)), in which
// every quantity is a regular series about the centre, and
// d/ds = -2s d/dt. Each file also gives its quantities on
// the small sphere about the centre where the integration starts, from the
// series of its own equations, and what they make of the star at its
// surface. The list of what is integrated is components.h.
#pragma once

#include <cmath>
#include <vector>

#include "converged/converged.h"
#include "laws/law.h"

namespace converged {

// The star at one point, CGS: what every equation reads.
struct Point {
    double p;           // pressure, dyn/cm^2
    laws::State matter; // the law at p
    double r;           // radius, cm
    double m;           // enclosed gravitational mass, g
    double g;           // gravitational constant, cm^3 g^-1 s^-2
    double c2;          // speed of light squared, cm^2/s^2
    double metric;      // 1 - 2Gm/(r c^2) = e^-lambda; 1 in Newtonian gravity
    double rootmetric;  // its square root
    double centre;      // the star's central pressure, dyn/cm^2
};

// The centre: its pressure and matter, and the law's constants.
struct Centre {
    double p;           // dyn/cm^2
    laws::State matter;
    double g, c2;
};

// The structure: radius (cm), gravitational mass (g), baryon mass (g) and
// the metric potential nu (g_tt = -e^nu, from 0 at the centre).
struct Structure {
    double r, m, mb, nu;
};

// d/dt of the structure under the Tolman-Oppenheimer-Volkoff equations and
// under Newtonian hydrostatic equilibrium (mb is then m and not given, nu
// is twice the Newtonian potential over c^2).
Structure tolmanoppenheimervolkoff(const Point &x);
Structure hydrostatic(const Point &x);
// On the sphere where ln(Pc/P) = s^2.
Structure centresphere(const Centre &c, double s, bool relativistic);

// What a component's equations are given. On the central sphere: the
// centre, the structure there, the sphere's pressure and matter, and the
// radial pulsation's squared frequency by the clock at the centre (s^-2, 0
// in a pass that tries none).
struct Start {
    const Centre &centre;
    const Structure &sphere;
    double p;
    const laws::State &matter;
    bool relativistic;
    double omega2;
};

// At a point inside: the star there and d/dt of its structure, and the
// radial pulsation's squared frequency as on the sphere.
struct Here {
    const Point &x;
    const Structure &d;
    bool relativistic;
    double omega2;
};

// One trial of the radial pulsation: the squared frequency its pass
// integrates at, and what the radial equations make of it at the surface.
// The star's own clock at the centre runs slower than one far away by
// e^(nu_c/2), so a frequency seen from far away is omega^2 = omega2 e^nu_c.
struct Trial {
    double omega2;          // by the clock at the centre, s^-2
    double residual = NAN;  // Delta P at the surface over the central pressure,
    double scale = NAN;     // times e^scale
    double phase = NAN;     // the phase of (xi, Delta P) there, from the centre's
    double lapse = NAN;     // nu_c, matched to the exterior (0 in Newtonian gravity)
};

// At a joint of the law, where the matter steps from `denser` to `lighter`;
// x holds the denser side.
struct Across {
    const Point &x;
    const laws::State &denser, &lighter;
    bool relativistic;
};

// At the surface, x holding the matter just inside it. The structure's own
// numbers (radius, mass, compactness) are in the result before any other
// component reads it; a component that matches the star's profile to the
// exterior does so in `profile` where there is one.
struct End {
    const Point &x;
    const laws::Constants &k;
    bool relativistic;
    std::vector<ProfilePoint> *profile;
    Trial *trial; // a trial of the radial pulsation, or none
};

// Each component's part, in the order of components.h: its numbers on the
// central sphere, their d/dt, their change across a joint, what they give
// the result at the surface, and what they show at a point of the profile.

// The structure (equations.cpp): r and m, in cm and g.
void structurecentre(const Start &s, double v[]);
void structurerate(const Here &h, const double v[], double dvdt[]);
void structuresurface(const End &e, const double v[], ConvergedResult &out);

// The baryon mass, g (TOV).
void baryoncentre(const Start &s, double v[]);
void baryonrate(const Here &h, const double v[], double dvdt[]);
void baryonsurface(const End &e, const double v[], ConvergedResult &out);

// The metric potential nu, matched to the exterior at the surface.
void potentialcentre(const Start &s, double v[]);
void potentialrate(const Here &h, const double v[], double dvdt[]);
void potentialsurface(const End &e, const double v[], ConvergedResult &out);
void potentialprofile(const double v[], ProfilePoint &q);

// The tidal y = r H'/H (tidal.cpp), which jumps where the energy density
// steps; the Love number k2 and the deformability at the surface.
void tidalcentre(const Start &s, double v[]);
void tidalrate(const Here &h, const double v[], double dvdt[]);
void tidaljump(const Across &a, double v[]);
void tidalsurface(const End &e, const double v[], ConvergedResult &out);

// Frame dragging (framedragging.cpp): omega-bar scaled to 1 at the centre
// and phi = r^4 e^(-lambda/2) d omega-bar/dr (cm^3), TOV; the moment of
// inertia at the surface.
void draggingcentre(const Start &s, double v[]);
void draggingrate(const Here &h, const double v[], double dvdt[]);
void draggingsurface(const End &e, const double v[], ConvergedResult &out);
void draggingprofile(const double v[], ProfilePoint &q);

// The Newtonian moment of inertia (8 pi / 3) int rho r^4 dr, g cm^2.
void inertiacentre(const Start &s, double v[]);
void inertiarate(const Here &h, const double v[], double dvdt[]);
void inertiasurface(const End &e, const double v[], ConvergedResult &out);

// The radial pulsation (radial.cpp): xi = Delta r / r and Delta P over the
// central pressure, both over a scale, the phase of the two, the scale's
// logarithm, and under TOV e^-(nu - nu_c); it steps at a joint where the energy
// density does, and leaves the trial its residual, phase and lapse at the
// surface.
void radialcentre(const Start &s, double v[]);
void radialrate(const Here &h, const double v[], double dvdt[]);
void radialjump(const Across &a, double v[]);
void radialsurface(const End &e, const double v[], ConvergedResult &out);
void radialprofile(const double v[], ProfilePoint &q);

} // namespace converged
