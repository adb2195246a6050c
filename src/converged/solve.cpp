#include <gsl/gsl_errno.h>
#include <gsl/gsl_odeiv2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "converged/components.h"
#include "converged/converged.h"
#include "converged/equations.h"
#include "converged/pass.h"
#include "conditioncodes.h"
#include "constants.h"

using namespace converged;

namespace {

// The integration starts on the sphere where the pressure lies this
// fraction below the centre's, from the series of the equations about the
// centre; the terms they leave out are of the order of its cube.
const double centredrop = 1e-4;

// It ends where the pressure has fallen by this factor. Below that the
// radius still grows, by up to 1e-7 of itself for the loosest envelopes:
// that tail is added in closed form (tail below); the mass grows by far
// less.
const double surfacedrop = 1e-30;

// A trial of the radial pulsation ends where the pressure has fallen by
// this factor: Delta P has stopped changing there to 1e-20 of the centre's
// pressure, the layers above hold about 1e-20 of the mass, and only xi of a
// trial off a mode still grows through them, at the cost of steps.
const double pulsationdrop = 1e-20;

const long maxsteps = 100000;

// The components of each kind of pass: layouts[relativistic][asked].
constexpr Layout layouts[2][askings] = {
    {layout(false, Asked::always), layout(false, Asked::observables), layout(false, Asked::mode)},
    {layout(true, Asked::always), layout(true, Asked::observables), layout(true, Asked::mode)}};

// One integration from the centre out, as the right-hand side sees it.
struct Pass {
    const laws::Law *law;
    double centre;        // central pressure, dyn/cm^2
    double lncentre;      // its logarithm, from which ln P = lncentre - s^2
    laws::Constants k;
    bool relativistic;
    const Layout *layout; // what is integrated, and where
    double top, bottom;   // the stretch of the law between two joints, dyn/cm^2
    double stiffest;      // the least d epsilon/dP met inside the star
    double omega2;        // a radial trial's squared frequency by the centre's clock, s^-2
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
    double r = y[radius], m = y[mass], c2 = pass.k.c * pass.k.c;
    double metric = pass.relativistic ? 1.0 - 2.0 * pass.k.g * m / (r * c2) : 1.0;
    return {p, matter, r, m, pass.k.g, c2, metric, std::sqrt(metric), pass.centre};
}

// Every equation in s = sqrt(ln(Pc/P)), d/ds = -2s d/dt.
int star(double s, const double y[], double dyds[], void *params)
{
    Pass &pass = *static_cast<Pass *>(params);
    double p;
    laws::State matter = matterat(pass, s, p);
    if (!std::isfinite(matter.energy) || !(y[radius] > 0.0) || !(y[mass] > 0.0))
        return GSL_EBADFUNC;
    pass.stiffest = std::fmin(pass.stiffest, matter.dedp);
    Point x = pointof(pass, p, matter, y);
    Structure d = pass.relativistic ? tolmanoppenheimervolkoff(x) : hydrostatic(x);
    Here here{x, d, pass.relativistic, pass.omega2};
    for (const Slot &slot : *pass.layout)
        slot.component->rate(here, y + slot.at, dyds + slot.at);
    double dtds = -2.0 * s;
    for (std::size_t i = 0; i < pass.layout->dimension; ++i) {
        dyds[i] *= dtds;
        if (!std::isfinite(dyds[i]))
            return GSL_EBADFUNC;
    }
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
    ProfilePoint q{y[radius] / ::cmperkm, y[mass] / pass.k.msolar, p,
                   matter.energy * pass.k.c * pass.k.c, matter.density};
    for (const Slot &slot : *pass.layout)
        if (slot.component->profile)
            slot.component->profile(y + slot.at, q);
    return q;
}

ConvergedResult failed(bool relativistic, const char *why)
{
    ConvergedResult out;
    out.relativistic = relativistic;
    out.failure = why;
    return out;
}

// Below the pressure where the integration ends the star still grows. Its
// tail keeps the law's local index Gamma = (epsilon + P)/(P d epsilon/dP),
// whose enthalpy h = integral of dP/(epsilon + P) from the surface is
// Gamma/(Gamma - 1) P/(epsilon + P); the structure equations in h,
// dr/dh = -r (r - 2Gm/c^2) c^2/(Gm) (r^2 c^2/(Gm) in Newtonian gravity),
// give the radius it adds. A law that stiffens toward its surface adds none.
double tail(double p, const laws::State &matter, double r, double m, const laws::Constants &k,
            bool relativistic)
{
    double c2 = k.c * k.c;
    double epsilon = matter.energy * c2;
    double gamma = (epsilon + p) / (p * matter.dedp);
    if (!(gamma > 1.0) || !std::isfinite(gamma))
        return 0.0;
    double h = gamma / (gamma - 1.0) * p / (epsilon + p);
    double gm = k.g * m / c2;
    return h * (relativistic ? r * (r - 2.0 * gm) : r * r) / gm;
}

// The star out to its pressure zero, `grown` cm beyond where its
// integration ended: the radius, and what follows from it. The tidal
// deformability and the moment of inertia are the exterior's, the same
// wherever the star is cut; the Love number is the deformability's at the
// whole radius.
void reachzero(double grown, ConvergedResult &out, std::vector<ProfilePoint> *profile)
{
    if (!(grown > 0.0))
        return;
    double radius = out.radius * ::cmperkm + grown;
    out.compactness *= out.radius * ::cmperkm / radius;
    out.radius = radius / ::cmperkm;
    if (out.relativistic)
        out.redshift = 1.0 / std::sqrt(1.0 - 2.0 * out.compactness) - 1.0;
    if (out.lambda != 0.0)
        out.k2 = 1.5 * out.lambda * std::pow(out.compactness, 5.0);
    if (profile)
        profile->back().radius = out.radius;
}

} // namespace

