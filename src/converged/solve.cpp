#include <gsl/gsl_errno.h>
#include <gsl/gsl_odeiv2.h>

#include <cmath>
#include <memory>

#include "converged/converged.h"
#include "converged/equations.h"
#include "constants.h"

using namespace converged;

namespace {

// The integration starts on a sphere whose pressure lies this fraction
// below the centre's, from the leading terms of the series about r = 0;
// the terms left out move the answer by about this fraction to the 3/2.
const double centredrop = 1e-10;

// It ends where the pressure has fallen by this factor. Below that the
// radius still grows by about the factor to the power 1 - 1/gamma of the
// surface law, some 1e-12 of itself, and the mass by far less.
const double surfacedrop = 1e-30;

const long maxsteps = 100000;

struct Gsl {
    std::unique_ptr<gsl_odeiv2_step, void (*)(gsl_odeiv2_step *)> step;
    std::unique_ptr<gsl_odeiv2_control, void (*)(gsl_odeiv2_control *)> control;
    std::unique_ptr<gsl_odeiv2_evolve, void (*)(gsl_odeiv2_evolve *)> evolve;
};

} // namespace

bool relativisticcode(int code)
{
    switch (code) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 11: case 12: case 13: case 14:
        return true;
    default:
        return false;
    }
}

ConvergedResult solveconverged(const ConvergedInput &in)
{
    if (in.code < 0 || in.code > 17) {
        ConvergedResult out;
        out.relativistic = relativisticcode(in.code);
        out.failure = "no law for this condition code";
        return out;
    }
    Solve how;
    how.relativistic = relativisticcode(in.code);
    how.tolerance = in.tolerance;
    return solvelaw(laws::lawof(in), in.density, how);
}

// Dormand-Prince 8(7) steps under GSL's standard control of the relative
// error of every component, from the centre out to zero pressure.
ConvergedResult solvelaw(const laws::Law &law, double ro0, const Solve &how,
                         std::vector<ProfilePoint> *)
{
    ConvergedResult out;
    out.relativistic = how.relativistic;
    laws::Constants k = law.constants();
    double p0 = law.pressure(ro0);
    if (!(p0 > 0.0) || !std::isfinite(p0)) {
        out.failure = "no positive central pressure";
        return out;
    }

    // Central sphere: P = Pc - (2 pi / 3) G (e + P/c^2)(e + 3P/c^2) r^2 and
    // m = (4 pi / 3) e r^3, with e = rho in Newtonian gravity.
    double c2 = k.c * k.c;
    double e0 = out.relativistic ? law.at(p0, laws::Side::denser).energy : ro0;
    double curvature = out.relativistic ? (e0 + p0 / c2) * (e0 + 3.0 * p0 / c2) : ro0 * ro0;
    double r0 = std::sqrt(3.0 * centredrop * p0 / (2.0 * M_PI * k.g * curvature));
    double sphere = 4.0 / 3.0 * M_PI * r0 * r0 * r0;
    double y[3] = {r0, sphere * e0, sphere * ro0};
    size_t dim = out.relativistic ? 3 : 2;
    double t = std::log(p0) + std::log1p(-centredrop);
    double tend = std::log(p0) + std::log(surfacedrop);

    gsl_set_error_handler_off();
    gsl_odeiv2_system sys = {out.relativistic ? tolmanoppenheimervolkoff : hydrostatic, nullptr,
                             dim, const_cast<laws::Law *>(&law)};
    Gsl gsl = {{gsl_odeiv2_step_alloc(gsl_odeiv2_step_rk8pd, dim), gsl_odeiv2_step_free},
               {gsl_odeiv2_control_standard_new(0.0, how.tolerance, 1.0, 0.0),
                gsl_odeiv2_control_free},
               {gsl_odeiv2_evolve_alloc(dim), gsl_odeiv2_evolve_free}};
    double h = -centredrop;
    for (long n = 0; t > tend; ++n) {
        if (n == maxsteps) {
            out.failure = "no surface within 100000 steps";
            return out;
        }
        int status = gsl_odeiv2_evolve_apply(gsl.evolve.get(), gsl.control.get(),
                                             gsl.step.get(), &sys, &t, tend, &h, y);
        if (status != GSL_SUCCESS) {
            out.failure = "the integration failed before the surface";
            return out;
        }
    }
    out.surface = true;
    out.radius = y[0] / ::cmperkm;
    out.mass = y[1] / k.msolar;
    if (out.relativistic) {
        out.baryonmass = y[2] / k.msolar;
        out.redshift = 1.0 / std::sqrt(1.0 - 2.0 * k.g * y[1] / (y[0] * c2)) - 1.0;
    }
    return out;
}
