// The dragging of inertial frames by a slowly and rigidly rotating star,
// to first order in its angular velocity Omega: Hartle (1967, ApJ 150,
// 1005). omega-bar = Omega - omega, omega the angular velocity of the
// frames, obeys (r^4 j omega-bar')' + 4 r^3 j' omega-bar = 0 with
// j = e^(-(nu + lambda)/2); outside the star omega-bar = Omega - 2J/r^3.
// In Newtonian gravity there is no dragging, and I = (8 pi / 3) int rho r^4 dr.
//
// Units: omega-bar is scaled to 1 at the centre (the equation is linear);
// phi = r^4 e^(-lambda/2) omega-bar' = e^(nu/2) r^4 j omega-bar' in cm^3,
// which needs no e^nu; the moment of inertia in g cm^2. The
// equations take CGS values and form G = c = 1 quantities from them:
// e -> G e/c^2 and P -> G P/c^4 in cm^-2, m -> G m/c^2 in cm.
#include <cmath>

#include "converged/equations.h"

namespace converged {

namespace {

const double sphere = 4.0 * M_PI;

} // namespace

// omega-bar = 1 + (8 pi / 5)(ec + Pc) r^2 and phi = (16 pi / 5)(ec + Pc) r^5,
// G = c = 1, with e^(-lambda/2) = 1 at the centre.
void draggingcentre(const Start &s, double v[])
{
    const Centre &c = s.centre;
    double toc = c.g / c.c2;
    double sum = toc * (c.matter.energy + c.p / c.c2);
    double r2 = s.sphere.r * s.sphere.r;
    v[0] = 1.0 + 2.0 * sphere / 5.0 * sum * r2;
    v[1] = 4.0 * sphere / 5.0 * sum * r2 * r2 * s.sphere.r;
}

// omega-bar' = phi / (r^4 e^(-lambda/2)) and, since (r^4 j omega-bar')' =
// -4 r^3 j' omega-bar and nu' + lambda' = 8 pi r e^lambda (e + P),
// phi' = 16 pi r^4 e^(lambda/2) (e + P) omega-bar + (nu'/2) phi.
void draggingrate(const Here &h, const double v[], double dvdt[])
{
    const Point &x = h.x;
    double omegabar = v[0], phi = v[1];
    double drdt = h.d.r;
    double toc = x.g / x.c2;
    double r4 = x.r * x.r * x.r * x.r;
    double sum = toc * (x.matter.energy + x.p / x.c2);
    dvdt[0] = phi / (r4 * x.rootmetric) * drdt;
    dvdt[1] = 4.0 * sphere * r4 * sum * omegabar / x.rootmetric * drdt + 0.5 * h.d.nu * phi;
}

// At the surface j is 1, so J = R^4 omega-bar'(R) / 6 = phi / (6 e^(-lambda/2));
// Omega = omega-bar(R) + 2J/R^3 and I = J / Omega, in cm^3 for G = c = 1.
// The profile's omega-bar, integrated from 1 at the centre, is then taken
// over Omega.
void draggingsurface(const End &e, const double v[], ConvergedResult &out)
{
    const Point &x = e.x;
    double momentum = v[1] / (6.0 * x.rootmetric);
    double omega = v[0] + 2.0 * momentum / (x.r * x.r * x.r);
    out.moment = momentum / omega * x.c2 / x.g;
    if (e.profile)
        for (ProfilePoint &q : *e.profile)
            q.omegabar /= omega;
}

void draggingprofile(const double v[], ProfilePoint &q) { q.omegabar = v[0]; }

// (8 pi / 15) rho_c r^5 on the central sphere.
void inertiacentre(const Start &s, double v[])
{
    double r = s.sphere.r;
    double r2 = r * r;
    v[0] = 2.0 * sphere / 15.0 * s.centre.matter.density * r2 * r2 * r;
}

void inertiarate(const Here &h, const double[], double dvdt[])
{
    double r2 = h.x.r * h.x.r;
    dvdt[0] = 2.0 * sphere / 3.0 * h.x.matter.density * r2 * r2 * h.d.r;
}

void inertiasurface(const End &, const double v[], ConvergedResult &out) { out.moment = v[0]; }

} // namespace converged
