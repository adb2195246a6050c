// The static even-parity quadrupolar perturbation of a star by a distant
// tidal field, as y = r H'/H of the perturbed metric function H: Hinderer
// (2008, ApJ 677, 1216), in the form of Damour and Nagar (2009) and of
// Postnikov, Prakash and Lattimer (2010, PRD 82, 024016), whose jump
// condition carries y across a step of the energy density. The Newtonian
// form is the perturbed Poisson equation for the potential's quadrupole.
//
// Units: y is a pure number. The equations take CGS values and form the
// G = c = 1 quantities of the literature from them: e -> G e/c^2 and
// P -> G P/c^4 in cm^-2, m -> G m/c^2 in cm.
#include <cmath>

#include "converged/equations.h"

namespace converged {

namespace {

const double sphere = 4.0 * M_PI;

// Below this compactness the closed form of k2 loses 1e-16 / C^4 of itself:
// its denominator cancels to order C^5.
const double seriesbelow = 0.1;

// Across a step of the energy density by de outward, y gains
// -4 pi r^3 de / (m + 4 pi r^3 P) (G = c = 1); Newtonian -4 pi r^3 drho / m.
double step(const Point &x, const laws::State &denser, const laws::State &lighter,
            bool relativistic)
{
    double r3 = x.r * x.r * x.r;
    if (relativistic)
        return -sphere * r3 * (denser.energy - lighter.energy) / (x.m + sphere * r3 * x.p / x.c2);
    return -sphere * r3 * (denser.density - lighter.density) / x.m;
}

// k2 = (8/5) C^5 (1-2C)^2 (2 + 2C(y-1) - y) / D,
// D = 2C (6 - 3y + 3C(5y - 8)) + 4C^3 (13 - 11y + C(3y - 2) + 2C^2 (1 + y))
//     + 3 (1-2C)^2 (2 - y + 2C(y - 1)) ln(1 - 2C),
// and Newtonian k2 = (2 - y) / (2 (y + 3)), its limit as C -> 0.
double lovenumber(double c, double y, bool relativistic)
{
    if (!relativistic)
        return (2.0 - y) / (2.0 * (y + 3.0));
    double w = (1.0 - 2.0 * c) * (1.0 - 2.0 * c);
    double top = 1.6 * w * (2.0 + 2.0 * c * (y - 1.0) - y);
    if (c >= seriesbelow) {
        double d = 2.0 * c * (6.0 - 3.0 * y + 3.0 * c * (5.0 * y - 8.0))
                   + 4.0 * c * c * c * (13.0 - 11.0 * y + c * (3.0 * y - 2.0) + 2.0 * c * c * (1.0 + y))
                   + 3.0 * w * (2.0 - y + 2.0 * c * (y - 1.0)) * std::log(1.0 - 2.0 * c);
        return top * std::pow(c, 5.0) / d;
    }
    // D as its power series in C: the polynomial's coefficients less those of
    // 3 (1-2C)^2 (2 - y + 2C(y-1)) = a0 + a1 C + a2 C^2 + a3 C^3 times
    // -ln(1 - 2C) = sum 2^j C^j / j. The terms below C^5 cancel exactly and
    // are left out; D / C^5 starts at (16/5)(y + 3).
    const double polynomial[6] = {0.0, 2.0 * (6.0 - 3.0 * y), 6.0 * (5.0 * y - 8.0),
                                  4.0 * (13.0 - 11.0 * y), 4.0 * (3.0 * y - 2.0), 8.0 * (1.0 + y)};
    double alpha = 2.0 - y;
    double beta = 2.0 * (y - 1.0);
    const double a[4] = {3.0 * alpha, 3.0 * (beta - 4.0 * alpha), 12.0 * (alpha - beta), 12.0 * beta};
    double sum = 0.0;
    double power = 1.0; // C^(n-5)
    for (int n = 5; n < 200; ++n) {
        double dn = n < 6 ? polynomial[n] : 0.0;
        for (int k = 0; k < 4; ++k)
            dn -= a[k] * std::ldexp(1.0, n - k) / (n - k);
        double term = dn * power;
        sum += term;
        if (n > 8 && std::fabs(term) < 1e-17 * std::fabs(sum))
            break;
        power *= c;
    }
    return top / sum;
}

} // namespace

// y = 2 + y2 r^2 with, for G = c = 1, y2 = -(4 pi / 7)(ec/3 + 11 Pc + (ec + Pc) d),
// d = de/dP at the centre; Newtonian y2 = -(4 pi / 7) G rho_c drho/dP.
void tidalcentre(const Start &s, double v[])
{
    const Centre &c = s.centre;
    double r = s.sphere.r;
    double y2;
    if (s.relativistic) {
        double toc = c.g / c.c2;
        double e = toc * c.matter.energy;
        double p = toc * c.p / c.c2;
        y2 = -sphere / 7.0 * (e / 3.0 + 11.0 * p + (e + p) * c.matter.dedp);
    } else {
        double ro = c.matter.density;
        y2 = -sphere / 7.0 * c.g * ro * c.matter.dedp * ro / (c.matter.energy * c.c2 + c.p);
    }
    v[0] = 2.0 + y2 * r * r;
}

// r dy/dr + y^2 + y e^lambda (1 + 4 pi r^2 (P - e)) + r^2 Q = 0,
// Q = 4 pi e^lambda (5e + 9P + (e + P) de/dP) - 6 e^lambda / r^2 - nu'^2,
// e^lambda = 1/(1 - 2m/r), nu' = 2 e^lambda (m + 4 pi r^3 P) / r^2.
// Newtonian: r dy/dr + y^2 + y - 6 + 4 pi G r^2 rho drho/dP = 0.
void tidalrate(const Here &h, const double v[], double dvdt[])
{
    const Point &x = h.x;
    double y = v[0];
    double r = x.r;
    double dydr;
    if (h.relativistic) {
        double toc = x.g / x.c2;
        double e = toc * x.matter.energy;
        double p = toc * x.p / x.c2;
        double m = toc * x.m;
        double lambda = 1.0 / x.metric;
        double rnu = 2.0 * lambda * (m + sphere * r * r * r * p) / r;
        double r2q = sphere * r * r * lambda * (5.0 * e + 9.0 * p + (e + p) * x.matter.dedp)
                     - 6.0 * lambda - rnu * rnu;
        dydr = -(y * y + y * lambda * (1.0 + sphere * r * r * (p - e)) + r2q) / r;
    } else {
        double ro = x.matter.density;
        double drodp = x.matter.dedp * ro / (x.matter.energy * x.c2 + x.p);
        dydr = -(y * y + y - 6.0 + sphere * x.g * r * r * ro * drodp) / r;
    }
    dvdt[0] = dydr * h.d.r;
}

void tidaljump(const Across &a, double v[]) { v[0] += step(a.x, a.denser, a.lighter, a.relativistic); }

// Outside, the energy density is 0: y takes its last step at the surface
// (where the matter just inside may have any density), then gives k2 and
// the deformability (2/3) k2 / C^5.
void tidalsurface(const End &e, const double v[], ConvergedResult &out)
{
    laws::State outside{0.0, 0.0, 0.0};
    double y = v[0] + step(e.x, e.x.matter, outside, e.relativistic);
    out.k2 = lovenumber(out.compactness, y, e.relativistic);
    out.lambda = 2.0 / 3.0 * out.k2 / std::pow(out.compactness, 5.0);
}

} // namespace converged
