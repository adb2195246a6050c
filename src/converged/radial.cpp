// The adiabatic radial pulsation of a static star, e^(i omega t) in time, as
// the Lagrangian displacement xi = Delta r / r and the Lagrangian pressure
// perturbation Delta P: Chanmugam (1977, ApJ 217, 799) in the form of
// Kokkotas and Ruoff (2001, A&A 366, 565), G = c = 1, ' = d/dr,
//   xi'      = -(3 xi + Delta P/(Gamma P))/r - P' xi/(P + e),
//   Delta P' = xi [omega^2 e^(lambda - nu) (P + e) r - 4 P']
//            + xi [P'^2 r/(P + e) - 8 pi e^lambda (P + e) P r]
//            + Delta P [P'/(P + e) - 4 pi (P + e) r e^lambda],
// regular at the centre where Delta P = -3 Gamma P xi, an eigenmode where
// Delta P = 0 at the surface. Gamma = (e + P)/P dP/de is the index of the
// cold law itself, so that omega_0^2 = 0 where the mass turns with the
// central density. In Newtonian gravity the same equations to lowest order
// in GM/(r c^2) and P/(rho c^2): xi' = -(3 xi + Delta P/(Gamma P))/r and
// Delta P' = rho xi (omega^2 r + 4 G m/r^2), the linear adiabatic wave
// equation (Cox 1980, Theory of Stellar Pulsation, ch. 8). Where the
// energy density jumps at one pressure, the matter converts between its
// phases as fast as it oscillates (Haensel, Zdunik and Schaeffer 1989,
// A&A 217, 137; Pereira, Flores and Lugones 2018, ApJ 860, 12): Delta P
// and xi - Delta P/(r P') hold across the joint.
//
// Units: the numbers are xi, a pure number, and zeta = Delta P / P_c, the
// central pressure's fraction, both over e^a; the phase theta = atan2(xi,
// zeta), integrated so that it runs on through every turn; the scale a; and
// under TOV e^-(nu - nu_c), which the trial's frequency needs and which is
// integrated from 1 at the centre. The equations are linear, so a may grow
// at any rate: it takes up the growth of (xi, zeta) beyond 1e50, where a
// trial far below a mode grows exponentially through an extended envelope,
// and is 0 wherever the pair stays below that. The trial's omega2 is
// omega^2 e^(-nu_c), the squared frequency by the clock at the centre,
// s^-2. The equations take CGS values and form the G = c = 1 quantities of
// the literature from them: e -> G e/c^2 and P -> G P/c^4 in cm^-2,
// omega^2 -> omega^2/c^2.
//
// The phase counts the zeros of xi: where xi = 0, xi' = -Delta P/(r Gamma P)
// has the sign opposite to zeta's, so theta always falls through a multiple
// of pi, and a zero is never passed twice; across a joint xi moves opposite
// to zeta too. xi is 1 at the centre, or, where an incompressible centre
// does not move, Delta P is -3 P_c there.
#include <cmath>

#include "converged/equations.h"

