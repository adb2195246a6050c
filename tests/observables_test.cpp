#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "constants.h"
#include "converged/converged.h"
#include "laws/codes.h"
#include "laws/load.h"
#include "rk4.h"
#include "rk4star.h"

namespace {

double relative(double a, double b)
{
    return std::fabs(a / b - 1.0);
}

// The solver's star, and the fixed-step integrations in radius at a step
// and at half of it: the two steps agree within 1e-5, and the solver with
// the finer one.
void agreeswithrungekutta(const ConvergedResult &r, const Rk4Star &fine, const Rk4Star &coarse)
{
    struct Row {
        const char *name;
        double solver, fine, coarse;
    };
    const Row rows[] = {
        {"mass", r.mass, fine.mass, coarse.mass},
        {"baryon mass", r.baryonmass, fine.baryonmass, coarse.baryonmass},
        {"radius", r.radius, fine.radius, coarse.radius},
        {"k2", r.k2, fine.k2, coarse.k2},
        {"lambda", r.lambda, fine.lambda, coarse.lambda},
        {"moment", r.moment, fine.moment, coarse.moment},
    };
    for (const Row &row : rows) {
        EXPECT_LT(relative(row.fine, row.coarse), 1e-5) << row.name;
        EXPECT_LT(relative(row.solver, row.fine), 1e-5) << row.name;
    }
}

// P = K rho^Gamma and epsilon = rho c^2 + P / (Gamma - 1), with K given in
// units where G = c = 1 solar mass = 1, and today's constants.
class Polytrope : public laws::Law {
public:
    Polytrope(double k, double gamma) : gamma(gamma)
    {
        laws::Constants u = constants();
        double c2 = u.c * u.c;
        double length = u.g * u.msolar / c2;        // cm in G M/c^2
        double density = u.msolar / std::pow(length, 3.0); // g/cm^3 in 1/length^2 of mass
        kcgs = k * c2 * std::pow(density, 1.0 - gamma);
    }
    double pressure(double rho) const override { return kcgs * std::pow(rho, gamma); }
    laws::State at(double p, laws::Side) const override
    {
        double c2 = constants().c * constants().c;
        double rho = std::pow(p / kcgs, 1.0 / gamma);
        return {rho, rho + p / ((gamma - 1.0) * c2), c2 * rho / (gamma * p) + 1.0 / (gamma - 1.0)};
    }
    std::vector<double> joints() const override { return {}; }
    laws::Constants constants() const override { return laws::todaysconstants(); }
    // The central density, g/cm^3, of density d in units of solar masses per (G M/c^2)^3.
    double cgs(double d) const
    {
        laws::Constants u = constants();
        double length = u.g * u.msolar / (u.c * u.c);
        return d * u.msolar / std::pow(length, 3.0);
    }

private:
    double gamma;
    double kcgs;
};

// Matter of one density rho1 down to the pressure `joint` and of rho2 below
// it: two incompressible layers, whose Newtonian star is known in closed form.
class Layers : public laws::Law {
public:
    Layers(double rho1, double rho2, double centre, double joint)
        : rho1(rho1), rho2(rho2), centre(centre), joint(joint) {}
    double pressure(double) const override { return centre; }
    laws::State at(double p, laws::Side side) const override
    {
        bool inner = p > joint || (p == joint && side == laws::Side::denser);
        double rho = inner ? rho1 : rho2;
        return {rho, rho, 0.0};
    }
    std::vector<double> joints() const override { return {joint}; }
    laws::Constants constants() const override { return laws::programconstants(); }

