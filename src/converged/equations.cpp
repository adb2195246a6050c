// The structure of a static spherical star: Tolman (1939), Oppenheimer and
// Volkoff (1939), and Newtonian hydrostatic equilibrium.
//
// Units: CGS. P in dyn/cm^2, e = epsilon/c^2 and rho in g/cm^3, r in cm,
// m in g; nu is a pure number. Where a series is written with G = c = 1
// its densities and pressures are G e/c^2 and G P/c^4, in cm^-2.
#include <cmath>

#include "constants.h"
#include "converged/equations.h"

namespace converged {

namespace {

// The geometry takes the true pi; only the laws keep the program's 3.14159.
const double sphere = 4.0 * M_PI;

} // namespace

// dP/dr = -G (e + P/c^2)(m + 4 pi r^3 P/c^2) / (r^2 (1 - 2Gm/(r c^2))),
// dm/dr = 4 pi r^2 e, dmb/dr = 4 pi r^2 rho / sqrt(1 - 2Gm/(r c^2)) and
// dnu/dr = -2 (dP/dr) / (e c^2 + P).
Structure tolmanoppenheimervolkoff(const Point &x)
{
    double r = x.r;
    double e = x.matter.energy;
    double dpdr = -x.g * (e + x.p / x.c2) * (x.m + sphere * r * r * r * x.p / x.c2)
                  / (r * r * x.metric);
    double drdt = x.p / dpdr;
    return {drdt, sphere * r * r * e * drdt,
            sphere * r * r * x.matter.density / x.rootmetric * drdt,
            -2.0 * x.p / (e * x.c2 + x.p)};
}

// dP/dr = -G m rho / r^2, dm/dr = 4 pi r^2 rho, and nu = 2 Phi / c^2 with
// dPhi/dr = -(dP/dr) / rho.
Structure hydrostatic(const Point &x)
{
    double r = x.r;
    double ro = x.matter.density;
    double drdt = -x.p * r * r / (x.g * x.m * ro);
    double dmdt = sphere * r * r * ro * drdt;
    return {drdt, dmdt, dmdt, -2.0 * x.p / (ro * x.c2)};
}

// With G = c = 1, e = ec + d (P - Pc) (d = d epsilon/dP at the centre) and
// P = Pc + P2 r^2 + P4 r^4:
//   P2 = -(2 pi / 3)(ec + Pc)(ec + 3 Pc),
//   P4 = -(2 pi / 15) P2 (4 ec d + 9 Pc d + 15 Pc),
//   m  = (4 pi / 3) ec r^3 + (4 pi / 5) d P2 r^5,
//   mb = (4 pi / 3) rho_c r^3 + (4 pi / 5)(rho2 + (4 pi / 3) rho_c ec) r^5,
//        rho2 = rho_c d P2 / (ec + Pc) by the first law,
//   nu = 2 Pc / (ec + Pc) s^2 + O(s^4);
// ln(Pc/P) = s^2 = A r^2 + B r^4 with A = -P2/Pc, B = A^2/2 - P4/Pc, so
// r^2 = (s^2 / A)(1 - B s^2 / A^2). In Newtonian gravity P2 = -(2 pi/3) G rho_c^2,
// P4 = -(8 pi / 15) G rho_c rho2, m = (4 pi / 3) rho_c r^3 + (4 pi / 5) rho2 r^5.
// The terms left out are of order s^6 against the first.
Structure centresphere(const Centre &c, double s, bool relativistic)
{
    double d = c.matter.dedp;
    double s2 = s * s;
    if (relativistic) {
        double toc = c.g / c.c2; // g/cm^3 to cm^-2, and g to cm
        double ec = toc * c.matter.energy;
        double pc = toc * c.p / c.c2;
        double roc = toc * c.matter.density;
        double p2 = -2.0 * M_PI / 3.0 * (ec + pc) * (ec + 3.0 * pc);
        double p4 = -2.0 * M_PI / 15.0 * p2 * (4.0 * ec * d + 9.0 * pc * d + 15.0 * pc);
        double a = -p2 / pc;
        double b = 0.5 * a * a - p4 / pc;
        double r2 = s2 / a * (1.0 - b * s2 / (a * a));
        double r = std::sqrt(r2);
        double r3 = r2 * r;
        double ro2 = roc * d * p2 / (ec + pc);
        return {r, (sphere / 3.0 * ec * r3 + sphere / 5.0 * d * p2 * r3 * r2) / toc,
                (sphere / 3.0 * roc * r3 + sphere / 5.0 * (ro2 + sphere / 3.0 * roc * ec) * r3 * r2)
                    / toc,
                2.0 * pc / (ec + pc) * s2};
    }
    double roc = c.matter.density;
    double drodp = d * roc / (c.matter.energy * c.c2 + c.p);
    double p2 = -2.0 * M_PI / 3.0 * c.g * roc * roc;
    double ro2 = drodp * p2;
    double p4 = -8.0 * M_PI / 15.0 * c.g * roc * ro2;
    double a = -p2 / c.p;
    double b = 0.5 * a * a - p4 / c.p;
    double r2 = s2 / a * (1.0 - b * s2 / (a * a));
    double r = std::sqrt(r2);
    double m = sphere / 3.0 * roc * r2 * r + sphere / 5.0 * ro2 * r2 * r2 * r;
    return {r, m, m, 2.0 * c.p / (roc * c.c2) * s2};
}

void structurecentre(const Start &s, double v[])
{
    v[0] = s.sphere.r;
    v[1] = s.sphere.m;
}

void structurerate(const Here &h, const double[], double dvdt[])
{
    dvdt[0] = h.d.r;
    dvdt[1] = h.d.m;
}

// The compactness GM/(R c^2), and under TOV the redshift of light from the
// surface, 1/sqrt(1 - 2GM/(R c^2)) - 1.
void structuresurface(const End &e, const double v[], ConvergedResult &out)
{
    double radius = v[0], mass = v[1];
    out.radius = radius / ::cmperkm;
    out.mass = mass / e.k.msolar;
    out.compactness = e.k.g * mass / (radius * e.x.c2);
    if (e.relativistic)
        out.redshift = 1.0 / std::sqrt(1.0 - 2.0 * out.compactness) - 1.0;
}

void baryoncentre(const Start &s, double v[]) { v[0] = s.sphere.mb; }

void baryonrate(const Here &h, const double[], double dvdt[]) { dvdt[0] = h.d.mb; }

// The binding energy is the rest mass the star lost in forming, (mb - m) c^2.
void baryonsurface(const End &e, const double v[], ConvergedResult &out)
{
    out.baryonmass = v[0] / e.k.msolar;
    out.bindingenergy = (v[0] - e.x.m) * e.x.c2;
}

void potentialcentre(const Start &s, double v[]) { v[0] = s.sphere.nu; }

void potentialrate(const Here &h, const double[], double dvdt[]) { dvdt[0] = h.d.nu; }

// nu is integrated from 0 at the centre; outside the star it is
// ln(1 - 2GM/(r c^2)) under TOV and -2GM/(r c^2) under Newton, so the
// profile's nu moves by the difference at the surface.
void potentialsurface(const End &e, const double v[], ConvergedResult &out)
{
    if (!e.profile)
        return;
    double exterior = e.relativistic ? std::log(1.0 - 2.0 * out.compactness) : -2.0 * out.compactness;
    double shift = exterior - v[0];
    for (ProfilePoint &q : *e.profile)
        q.nu += shift;
}

void potentialprofile(const double v[], ProfilePoint &q) { q.nu = v[0]; }

} // namespace converged
