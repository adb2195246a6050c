// The equations the converged solver integrates, each written once in the
// file named for it: the structure of the star (equations.cpp), its tidal
// perturbation (tidal.cpp) and the dragging of its inertial frames
// (framedragging.cpp). Each gives d/dt with t = ln P, so that the joints of
// a law fall at fixed t; the stepper (solve.cpp) integrates them in
// s = sqrt(ln(Pc/P)), in which every quantity is a regular series about
// the centre, and d/ds = -2s d/dt. Each file also gives its quantities on
// the small sphere about the centre where the integration starts, from the
// series of its own equations.
#pragma once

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

// d/dt of y = r H'/H, the static quadrupolar tidal perturbation, given
// dr/dt; its value on the central sphere of radius r; its jump where the
// energy density steps from `denser` to `lighter` matter at x; and the Love
// number k2 from the compactness and y at the surface.
double tidal(const Point &x, double y, double drdt, bool relativistic);
double tidalcentre(const Centre &c, double r, bool relativistic);
double tidaljump(const Point &x, const laws::State &denser, const laws::State &lighter,
                 bool relativistic);
double lovenumber(double compactness, double y, bool relativistic);

// The frame-dragging angular velocity omega-bar, scaled to 1 at the centre,
// and phi = r^4 e^(-lambda/2) d omega-bar/dr (cm^3): d/dt given dnu/dt and
// dr/dt, and on the central sphere.
struct Dragging {
    double omegabar, phi;
};
Dragging framedragging(const Point &x, double dnudt, const Dragging &w, double drdt);
Dragging draggingcentre(const Centre &c, double r);
// The moment of inertia, g cm^2, from omega-bar and phi at the surface x;
// and the star's angular velocity in the scale of that omega-bar.
struct Rotation {
    double moment, omega;
};
Rotation rotation(const Point &x, const Dragging &w);
// Newtonian: d/dt of (8 pi / 3) integral rho r^4 dr, g cm^2, and its value
// on the central sphere.
double newtonianmoment(const Point &x, double drdt);
double newtonianmomentcentre(const Centre &c, double r);

} // namespace converged
