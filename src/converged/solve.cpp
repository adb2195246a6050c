#include <gsl/gsl_errno.h>
#include <gsl/gsl_odeiv2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "converged/converged.h"
#include "converged/equations.h"
#include "conditioncodes.h"
#include "constants.h"

using namespace converged;

namespace {

// The integration starts on the sphere where the pressure lies this
// fraction below the centre's, from the series of the equations about the
// centre; the terms they leave out are of the order of its cube.
const double centredrop = 1e-4;

// It ends where the pressure has fallen by this factor. Below that the
// radius still grows by about the factor to the power 1 - 1/gamma of the
// surface law, some 1e-12 of itself, and the mass by far less.
const double surfacedrop = 1e-30;

const long maxsteps = 100000;

// Where each quantity sits in the integrated vector; -1 where it is not
// integrated.
struct Layout {
    int r = 0, m = 1, mb = -1, nu = -1, y = -1, omegabar = -1, phi = -1, moment = -1;
    size_t dim = 2;
};

Layout layout(bool relativistic, bool observables)
{
    Layout l;
    int n = 2;
    if (relativistic)
        l.mb = n++;
    if (observables) {
        l.nu = n++;
        l.y = n++;
        if (relativistic) {
            l.omegabar = n++;
            l.phi = n++;
        } else {
            l.moment = n++;
        }
    }
    l.dim = static_cast<size_t>(n);
    return l;
}

// One integration from the centre out, as the right-hand side sees it.
struct Pass {
    const laws::Law *law;
    double centre;        // central pressure, dyn/cm^2
    double lncentre;      // its logarithm, from which ln P = lncentre - s^2
    laws::Constants k;
    bool relativistic;
    Layout at;
    double top, bottom;   // the stretch of the law between two joints, dyn/cm^2
    double stiffest;      // the least d epsilon/dP met inside the star
};

// The matter at s. At the ends of the stretch being integrated the
// pressure is that of the joint exactly, and the matter that of the
// stretch's own side of it.
laws::State matterat(const Pass &pass, double s, double &p)
{
    double lnp = pass.lncentre - s * s;
    p = std::exp(lnp);
    if (p >= pass.top) {
        p = pass.top;
        return pass.law->at(p, laws::Side::lighter);
    }
    if (p <= pass.bottom) {
        p = pass.bottom;
        return pass.law->at(p, laws::Side::denser);
    }
    return pass.law->atlog(p, lnp, laws::Side::lighter);
}

Point pointof(const Pass &pass, double p, const laws::State &matter, const double y[])
{
    double r = y[pass.at.r], m = y[pass.at.m], c2 = pass.k.c * pass.k.c;
    double metric = pass.relativistic ? 1.0 - 2.0 * pass.k.g * m / (r * c2) : 1.0;
    return {p, matter, r, m, pass.k.g, c2, metric, std::sqrt(metric)};
}

// Every equation in s = sqrt(ln(Pc/P)), d/ds = -2s d/dt.
int star(double s, const double y[], double dyds[], void *params)
{
    Pass &pass = *static_cast<Pass *>(params);
    const Layout &l = pass.at;
    double p;
    laws::State matter = matterat(pass, s, p);
    if (!std::isfinite(matter.energy) || !(y[l.r] > 0.0) || !(y[l.m] > 0.0))
        return GSL_EBADFUNC;
    pass.stiffest = std::fmin(pass.stiffest, matter.dedp);
    Point x = pointof(pass, p, matter, y);
    Structure d = pass.relativistic ? tolmanoppenheimervolkoff(x) : hydrostatic(x);
    double dtds = -2.0 * s;
    dyds[l.r] = d.r * dtds;
    dyds[l.m] = d.m * dtds;
    if (l.mb >= 0)
        dyds[l.mb] = d.mb * dtds;
    if (l.nu >= 0)
        dyds[l.nu] = d.nu * dtds;
    if (l.y >= 0)
        dyds[l.y] = tidal(x, y[l.y], d.r, pass.relativistic) * dtds;
    if (l.omegabar >= 0) {
        Dragging w = framedragging(x, d.nu, {y[l.omegabar], y[l.phi]}, d.r);
        dyds[l.omegabar] = w.omegabar * dtds;
        dyds[l.phi] = w.phi * dtds;
    }
    if (l.moment >= 0)
        dyds[l.moment] = newtonianmoment(x, d.r) * dtds;
    for (size_t i = 0; i < l.dim; ++i)
        if (!std::isfinite(dyds[i]))
            return GSL_EBADFUNC;
    return GSL_SUCCESS;
}

struct Gsl {
    std::unique_ptr<gsl_odeiv2_step, void (*)(gsl_odeiv2_step *)> step;
    std::unique_ptr<gsl_odeiv2_control, void (*)(gsl_odeiv2_control *)> control;
    std::unique_ptr<gsl_odeiv2_evolve, void (*)(gsl_odeiv2_evolve *)> evolve;
};

// The profile's point at the current state; nu and omega-bar as integrated,
// matched to the exterior once the surface is known.
ProfilePoint profilepoint(const Pass &pass, double p, const laws::State &matter, const double y[])
{
    const Layout &l = pass.at;
    return {y[l.r] / ::cmperkm, y[l.m] / pass.k.msolar, p, matter.energy * pass.k.c * pass.k.c,
            matter.density, l.nu >= 0 ? y[l.nu] : 0.0, l.omegabar >= 0 ? y[l.omegabar] : 1.0};
}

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

ConvergedResult solvecode(const laws::Condition &model, const Solve &how,
                          std::vector<ProfilePoint> *profile)
{
    Solve gravity = how;
    gravity.relativistic = codes::relativistic(model.code);
    if (!codes::exists(model.code)) {
        ConvergedResult out;
        out.relativistic = gravity.relativistic;
        out.failure = "no law for this condition code";
        return out;
    }
    return solvelaw(laws::lawof(model), model.density, gravity, profile);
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
    how.observables = in.observables;
    return solvelaw(laws::lawof(in), in.density, how);
}

// Dormand-Prince 8(7) steps under GSL's control of the relative error of
// every component (and of the absolute error of nu and y, which are of
// order 1), from the centre out, stopping and starting again at every
// joint of the law so that no step straddles a break.
ConvergedResult solvelaw(const laws::Law &law, double ro0, const Solve &how,
                         std::vector<ProfilePoint> *profile)
{
    ConvergedResult out;
    out.relativistic = how.relativistic;
    laws::Constants k = law.constants();
    double c2 = k.c * k.c;
    double p0 = law.pressure(ro0);
    if (!(p0 > 0.0) || !std::isfinite(p0)) {
        out.failure = "no positive central pressure";
        return out;
    }
    Centre centre{p0, law.at(p0, laws::Side::denser), k.g, c2};
    double pend = law.surface() > 0.0 ? law.surface() : p0 * surfacedrop;
    if (!(pend < p0) || !std::isfinite(centre.matter.energy)) {
        out.failure = "no positive central pressure";
        return out;
    }

    bool observables = how.observables || profile;
    Pass pass{&law, p0, std::log(p0), k, how.relativistic, layout(how.relativistic, observables), p0, pend,
              centre.matter.dedp};
    const Layout &l = pass.at;
    double s = std::sqrt(-std::log1p(-centredrop));
    double y[8];
    Structure sphere = centresphere(centre, s, how.relativistic);
    y[l.r] = sphere.r;
    y[l.m] = sphere.m;
    if (l.mb >= 0)
        y[l.mb] = sphere.mb;
    if (l.nu >= 0)
        y[l.nu] = sphere.nu;
    if (l.y >= 0)
        y[l.y] = tidalcentre(centre, sphere.r, how.relativistic);
    if (l.omegabar >= 0) {
        Dragging w = draggingcentre(centre, sphere.r);
        y[l.omegabar] = w.omegabar;
        y[l.phi] = w.phi;
    }
    if (l.moment >= 0)
        y[l.moment] = newtonianmomentcentre(centre, sphere.r);

    // nu and y in absolute terms too: both are of order 1, and y may pass 0.
    double absolute[8] = {0.0};
    if (l.nu >= 0)
        absolute[l.nu] = 1.0;
    if (l.y >= 0)
        absolute[l.y] = 1.0;
    gsl_set_error_handler_off();
    gsl_odeiv2_system sys = {star, nullptr, l.dim, &pass};
    Gsl gsl = {{gsl_odeiv2_step_alloc(gsl_odeiv2_step_rk8pd, l.dim), gsl_odeiv2_step_free},
               {gsl_odeiv2_control_scaled_new(how.tolerance, how.tolerance, 1.0, 0.0, absolute,
                                              l.dim),
                gsl_odeiv2_control_free},
               {gsl_odeiv2_evolve_alloc(l.dim), gsl_odeiv2_evolve_free}};

    double p = pass.centre * std::exp(-s * s);
    if (profile) {
        profile->clear();
        profile->push_back(profilepoint(pass, p, law.at(p, laws::Side::lighter), y));
    }
    // The joints inside the star, from the centre out, and then its surface.
    std::vector<double> stops;
    for (double joint : law.joints())
        if (joint < p && joint > pend)
            stops.push_back(joint);
    std::sort(stops.begin(), stops.end(), std::greater<double>());
    stops.push_back(pend);

    // A first step of the size of the central sphere: the stages of a longer
    // one would meet a radius and a mass that no longer fit each other.
    double h = s;
    long steps = 0;
    for (size_t n = 0; n < stops.size(); ++n) {
        pass.bottom = stops[n];
        double end = std::sqrt(std::log(p0 / stops[n]));
        while (s < end) {
            if (++steps > maxsteps) {
                out.failure = "no surface within 100000 steps";
                return out;
            }
            int status = gsl_odeiv2_evolve_apply(gsl.evolve.get(), gsl.control.get(),
                                                 gsl.step.get(), &sys, &s, end, &h, y);
            if (status != GSL_SUCCESS) {
                out.failure = "the integration failed before the surface";
                return out;
            }
            if (profile) {
                laws::State matter = matterat(pass, s, p);
                profile->push_back(profilepoint(pass, p, matter, y));
            }
        }
        if (n + 1 == stops.size())
            break;
        // Across the joint: the energy density may step, and y with it.
        laws::State denser = law.at(stops[n], laws::Side::denser);
        laws::State lighter = law.at(stops[n], laws::Side::lighter);
        pass.stiffest = std::fmin(pass.stiffest, std::fmin(denser.dedp, lighter.dedp));
        if (l.y >= 0)
            y[l.y] += tidaljump(pointof(pass, stops[n], denser, y), denser, lighter,
                                how.relativistic);
        gsl_odeiv2_evolve_reset(gsl.evolve.get());
        pass.top = stops[n];
        if (profile)
            profile->push_back(profilepoint(pass, stops[n], lighter, y));
    }

    out.surface = true;
    double radius = y[l.r];
    double mass = y[l.m];
    out.radius = radius / ::cmperkm;
    out.mass = mass / k.msolar;
    out.compactness = k.g * mass / (radius * c2);
    if (out.relativistic) {
        out.baryonmass = y[l.mb] / k.msolar;
        out.redshift = 1.0 / std::sqrt(1.0 - 2.0 * out.compactness) - 1.0;
        out.bindingenergy = (y[l.mb] - mass) * c2;
    }
    out.centralpressure = p0;
    out.centralenergydensity = centre.matter.energy * c2;
    out.centralsoundspeed = 1.0 / std::sqrt(centre.matter.dedp);
    out.causal = pass.stiffest >= 1.0;
    if (!observables)
        return out;

    // The surface: the matter just inside it may not reach zero density.
    laws::State last = law.at(pend, laws::Side::denser);
    Point surface = pointof(pass, pend, last, y);
    laws::State outside{0.0, 0.0, 0.0};
    double yr = y[l.y] + tidaljump(surface, last, outside, how.relativistic);
    out.k2 = lovenumber(out.compactness, yr, how.relativistic);
    out.lambda = 2.0 / 3.0 * out.k2 / std::pow(out.compactness, 5.0);
    double omega = 1.0;
    double nushift;
    if (out.relativistic) {
        Rotation spin = rotation(surface, {y[l.omegabar], y[l.phi]});
        out.moment = spin.moment;
        omega = spin.omega;
        nushift = std::log(1.0 - 2.0 * out.compactness) - y[l.nu];
    } else {
        out.moment = y[l.moment];
        nushift = -2.0 * out.compactness - y[l.nu];
    }
    if (profile)
        for (ProfilePoint &q : *profile) {
            q.nu += nushift;
            q.omegabar /= omega;
        }
    return out;
}
