// The radial modes of a star by shooting in the squared frequency: each
// trial is a pass of the solver from the centre out (radial.cpp), and its
// residual, Delta P at the surface, is 0 at a mode. Each trial also counts
// the modes below its frequency, so that the n-th mode is looked for only
// between a trial with n below it and one with n + 1, and the fundamental is
// never taken for an overtone.
//
// The count: a trial with N zeros of xi inside the star lies above the N
// modes whose eigenfunctions have fewer zeros; and where N is even (odd) a
// positive (negative) residual says it lies above the mode of N zeros too.
// That is where the phase of (xi, Delta P) at the surface stands against
// the phase pi/2 - N pi of that mode's eigenfunction, whose Delta P is 0
// there. The count holds however the star ends: where its surface lies at
// zero pressure, xi of a trial off a mode grows without bound towards it
// while Delta P stays finite, so that the phase ends a hair's breadth from
// pi/2 - N pi and the residual's sign places the trial; where the surface
// pressure is finite and xi ends near 0, N is uncertain by one, but N and
// the residual's sign together give the same count.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "constants.h"
#include "converged/converged.h"
#include "converged/equations.h"
#include "converged/pass.h"
#include "laws/codes.h"
#include "conditioncodes.h"

using namespace converged;

namespace {

// The frequencies tried first, by doubling up from GM/R^3 and by
// quadrupling down from its negative, at most this many times.
const int widenings = 64;
// The bisections of a bracket until it holds one mode, and the root
// search's iterations within it.
const int bisections = 200;
const int iterations = 100;

// The eigenfunction ends where the residual of its root over the pressure,
// the part of Delta P / P that grows as 1/P outwards, would reach this
// fraction of Delta P / P at the centre.
const double faithful = 1e-5;

struct Shot {
    double omega2;   // by the clock at the centre, s^-2
    double residual; // asinh of Delta P at the surface over the central pressure
    double phase;    // of (xi, Delta P) at the surface
    double lapse;    // nu_c
    int below;       // modes below omega2
};

// asinh(z e^a): the residual itself near a mode, where the root search
// needs it, and its logarithm far from one, where a trial that grew through
// an extended envelope would overflow.
double compressed(double z, double a)
{
    if (z == 0.0)
        return 0.0;
    double log = std::log(std::fabs(z)) + a;
    return log > 20.0 ? std::copysign(log + M_LN2, z) : std::asinh(std::copysign(std::exp(log), z));
}

// The zeros of xi: the phase starts between pi/2 and pi, and falls through
// each multiple of pi once.
int zeros(double phase)
{
    return phase < 0.0 ? static_cast<int>(std::floor(-phase / M_PI)) + 1 : 0;
}

int modesbelow(double phase, double residual)
{
    int n = zeros(phase);
    bool past = n % 2 == 0 ? residual > 0.0 : residual < 0.0;
    return n + (past ? 1 : 0);
}

// The trials of one star, kept in order of their frequencies: a root search
// that returns to a frequency integrates it once.
class Shooting {
public:
    Shooting(const laws::Law &law, double density, const Solve &how)
        : law(law), density(density), how(how) {}

    // The trial at omega2, false with `failure` set where the pass fails or
    // the count of the modes below falls as the frequency rises.
    bool at(double omega2, Shot &out)
    {
        auto place = std::lower_bound(shots.begin(), shots.end(), omega2,
                                      [](const Shot &s, double w) { return s.omega2 < w; });
        if (place != shots.end() && place->omega2 == omega2) {
            out = *place;
            return true;
        }
        Trial trial{omega2};
        star = integrate(law, density, how, &trial, nullptr);
        if (!star.surface) {
            failure = star.failure;
            return false;
        }
        double residual = compressed(trial.residual, trial.scale);
        if (!std::isfinite(residual) || !std::isfinite(trial.phase) || !std::isfinite(trial.lapse)) {
            failure = "the radial pulsation is not finite at the surface";
            return false;
        }
        out = {omega2, residual, trial.phase, trial.lapse, modesbelow(trial.phase, residual)};
        if ((place != shots.begin() && std::prev(place)->below > out.below)
            || (place != shots.end() && place->below < out.below)) {
            failure = "the count of the radial modes below a frequency falls as it rises";
            return false;
        }
        shots.insert(place, out);
        return true;
    }

    // The highest and the lowest count of the trials so far.
    int highest() const { return shots.back().below; }
    int lowest() const { return shots.front().below; }

    // The trials that bracket mode n: the highest below which at most n
    // modes lie, and the lowest above which more do.
    std::pair<Shot, Shot> around(int n) const
    {
        auto above = std::find_if(shots.begin(), shots.end(), [n](const Shot &s) { return s.below > n; });
        return {*std::prev(above), *above};
    }

