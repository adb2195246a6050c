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

// omega-bar' = phi / (r^4 e^(-lambda/2)) and, since (r^4 j omega-bar')' =
// -4 r^3 j' omega-bar and nu' + lambda' = 8 pi r e^lambda (e + P),
// phi' = 16 pi r^4 e^(lambda/2) (e + P) omega-bar + (nu'/2) phi.
Dragging framedragging(const Point &x, double dnudt, const Dragging &w, double drdt)
{
    double toc = x.g / x.c2;
    double r4 = x.r * x.r * x.r * x.r;
    double sum = toc * (x.matter.energy + x.p / x.c2);
    return {w.phi / (r4 * x.rootmetric) * drdt,
            4.0 * sphere * r4 * sum * w.omegabar / x.rootmetric * drdt + 0.5 * dnudt * w.phi};
}

// omega-bar = 1 + (8 pi / 5)(ec + Pc) r^2 and phi = (16 pi / 5)(ec + Pc) r^5,
// G = c = 1, with e^(-lambda/2) = 1 at the centre.
Dragging draggingcentre(const Centre &c, double r)
{
    double toc = c.g / c.c2;
    double sum = toc * (c.matter.energy + c.p / c.c2);
    double r2 = r * r;
    return {1.0 + 2.0 * sphere / 5.0 * sum * r2, 4.0 * sphere / 5.0 * sum * r2 * r2 * r};
}

// At the surface j is 1, so J = R^4 omega-bar'(R) / 6 = phi / (6 e^(-lambda/2));
// Omega = omega-bar(R) + 2J/R^3 and I = J / Omega, in cm^3 for G = c = 1.
Rotation rotation(const Point &x, const Dragging &w)
{
    double momentum = w.phi / (6.0 * x.rootmetric);
    double omega = w.omegabar + 2.0 * momentum / (x.r * x.r * x.r);
    return {momentum / omega * x.c2 / x.g, omega};
}

double newtonianmoment(const Point &x, double drdt)
{
    double r2 = x.r * x.r;
    return 2.0 * sphere / 3.0 * x.matter.density * r2 * r2 * drdt;
}

// (8 pi / 15) rho_c r^5.
double newtonianmomentcentre(const Centre &c, double r)
{
    double r2 = r * r;
    return 2.0 * sphere / 15.0 * c.matter.density * r2 * r2 * r;
}

} // namespace converged
