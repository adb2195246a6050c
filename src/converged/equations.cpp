#include <gsl/gsl_errno.h>

#include <cmath>

#include "converged/equations.h"

namespace converged {

namespace {

// The geometry takes the true pi; only the laws keep the program's 3.14159.
const double sphere = 4.0 * M_PI;

} // namespace

// dP/dr = -G m rho / r^2 and dm/dr = 4 pi r^2 rho.
int hydrostatic(double t, const double y[], double dydt[], void *law)
{
    const laws::Law &l = *static_cast<const laws::Law *>(law);
    double p = std::exp(t);
    double r = y[0];
    double ro = l.at(p, laws::Side::lighter).density;
    if (!std::isfinite(ro))
        return GSL_EBADFUNC;
    double drdt = -p * r * r / (l.constants().g * y[1] * ro);
    dydt[0] = drdt;
    dydt[1] = sphere * r * r * ro * drdt;
    return GSL_SUCCESS;
}

// dP/dr = -G (e + P/c^2)(m + 4 pi r^3 P/c^2) / (r^2 (1 - 2Gm/(r c^2))),
// dm/dr = 4 pi r^2 e, dmb/dr = 4 pi r^2 rho / sqrt(1 - 2Gm/(r c^2)), with
// e the mass-energy density and rho the rest density of the law.
int tolmanoppenheimervolkoff(double t, const double y[], double dydt[], void *law)
{
    const laws::Law &l = *static_cast<const laws::Law *>(law);
    double p = std::exp(t);
    double r = y[0];
    double mass = y[1];
    laws::State s = l.at(p, laws::Side::lighter);
    double ro = s.density;
    double e = s.energy;
    laws::Constants k = l.constants();
    double c2 = k.c * k.c;
    double metric = 1.0 - 2.0 * k.g * mass / (r * c2);
    if (!std::isfinite(e) || !(metric > 0.0))
        return GSL_EBADFUNC;
    double dpdr = -k.g * (e + p / c2) * (mass + sphere * r * r * r * p / c2) / (r * r * metric);
    double drdt = p / dpdr;
    dydt[0] = drdt;
    dydt[1] = sphere * r * r * e * drdt;
    dydt[2] = sphere * r * r * ro / std::sqrt(metric) * drdt;
    return GSL_SUCCESS;
}

} // namespace converged