    const laws::Law &law;
    double density;
    Solve how;
    ConvergedResult star;          // the last trial's star
    const char *failure = nullptr;

private:
    std::vector<Shot> shots;
};

double residual(double omega2, void *params)
{
    Shooting &shooting = *static_cast<Shooting *>(params);
    Shot shot;
    // A failed trial ends the search after this iteration; GSL is given a
    // finite value, so that it never calls its error handler.
    return shooting.at(omega2, shot) ? shot.residual : 0.0;
}

// The mode between a trial with n modes below it and one with n + 1, where
// the residuals have opposite signs, by Brent's method to the solver's
// tolerance in omega2 (and its tolerance times `scale` near 0); its omega2
// by the centre's clock and the lapse of its trial.
bool rootbetween(Shooting &shooting, const Shot &lo, const Shot &hi, double scale, Shot &root)
{
    if (lo.residual == 0.0 || hi.residual == 0.0) {
        root = lo.residual == 0.0 ? lo : hi;
        return true;
    }
    if ((lo.residual > 0.0) == (hi.residual > 0.0)) {
        shooting.failure = "no change of sign of the radial residual between two counts of modes";
        return false;
    }
    std::unique_ptr<gsl_root_fsolver, void (*)(gsl_root_fsolver *)> solver(
        gsl_root_fsolver_alloc(gsl_root_fsolver_brent), gsl_root_fsolver_free);
    gsl_function f{residual, &shooting};
    gsl_root_fsolver_set(solver.get(), &f, lo.omega2, hi.omega2);
    double tolerance = shooting.how.tolerance;
    double last = gsl_root_fsolver_root(solver.get());
    for (int k = 0; k < iterations; ++k) {
        gsl_root_fsolver_iterate(solver.get());
        if (shooting.failure)
            return false;
        double a = gsl_root_fsolver_x_lower(solver.get()), b = gsl_root_fsolver_x_upper(solver.get());
        double next = gsl_root_fsolver_root(solver.get());
        if (gsl_root_test_interval(a, b, tolerance * scale, tolerance) == GSL_SUCCESS
            || gsl_root_test_delta(next, last, tolerance * scale, tolerance) == GSL_SUCCESS)
            break;
        last = next;
    }
    return shooting.at(gsl_root_fsolver_root(solver.get()), root);
}

// The fundamental once more at its root, at every accepted step. The
// residual there is at least the rounding of Delta P at the centre over
// the pass's steps.
bool fundamental(Shooting &shooting, const Shot &root, std::vector<ModePoint> &out)
{
    std::vector<ProfilePoint> points;
    Trial trial{root.omega2};
    ConvergedResult star = integrate(shooting.law, shooting.density, shooting.how, &trial, &points);
    if (!star.surface) {
        shooting.failure = star.failure;
        return false;
    }
    double pc = star.centralpressure;
    double centre = std::fabs(points.front().deltap * pc / points.front().pressure);
    double residual = std::fmax(std::fabs(root.residual), DBL_EPSILON * centre * points.size());
    out.clear();
    for (const ProfilePoint &q : points) {
        if (residual * pc / q.pressure > faithful * centre)
            break;
        out.push_back({q.radius, q.pressure, q.xi, q.deltap * pc / q.pressure});
    }
    return true;
}

Modes failed(const char *why)
{
    Modes out;
    out.failure = why;
    return out;
}

} // namespace

// The trials first reach above `count` modes and below every one, then
// narrow each bracket by halves until it holds one mode, and find the mode
// in it.
Modes radialmodes(const laws::Law &law, double density, const Solve &how, int count,
                  std::vector<ModePoint> *eigenfunction)
{
    Modes out;
    if (count <= 0)
        return out;
    if (!(how.tolerance > 0.0) || !std::isfinite(how.tolerance))
        return failed("no positive tolerance");
    Shooting shooting(law, density, how);
    Shot shot;
    if (!shooting.at(0.0, shot))
        return failed(shooting.failure);
    laws::Constants k = law.constants();
    double radius = shooting.star.radius * ::cmperkm;
    double scale = k.g * shooting.star.mass * k.msolar / (radius * radius * radius) * std::exp(-shot.lapse);

    double up = scale, down = -scale;
    for (int n = 0; shooting.highest() < count; ++n, up *= 2.0)
        if (n == widenings || !shooting.at(up, shot))
            return failed(shooting.failure ? shooting.failure : "no frequency above the radial modes asked for");
    for (int n = 0; shooting.lowest() > 0; ++n, down *= 4.0)
        if (n == widenings || !shooting.at(down, shot))
            return failed(shooting.failure ? shooting.failure : "no frequency below the fundamental radial mode");

    for (int n = 0; n < count; ++n) {
        std::pair<Shot, Shot> bracket = shooting.around(n);
        for (int b = 0; bracket.first.below != n || bracket.second.below != n + 1; ++b) {
            if (b == bisections || !shooting.at(0.5 * (bracket.first.omega2 + bracket.second.omega2), shot))
                return failed(shooting.failure ? shooting.failure : "no bracket of one radial mode");
            bracket = shooting.around(n);
        }
        Shot root;
        if (!rootbetween(shooting, bracket.first, bracket.second, scale, root))
            return failed(shooting.failure);
        double omega2 = root.omega2 * std::exp(root.lapse);
        out.omega2.push_back(omega2);
        out.frequency.push_back(omega2 > 0.0 ? std::sqrt(omega2) / (2.0 * M_PI) / 1e3 : NAN);
        if (n == 0 && eigenfunction && !fundamental(shooting, root, *eigenfunction))
            return failed(shooting.failure);
    }
    return out;
}

Modes radialmodescode(const laws::Condition &model, const Solve &how, int count,
                      std::vector<ModePoint> *eigenfunction)
{
    Solve gravity = how;
    gravity.relativistic = codes::relativistic(model.code);
    if (!codes::exists(model.code))
        return failed("no law for this condition code");
    return radialmodes(laws::lawof(model), model.density, gravity, count, eigenfunction);
}