ConvergedResult solvelaw(const laws::Law &law, double ro0, const Solve &how,
                         std::vector<ProfilePoint> *profile)
{
    return integrate(law, ro0, how, nullptr, profile);
}

ConvergedResult solvecode(const laws::Condition &model, const Solve &how,
                          std::vector<ProfilePoint> *profile)
{
    Solve gravity = how;
    gravity.relativistic = codes::relativistic(model.code);
    if (!codes::exists(model.code))
        return failed(gravity.relativistic, "no law for this condition code");
    return solvelaw(laws::lawof(model), model.density, gravity, profile);
}

// Dormand-Prince 8(7) steps under GSL's control of the relative error of
// every component (and of the absolute error of those of order 1), from
// the centre out, stopping and starting again at every joint of the law so
// that no step straddles a break. GSL's error handler is never called: the
// system's failures come back from the stepper as its status, and the
// arguments GSL checks are checked first here.
ConvergedResult converged::integrate(const laws::Law &law, double ro0, const Solve &how,
                                     Trial *trial, std::vector<ProfilePoint> *profile)
{
    if (!(how.tolerance > 0.0) || !std::isfinite(how.tolerance))
        return failed(how.relativistic, "no positive tolerance");
    laws::Constants k = law.constants();
    double c2 = k.c * k.c;
    double p0 = law.pressure(ro0);
    if (!(p0 > 0.0) || !std::isfinite(p0))
        return failed(how.relativistic, "no positive central pressure");
    Centre centre{p0, law.at(p0, laws::Side::denser), k.g, c2};
    double pend = law.surface() > 0.0 ? law.surface() : p0 * surfacedrop;
    if (trial)
        pend = std::fmax(pend, p0 * pulsationdrop);
    if (!(pend < p0) || !std::isfinite(centre.matter.energy))
        return failed(how.relativistic, "no positive central pressure");

    Asked asked = trial ? Asked::mode
                  : how.observables || profile ? Asked::observables
                                               : Asked::always;
    const Layout &l = layouts[how.relativistic][static_cast<std::size_t>(asked)];
    Pass pass{&law, p0, std::log(p0), k, how.relativistic, &l, p0, pend, centre.matter.dedp,
              trial ? trial->omega2 : 0.0};
    double s = std::sqrt(-std::log1p(-centredrop));
    Structure sphere = centresphere(centre, s, how.relativistic);
    double p = pass.centre * std::exp(-s * s);
    laws::State spherematter = law.at(p, laws::Side::lighter);
    Start start{centre, sphere, p, spherematter, how.relativistic, pass.omega2};
    Vector y{};
    Vector absolute{};
    for (const Slot &slot : l) {
        slot.component->centre(start, y.data() + slot.at);
        for (std::size_t i = 0; i < slot.component->width; ++i)
            absolute[slot.at + i] = slot.component->absolute;
    }

    gsl_odeiv2_system sys = {star, nullptr, l.dimension, &pass};
    Gsl gsl = {{gsl_odeiv2_step_alloc(gsl_odeiv2_step_rk8pd, l.dimension), gsl_odeiv2_step_free},
               {gsl_odeiv2_control_scaled_new(how.tolerance, how.tolerance, 1.0, 0.0,
                                              absolute.data(), l.dimension),
                gsl_odeiv2_control_free},
               {gsl_odeiv2_evolve_alloc(l.dimension), gsl_odeiv2_evolve_free}};

    if (profile) {
        profile->clear();
        profile->push_back(profilepoint(pass, p, spherematter, y.data()));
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
            if (++steps > maxsteps)
                return failed(how.relativistic, "no surface within 100000 steps");
            int status = gsl_odeiv2_evolve_apply(gsl.evolve.get(), gsl.control.get(),
                                                 gsl.step.get(), &sys, &s, end, &h, y.data());
            if (status != GSL_SUCCESS)
                return failed(how.relativistic, "the integration failed before the surface");
            if (profile) {
                laws::State matter = matterat(pass, s, p);
                profile->push_back(profilepoint(pass, p, matter, y.data()));
            }
        }
        if (n + 1 == stops.size())
            break;
        // Across the joint: the energy density may step, and y with it.
        laws::State denser = law.at(stops[n], laws::Side::denser);
        laws::State lighter = law.at(stops[n], laws::Side::lighter);
        pass.stiffest = std::fmin(pass.stiffest, std::fmin(denser.dedp, lighter.dedp));
        Point joint = pointof(pass, stops[n], denser, y.data());
        Across across{joint, denser, lighter, how.relativistic};
        for (const Slot &slot : l)
            if (slot.component->jump)
                slot.component->jump(across, y.data() + slot.at);
        gsl_odeiv2_evolve_reset(gsl.evolve.get());
        pass.top = stops[n];
        if (profile)
            profile->push_back(profilepoint(pass, stops[n], lighter, y.data()));
    }

    ConvergedResult out;
    out.surface = true;
    out.relativistic = how.relativistic;
    out.centralpressure = p0;
    out.centralenergydensity = centre.matter.energy * c2;
    out.centralsoundspeed = 1.0 / std::sqrt(centre.matter.dedp);
    out.causal = pass.stiffest >= 1.0;
    // The surface: the matter just inside it may not reach zero density.
    laws::State inside = law.at(pend, laws::Side::denser);
    Point surface = pointof(pass, pend, inside, y.data());
    End last{surface, k, how.relativistic, profile, trial};
    for (const Slot &slot : l)
        slot.component->surface(last, y.data() + slot.at, out);
    if (!(law.surface() > 0.0) && !trial)
        reachzero(tail(pend, inside, y[radius], y[mass], k, how.relativistic), out, profile);
    return out;
}