namespace converged {

namespace {

const double sphere = 4.0 * M_PI;

// The size of (xi, zeta) e^-a beyond which the scale takes up their growth.
const double bound = 1e50;

// 1/Gamma = P (d epsilon/dP) / (epsilon + P), which an incompressible layer
// makes 0.
double compliance(double p, const laws::State &matter, double c2)
{
    return p * matter.dedp / (matter.energy * c2 + p);
}

// d r/d t = P/P' on either side of a joint, from its side's matter.
double radialstretch(const Point &x, const laws::State &matter, bool relativistic)
{
    Point side = x;
    side.matter = matter;
    return relativistic ? tolmanoppenheimervolkoff(side).r : hydrostatic(side).r;
}

} // namespace

// With k = 1/Gamma_c, xi = k + A r^2 and Delta P/P = -3 + B r^2 (which holds
// at k = 0 too, and is then scaled by 1/k where k > 0), the terms in r of
// the equations give, G = c = 1, P = Pc + P2 r^2 (P2 as in
// centresphere), sigma^2 = omega^2 e^(-nu_c):
//   B = [k (sigma^2 (Pc + ec) - 8 P2 - 8 pi (Pc + ec) Pc)
//        - 3 Pc (2 P2/(Pc + ec) - 4 pi (Pc + ec)) + 6 P2] / (2 Pc),
//   5 A = -k B + 3 k2 - 2 k P2/(Pc + ec),
// with 1/Gamma = k + k2 r^2, k2 r^2 taken from the matter on the sphere. In
// Newtonian gravity P2 = -(2 pi/3) G rho_c^2,
// B = [k rho_c (omega^2 + (16 pi/3) G rho_c) + 6 P2]/(2 Pc) and 5 A = -k B + 3 k2.
// The terms left out are of order r^4; they start the decaying solution
// xi ~ r^-3 beside the regular one, which then falls by (r/R)^3 to the surface.
void radialcentre(const Start &s, double v[])
{
    const Centre &c = s.centre;
    double k = compliance(c.p, c.matter, c.c2);
    double dk = compliance(s.p, s.matter, c.c2) - k; // k2 r^2
    double r2 = s.sphere.r * s.sphere.r;
    double br2, ar2;
    if (s.relativistic) {
        double toc = c.g / c.c2;
        double e = toc * c.matter.energy;
        double p = toc * c.p / c.c2;
        double sum = e + p;
        double p2 = -2.0 * M_PI / 3.0 * sum * (e + 3.0 * p);
        double sigma2 = s.omega2 / c.c2;
        br2 = (k * (sigma2 * sum - 8.0 * p2 - 2.0 * sphere * sum * p)
               - 3.0 * p * (2.0 * p2 / sum - sphere * sum) + 6.0 * p2)
              * r2 / (2.0 * p);
        ar2 = (-k * br2 + 3.0 * dk - 2.0 * k * p2 * r2 / sum) / 5.0;
    } else {
        double ro = c.matter.density;
        double p2 = -2.0 * M_PI / 3.0 * c.g * ro * ro;
        br2 = (k * ro * (s.omega2 + 4.0 * sphere / 3.0 * c.g * ro) + 6.0 * p2) * r2 / (2.0 * c.p);
        ar2 = (-k * br2 + 3.0 * dk) / 5.0;
    }
    double scale = k > 0.0 ? 1.0 / k : 1.0;
    v[0] = (k + ar2) * scale;
    v[1] = (-3.0 + br2) * s.p / c.p * scale;
    v[2] = std::atan2(v[0], v[1]);
    v[3] = 0.0;
    if (s.relativistic)
        v[4] = std::exp(-s.sphere.nu);
}

// In t = ln P, d/dt = (dr/dt) d/dr with dr/dt = P/P':
//   d xi/dt   = -(dr/dt)(3 xi + zeta Pc/(Gamma P))/r - P xi/(P + e),
//   d zeta/dt = (xi/Pc) [sigma^2 e^(lambda - (nu - nu_c)) (P + e) r (dr/dt) - 4 P
//               + P P' r/(P + e) - 8 pi e^lambda (P + e) P r (dr/dt)]
//             + zeta [P/(P + e) - 4 pi (P + e) r e^lambda (dr/dt)];
// Newtonian d zeta/dt = xi (omega^2 rho r (dr/dt) - 4 P)/Pc. Towards the
// surface d zeta/dt goes to 0 with P: Delta P stays finite, and a trial off
// a mode leaves it there, where xi grows as P^(-1/Gamma). The scale grows
// at the pair's own rate, weighted by n^2/(n^2 + bound^2), n^2 = xi^2 + zeta^2.
void radialrate(const Here &h, const double v[], double dvdt[])
{
    const Point &x = h.x;
    double xi = v[0], zeta = v[1];
    double r = x.r;
    double drdt = h.d.r;
    double squeeze = x.centre * x.matter.dedp / (x.matter.energy * x.c2 + x.p); // Pc/(Gamma P)
    if (h.relativistic) {
        double toc = x.g / x.c2;
        double e = toc * x.matter.energy;
        double p = toc * x.p / x.c2;
        double pc = toc * x.centre / x.c2;
        double sum = e + p;
        double lambda = 1.0 / x.metric;
        double sigma2 = h.omega2 / x.c2 * v[4];
        double gradient = p / drdt; // P'
        dvdt[0] = -drdt * (3.0 * xi + zeta * squeeze) / r - p / sum * xi;
        dvdt[1] = xi
                      * (sigma2 * lambda * sum * r * drdt - 4.0 * p + p * gradient * r / sum
                         - 2.0 * sphere * lambda * sum * p * r * drdt)
                      / pc
                  + zeta * (p / sum - sphere * sum * r * lambda * drdt);
        dvdt[4] = -v[4] * h.d.nu;
    } else {
        dvdt[0] = -drdt * (3.0 * xi + zeta * squeeze) / r;
        dvdt[1] = xi * (h.omega2 * x.matter.density * r * drdt - 4.0 * x.p) / x.centre;
    }
    double n2 = xi * xi + zeta * zeta;
    dvdt[2] = (zeta * dvdt[0] - xi * dvdt[1]) / n2;
    dvdt[3] = (xi * dvdt[0] + zeta * dvdt[1]) / (n2 + bound * bound);
    dvdt[0] -= dvdt[3] * xi;
    dvdt[1] -= dvdt[3] * zeta;
}

// Delta P holds, and xi - Delta P/(r P') = xi - zeta (Pc/P)(dr/dt)/r, so xi
// gains zeta (Pc/P)(dr/dt_lighter - dr/dt_denser)/r; the phase follows xi
// through less than half a turn, as zeta keeps its sign.
void radialjump(const Across &a, double v[])
{
    const Point &x = a.x;
    double stretch = radialstretch(x, a.lighter, a.relativistic) - radialstretch(x, a.denser, a.relativistic);
    double before = std::atan2(v[0], v[1]);
    v[0] += v[1] * x.centre / x.p * stretch / x.r;
    v[2] += std::remainder(std::atan2(v[0], v[1]) - before, 2.0 * M_PI);
}

// The trial's residual is Delta P at the surface, 0 for a mode; the lapse
// nu_c = ln(1 - 2GM/(R c^2)) - (nu - nu_c)(R).
void radialsurface(const End &e, const double v[], ConvergedResult &out)
{
    e.trial->residual = v[1];
    e.trial->scale = v[3];
    e.trial->phase = v[2];
    e.trial->lapse = e.relativistic ? std::log(1.0 - 2.0 * out.compactness) + std::log(v[4]) : 0.0;
}

void radialprofile(const double v[], ProfilePoint &q)
{
    q.xi = v[0] * std::exp(v[3]);
    q.deltap = v[1] * std::exp(v[3]);
}

} // namespace converged