    double rho1, rho2, centre, joint;
};

Solve newtonian()
{
    Solve how;
    how.relativistic = false;
    return how;
}

// I / (M R^2), all in CGS.
double inertia(const ConvergedResult &r, const laws::Constants &k)
{
    double radius = r.radius * ::cmperkm;
    return r.moment / (r.mass * k.msolar * radius * radius);
}

// The Newtonian polytrope of index n from the Lane-Emden equation and the
// perturbed Poisson equation in Lane-Emden variables,
//   xi y' + y^2 + y - 6 + n xi^2 theta^(n-1) = 0,
// with I / (M R^2) = (2/3) int theta^n xi^4 dxi / (xi1^4 |theta'(xi1)|), by
// fixed-step fourth-order Runge-Kutta in xi from the series about the
// centre (theta = 1 - xi^2/6, y = 2 - n xi^2/7) to the last step before
// theta reaches zero, and a straight line to the zero.
struct LaneEmden {
    double k2, inertia;
};

LaneEmden laneemden(double n, double h)
{
    auto rates = [n](double xi, const double v[4], double d[4]) {
        double theta = v[0] > 0.0 ? v[0] : 0.0;
        d[0] = v[1];
        d[1] = -std::pow(theta, n) - 2.0 * v[1] / xi;
        d[2] = -(v[2] * v[2] + v[2] - 6.0 + n * xi * xi * std::pow(theta, n - 1.0)) / xi;
        d[3] = std::pow(theta, n) * std::pow(xi, 4.0);
    };
    double xi = h;
    double v[4] = {1.0 - xi * xi / 6.0, -xi / 3.0, 2.0 - n * xi * xi / 7.0, std::pow(xi, 5.0) / 5.0};
    for (;;) {
        double next[4];
        rk4step(rates, xi, h, v, next);
        if (!(next[0] > 0.0))
            break;
        for (int i = 0; i < 4; ++i) v[i] = next[i];
        xi += h;
    }
    double d[4];
    rates(xi, v, d);
    double gap = -v[0] / d[0];
    for (int i = 0; i < 4; ++i) v[i] += gap * d[i];
    xi += gap;
    return {(2.0 - v[2]) / (2.0 * (v[2] + 3.0)), 2.0 / 3.0 * v[3] / (std::pow(xi, 4.0) * -v[1])};
}

// A Gamma = 2 polytrope far below the density of its relativistic
// corrections (GM/Rc^2 = 2e-6) is the Newtonian n = 1 polytrope, whose
// theta = sin(xi)/xi gives k2 = (15 - pi^2) / (2 pi^2) and
// I / (M R^2) = 2/3 - 4/pi^2; under TOV and under Newtonian gravity alike.
TEST(Observables, NewtonianLimitOfTheGammaTwoPolytrope)
{
    Polytrope law(100.0, 2.0);
    double k2 = (15.0 - M_PI * M_PI) / (2.0 * M_PI * M_PI);
    double inertia1 = 2.0 / 3.0 - 4.0 / (M_PI * M_PI);
    EXPECT_NEAR(k2, 0.259909, 1e-6);
    EXPECT_NEAR(inertia1, 0.261382, 1e-6);
    for (const Solve &how : {Solve(), newtonian()}) {
        ConvergedResult r = solvelaw(law, law.cgs(1e-8), how);
        ASSERT_TRUE(r.surface) << r.failure;
        EXPECT_LT(r.compactness, 1e-4);
        EXPECT_NEAR(r.k2, k2, 1e-4) << "relativistic " << how.relativistic;
        EXPECT_NEAR(inertia(r, law.constants()), inertia1, 1e-4) << "relativistic " << how.relativistic;
    }
}

// Code 0 at 0.01 g/cm^3 is the electron gas far below relativity, a
// polytrope of index 3/2 to the square of its relativity parameter.
TEST(Observables, NewtonianCodeIsTheThreeHalvesPolytrope)
{
    LaneEmden fine = laneemden(1.5, 1e-4);
    LaneEmden coarse = laneemden(1.5, 2e-4);
    EXPECT_NEAR(fine.k2, coarse.k2, 1e-6);
    EXPECT_NEAR(fine.inertia, coarse.inertia, 1e-6);
    // The method checked on n = 1, whose values are known in closed form.
    LaneEmden one = laneemden(1.0, 1e-4);
    EXPECT_NEAR(one.k2, (15.0 - M_PI * M_PI) / (2.0 * M_PI * M_PI), 1e-6);
    EXPECT_NEAR(one.inertia, 2.0 / 3.0 - 4.0 / (M_PI * M_PI), 1e-6);

    laws::Condition in;
    in.code = 0;
    in.density = 1e-2;
    ConvergedResult r = solvecode(in, Solve());
    ASSERT_TRUE(r.surface) << r.failure;
    EXPECT_FALSE(r.relativistic);
    EXPECT_NEAR(r.k2, fine.k2, 1e-4);
    EXPECT_NEAR(inertia(r, laws::programconstants()), fine.inertia, 1e-4);
}

// The test star of K = 100, Gamma = 2 at 1.28e-3 solar masses per
// (G M/c^2)^3: M 1.400, baryon mass 1.506, R 9.586 G M/c^2; its k2, Lambda
// and I against the fixed-step integration in radius at two steps, which
// agree with each other within 1e-5 (the step ending nearest the surface
// decides the last digits of the radius they find).
TEST(Observables, TestStarAgainstRungeKuttaInRadius)
{
    Polytrope law(100.0, 2.0);
    double density = law.cgs(1.28e-3);
    EXPECT_NEAR(density, 7.90506e14, 1e9);
    laws::Constants u = law.constants();
    double length = u.g * u.msolar / (u.c * u.c) / 1e5; // km
    Rk4Star coarse = rk4star(law, density, 5e-4);
    Rk4Star fine = rk4star(law, density, 2.5e-4);
    EXPECT_NEAR(fine.mass, 1.400, 5e-4);
    EXPECT_NEAR(fine.baryonmass, 1.506, 5e-4);
    EXPECT_NEAR(fine.radius / length, 9.586, 5e-4);

    ConvergedResult r = solvelaw(law, density, Solve());
    ASSERT_TRUE(r.surface) << r.failure;
    agreeswithrungekutta(r, fine, coarse);
    EXPECT_NEAR(r.bindingenergy, (r.baryonmass - r.mass) * u.msolar * u.c * u.c,
                1e-9 * r.bindingenergy);
    EXPECT_TRUE(r.causal);
}

// Two incompressible layers: y stays 2 inside each (constant density),
// drops by 3 (rho1 - rho2) / rho1 at the joint, relaxes as
// (y - 2)/(y + 3) ~ r^-5 through the outer layer and drops by
// 4 pi R^3 rho2 / M at the surface; one layer alone gives k2 = 3/4 and
// I = (2/5) M R^2.
TEST(Observables, NewtonianJumpsOfTwoIncompressibleLayers)
{
    const double ratios[] = {1.0, 2.0, 10.0};
    for (double ratio : ratios) {
        double rho2 = 1e6;
        double rho1 = ratio * rho2;
        double pc = 1e22;
        double pj = 0.5 * pc;
        Layers law(rho1, rho2, pc, pj);
        double gm = laws::programconstants().g;
        double r1 = std::sqrt(3.0 * (pc - pj) / (2.0 * M_PI * gm * rho1 * rho1));
        auto outer = [&](double r) {
            return pj - gm * rho2 * (4.0 * M_PI / 3.0 * (rho1 - rho2) * r1 * r1 * r1 * (1.0 / r1 - 1.0 / r)
                                     + 2.0 * M_PI / 3.0 * rho2 * (r * r - r1 * r1));
        };
        double lo = r1, hi = 100.0 * r1;
        for (int i = 0; i < 200; ++i)
            (outer(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
        double radius = 0.5 * (lo + hi);
        double mass = 4.0 * M_PI / 3.0 * ((rho1 - rho2) * r1 * r1 * r1 + rho2 * radius * radius * radius);
        double y1 = 2.0 - 3.0 * (rho1 - rho2) / rho1;
        double q = (y1 - 2.0) / (y1 + 3.0) * std::pow(r1 / radius, 5.0);
        double y = (2.0 + 3.0 * q) / (1.0 - q) - 4.0 * M_PI * std::pow(radius, 3.0) * rho2 / mass;
        double k2 = (2.0 - y) / (2.0 * (y + 3.0));
        double moment = 8.0 * M_PI / 15.0 * ((rho1 - rho2) * std::pow(r1, 5.0) + rho2 * std::pow(radius, 5.0));
        if (ratio == 1.0) {
            EXPECT_NEAR(k2, 0.75, 1e-12);
            EXPECT_NEAR(moment / (mass * radius * radius), 0.4, 1e-12);
        }
        ConvergedResult r = solvelaw(law, rho1, newtonian());
        ASSERT_TRUE(r.surface) << r.failure;
        EXPECT_LT(relative(r.radius * ::cmperkm, radius), 1e-9) << ratio;
        EXPECT_LT(relative(r.mass * laws::programconstants().msolar, mass), 1e-9) << ratio;
        EXPECT_NEAR(r.k2, k2, 1e-9) << ratio;
        EXPECT_LT(relative(r.moment, moment), 1e-9) << ratio;
    }
}

// Every one of 200 models of code 10 from 1e14 to 1e16 g/cm^3 at the
// default tolerance agrees with the same solver at 1e-14 within 1e-8 in
// mass, radius and moment of inertia, and within 1e-8 of itself in k2
// where k2 is not the small difference 2 - y (k2 above 1e-4), else within
// 1e-12 absolutely.
TEST(Observables, EveryCodeTenModelHoldsItsAccuracy)
{
    for (int i = 0; i < 200; ++i) {
        laws::Condition in;
        in.code = 10;
        in.density = 1e14 * std::pow(100.0, i / 199.0);
        Solve how;
        ConvergedResult r = solvecode(in, how);
        how.tolerance = 1e-14;
        ConvergedResult exact = solvecode(in, how);
        ASSERT_TRUE(r.surface && exact.surface) << in.density;
        EXPECT_LT(relative(r.mass, exact.mass), 1e-8) << in.density;
        EXPECT_LT(relative(r.radius, exact.radius), 1e-8) << in.density;
        EXPECT_LT(relative(r.moment, exact.moment), 1e-8) << in.density;
        if (exact.k2 > 1e-4)
            EXPECT_LT(relative(r.k2, exact.k2), 1e-8) << in.density;
        else
            EXPECT_NEAR(r.k2, exact.k2, 1e-12) << in.density;
    }
}

// The profile: a point at every accepted step from the central sphere to
// the surface, whose last point is the star of the result; nu meets the
// exterior ln(1 - 2GM/(Rc^2)) there and omega-bar/Omega its 1 - 2GI/(R^3 c^2).
TEST(Observables, ProfileEndsOnTheStar)
{
    Polytrope law(100.0, 2.0);
    std::vector<ProfilePoint> profile;
    ConvergedResult r = solvelaw(law, law.cgs(1.28e-3), Solve(), &profile);
    ASSERT_TRUE(r.surface) << r.failure;
    ASSERT_GT(profile.size(), 10u);
    const ProfilePoint &last = profile.back();
    EXPECT_EQ(last.mass, r.mass);
    EXPECT_EQ(last.radius, r.radius);
    EXPECT_NEAR(last.nu, std::log(1.0 - 2.0 * r.compactness), 1e-14);
    laws::Constants u = law.constants();
    double radius = r.radius * ::cmperkm;
    EXPECT_NEAR(last.omegabar, 1.0 - 2.0 * u.g * r.moment / (radius * radius * radius * u.c * u.c),
                1e-12);
    EXPECT_LT(profile.front().radius, 1e-2 * r.radius);
    for (size_t i = 1; i < profile.size(); ++i) {
        EXPECT_GE(profile[i].radius, profile[i - 1].radius);
        EXPECT_LE(profile[i].pressure, profile[i - 1].pressure);
        EXPECT_GE(profile[i].omegabar, profile[i - 1].omegabar);
    }
    EXPECT_NEAR(r.centralpressure, law.pressure(law.cgs(1.28e-3)), 0.0);
    EXPECT_NEAR(r.centralsoundspeed * r.centralsoundspeed,
                1.0 / law.at(r.centralpressure, laws::Side::denser).dedp, 1e-15);
}

} // namespace

// SLy's parametrised law at 1.4 solar masses, the star that GW170817 and the
// X-ray radii test: k2, Lambda and I against the fixed-step integration in
// radius, through the crust fit's and the core's joints, where the density's
// slope breaks. The crust's sound speed falls towards zero, and with it the
// step that resolves y there: at 2 cm and 1 cm the two integrations agree
// within 1e-5, at 50 cm and 25 cm only within 2e-4.
TEST(Observables, SlyAtOnePointFourSolarMassesAgainstRungeKuttaInRadius)
{
    laws::Loaded sly = laws::loadlaw("sly", false);
    ASSERT_TRUE(sly.law) << sly.error;
    // The central density of 1.4 solar masses, by bisection in log10 on the
    // solver's masses, which rise with it here.
    double lo = 14.5, hi = 15.5;
    for (int n = 0; n < 50; ++n) {
        double mid = 0.5 * (lo + hi);
        (solvelaw(*sly.law, std::pow(10.0, mid), Solve()).mass < 1.4 ? lo : hi) = mid;
    }
    double density = std::pow(10.0, 0.5 * (lo + hi));
    ConvergedResult r = solvelaw(*sly.law, density, Solve());
    ASSERT_TRUE(r.surface) << r.failure;
    EXPECT_NEAR(r.mass, 1.4, 1e-9);
    Rk4Star coarse = rk4star(*sly.law, density, 2e-5);
    Rk4Star fine = rk4star(*sly.law, density, 1e-5);
    agreeswithrungekutta(r, fine, coarse);
}
