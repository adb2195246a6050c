/*
 * Integrates one star outward from its centre in equal radial steps. rk4star starts one step off
 * the centre from a series, then calls rates four times per step on a shared array layout indexed
 * by the enum. A step is kept only while the pressure stays positive, so the loop ends just inside
 * the surface. One last linear move covers the remaining gap, and the surface values then give the
 * Love number and the moment of inertia.
 */
#include "rk4star.h"

#include <cmath>

namespace {

// size comes last and so equals 7, the length of the arrays; a new quantity goes before it and
// needs both a derivative in rates and a starting value in rk4star.
enum { pressure, mass, baryon, tide, jay, omegabar, psi, size };

struct Rates {
    double v[size];
};

// Every derivative d/dr at r, CGS, with G = c = 1 quantities formed as
// G e/c^2, G P/c^4 (cm^-2) and G m/c^2 (cm).
Rates rates(const laws::Law &law, double r, const double v[])
{
    laws::Constants k = law.constants();
    double c2 = k.c * k.c;
    double toc = k.g / c2;
    laws::State s{0.0, 0.0, 0.0};
    // A trial stage may overshoot to zero or negative pressure; it is then treated as vacuum,
    // without asking the law.
    if (v[pressure] > 0.0)
        s = law.at(v[pressure], laws::Side::lighter);
    double p = v[pressure] > 0.0 ? v[pressure] : 0.0;
    double eg = toc * s.energy;
    double pg = toc * p / c2;
    double mg = toc * v[mass];
    double lambda = 1.0 / (1.0 - 2.0 * mg / r);
    double nu = 2.0 * lambda * (mg + 4.0 * M_PI * r * r * r * pg) / (r * r);
    double q = 4.0 * M_PI * lambda * (5.0 * eg + 9.0 * pg + (eg + pg) * s.dedp)
               - 6.0 * lambda / (r * r) - nu * nu;
    double y = v[tide];
    double dj = -4.0 * M_PI * r * lambda * (eg + pg) * v[jay];
    Rates d;
    d.v[pressure] = -(s.energy + p / c2) * 0.5 * nu * c2;
    d.v[mass] = 4.0 * M_PI * r * r * s.energy;
    d.v[baryon] = 4.0 * M_PI * r * r * s.density * std::sqrt(lambda);
    d.v[tide] = -(y * y + y * lambda * (1.0 + 4.0 * M_PI * r * r * (pg - eg)) + r * r * q) / r;
    d.v[jay] = dj;
    // The division by r^4 is why the integration cannot start at r = 0.
    d.v[omegabar] = v[psi] / (r * r * r * r * v[jay]);
    d.v[psi] = -4.0 * r * r * r * dj * v[omegabar];
    return d;
}

} // namespace

Rk4Star rk4star(const laws::Law &law, double density, double step)
{
    laws::Constants k = law.constants();
    double c2 = k.c * k.c;
    double toc = k.g / c2;
    double h = step * 1e5;
    double pc = law.pressure(density);
    laws::State c = law.at(pc, laws::Side::denser);
    double ec = c.energy + pc / c2;
    // The leading terms of the series about the centre.
    double r = h;
    double v[size];
    v[pressure] = pc - 2.0 * M_PI / 3.0 * k.g * ec * (c.energy + 3.0 * pc / c2) * r * r;
    v[mass] = 4.0 * M_PI / 3.0 * c.energy * r * r * r;
    v[baryon] = 4.0 * M_PI / 3.0 * c.density * r * r * r;
    v[tide] = 2.0;
    // The scales of j and omega-bar are free: both cancel in psi / j and in momentum / omega
    // below.
    v[jay] = 1.0;
    v[omegabar] = 1.0;
    v[psi] = 16.0 * M_PI / 5.0 * toc * ec * std::pow(r, 5.0);
    for (;;) {
        double stage[size], next[size];
        Rates k1 = rates(law, r, v);
        for (int i = 0; i < size; ++i)
            stage[i] = v[i] + 0.5 * h * k1.v[i];
        Rates k2 = rates(law, r + 0.5 * h, stage);
        for (int i = 0; i < size; ++i)
            stage[i] = v[i] + 0.5 * h * k2.v[i];
        Rates k3 = rates(law, r + 0.5 * h, stage);
        for (int i = 0; i < size; ++i)
            stage[i] = v[i] + h * k3.v[i];
        Rates k4 = rates(law, r + h, stage);
        for (int i = 0; i < size; ++i)
            next[i] = v[i] + h / 6.0 * (k1.v[i] + 2.0 * k2.v[i] + 2.0 * k3.v[i] + k4.v[i]);
        // Written as negated comparisons so that a NaN also ends the loop; v and r then still hold
        // the last accepted step.
        if (!(next[pressure] > 0.0) || !(stage[pressure] > 0.0))
            break;
        for (int i = 0; i < size; ++i)
            v[i] = next[i];
        r += h;
    }
    // Gamma = (e c^2 + P) / (P de/dP) of the last matter.
    Rates d = rates(law, r, v);
    laws::State s = law.at(v[pressure], laws::Side::lighter);
    double gamma = (s.energy * c2 + v[pressure]) / (v[pressure] * s.dedp);
    // With P ~ (R - r)^n and n = Gamma/(Gamma-1), R - r = n P / -P'. Gamma = 2 gives n = 2, twice
    // the distance a straight line would.
    double gap = gamma / (gamma - 1.0) * v[pressure] / -d.v[pressure];
    for (int i = 0; i < size; ++i)
        v[i] += gap * d.v[i];
    double radius = r + gap;

    Rk4Star out;
    out.mass = v[mass] / k.msolar;
    out.baryonmass = v[baryon] / k.msolar;
    out.radius = radius / 1e5;
    double cc = toc * v[mass] / radius;
    double y = v[tide];
    double w = (1.0 - 2.0 * cc) * (1.0 - 2.0 * cc);
    out.k2 = 1.6 * std::pow(cc, 5.0) * w * (2.0 + 2.0 * cc * (y - 1.0) - y)
             / (2.0 * cc * (6.0 - 3.0 * y + 3.0 * cc * (5.0 * y - 8.0))
                + 4.0 * std::pow(cc, 3.0)
                      * (13.0 - 11.0 * y + cc * (3.0 * y - 2.0) + 2.0 * cc * cc * (1.0 + y))
                + 3.0 * w * (2.0 - y + 2.0 * cc * (y - 1.0)) * std::log(1.0 - 2.0 * cc));
    out.lambda = 2.0 / 3.0 * out.k2 / std::pow(cc, 5.0);
    // j is 1 at the surface: J = R^4 omega-bar' / 6 = psi / (6 j(R)).
    double j = v[jay];
    double momentum = v[psi] / (6.0 * j);
    double omega = v[omegabar] + 2.0 * momentum / (radius * radius * radius);
    // momentum / omega is in cm^3; dividing by G/c^2 gives g cm^2.
    out.moment = momentum / omega / toc;
    return out;
}
