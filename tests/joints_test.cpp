// Every kind of law reports its joints through the seam as pressures with
// the rest-mass densities either side: the density steps at a first-order
// transition of a table, at the join of a table to the crust fit and at a
// downward step of a condition code's fits; it is one density where only
// a slope breaks (a piecewise law's pieces, the matter a condition code
// holds across an upward step).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "laws/codes.h"
#include "laws/crust.h"
#include "laws/interpolation.h"
#include "laws/piecewise.h"
#include "laws/presets.h"

namespace {

double relative(double a, double b) { return std::fabs(a / b - 1.0); }

// The joint of `joints` at pressure p, to 1e-14; a failure if none.
laws::Joint at(const std::vector<laws::Joint> &joints, double p)
{
    for (const laws::Joint &j : joints)
        if (relative(j.pressure, p) < 1e-14)
            return j;
    ADD_FAILURE() << "no joint at " << p;
    return {p, NAN, NAN};
}

// Rows of P = k rho^2 with e = rho + P/c^2 (any k: the rows only need to
// rise), and a transition at the pressure of the last row below 5e14
// g/cm^3 into matter 1.5 times as dense.
laws::Rows transition(double &p, double &lighter, double &denser)
{
    const double k = 1e-3, c2 = 2.99792458e10 * 2.99792458e10;
    laws::Rows t;
    t.file = "rows";
    t.density = true;
    auto row = [&](double rho, double e, double pressure) {
        int line = static_cast<int>(t.rows.size()) + 1;
        t.rows.push_back({line, {pressure, 3}, {e, 2}, {rho, 1}});
    };
    for (double rho = 1e13; rho <= 5e14; rho *= 1.25)
        row(rho, rho + k * rho * rho / c2, k * rho * rho);
    const laws::Row top = t.rows.back();
    p = top.p.value;
    lighter = top.density.value;
    denser = 1.5 * lighter;
    row(1.2 * lighter, 1.2 * top.e.value, p); // mixed phase
    row(denser, 1.5 * top.e.value, p);
    for (int n = 1; n <= 5; ++n)
        row(denser * (1.0 + 0.05 * n), 1.5 * top.e.value + 0.2 * n * p / c2, p * (1.0 + 0.1 * n));
    t.end = static_cast<int>(t.rows.size());
    return t;
}

} // namespace

// A table's first-order transition: the lighter phase's last row and the
// denser phase's first share the joint's pressure.
TEST(Joints, ATablesTransitionStepsTheDensity)
{
    double p, lighter, denser;
    laws::Tabulated law(transition(p, lighter, denser));
    std::vector<laws::Joint> joints = laws::jointsof(law);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].pressure, p);
    EXPECT_LT(relative(joints[0].lighter, lighter), 1e-13);
    EXPECT_LT(relative(joints[0].denser, denser), 1e-13);
}

// Under a table the crust fit: the table's transition above, the join
// with the densities either side of it, and the crust fit's own joints
// under it.
TEST(Joints, ATableOnTheCrustKeepsItsJointsAndTheJoin)
{
    double p, lighter, denser;
    laws::Crusted law(transition(p, lighter, denser));
    laws::Piecewise crust = laws::crustfit();
    const laws::Join &join = law.join();
    std::vector<laws::Joint> joints = laws::jointsof(law);
    ASSERT_FALSE(joints.empty());
    EXPECT_EQ(joints[0].pressure, p);
    EXPECT_LT(relative(joints[0].lighter, lighter), 1e-13);
    EXPECT_LT(relative(joints[0].denser, denser), 1e-13);
    laws::Joint j = at(joints, join.pressure);
    EXPECT_LT(relative(j.denser, join.denser), 1e-12);
    EXPECT_LT(relative(j.lighter, join.lighter), 1e-12);
    EXPECT_LE(j.lighter, j.denser);
    for (double q : crust.joints()) {
        if (q < join.pressure) {
            EXPECT_EQ(at(joints, q).pressure, q);
        }
    }
}

// A piecewise law whose pieces meet in pressure and density: P = k rho^(5/3)
// up to 1e14 g/cm^3, k' rho^3 above with k' = k 1e14^(5/3 - 3); the joint
// is P = k 1e14^(5/3) with 1e14 g/cm^3 either side.
TEST(Joints, APiecewiseLawBreaksOnlyItsSlope)
{
    const double k = 5.4e9, rho1 = 1e14;
    laws::Piecewise law({{0.0, k, 5.0 / 3.0}, {rho1, k * std::pow(rho1, 5.0 / 3.0 - 3.0), 3.0}});
    std::vector<laws::Joint> joints = laws::jointsof(law);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_LT(relative(joints[0].pressure, k * std::pow(rho1, 5.0 / 3.0)), 1e-14);
    EXPECT_LT(relative(joints[0].denser, rho1), 1e-14);
    EXPECT_LT(relative(joints[0].lighter, rho1), 1e-14);
}

// The parametrised core on the crust fit: its pieces divide at the data's
// two densities, each a slope break at one density.
TEST(Joints, TheParametrisedCoreBreaksOnlyItsSlopeAtItsDivisions)
{
    const laws::Presets &set = laws::presets();
    laws::Piecewise law = laws::piecewise(set.laws.front().core);
    std::vector<laws::Joint> joints = laws::jointsof(law);
    ASSERT_GE(joints.size(), 3u);
    const double divisions[] = {set.rho2, set.rho1};
    for (int n = 0; n < 2; ++n) {
        EXPECT_LT(relative(joints[n].denser, divisions[n]), 1e-13) << n;
        EXPECT_LT(relative(joints[n].lighter, divisions[n]), 1e-13) << n;
    }
    for (std::size_t n = 1; n < joints.size(); ++n)
        EXPECT_LT(joints[n].pressure, joints[n - 1].pressure);
}

// Code 4 (Baym-Bethe-Pethick) at a centre of 1.2e6 g/cm^3: its fit above
// 1e6 g/cm^3, exp(31.821726) rho^(3.1775674 / ln 10), ends at a pressure
// the electron gas below holds at a lower density, where the star's
// density falls. That density, from the gas's P = 3.14159 k f(x), x =
// rho^(1/3) / 125.24955, by halving in rho.
TEST(Joints, ACodesDownwardStepStepsTheDensity)
{
    laws::Code law = laws::lawof({4, 1.2e6});
    double foot = std::exp(31.821726) * std::pow(1e6, 3.1775674 / std::log(10.0));
    auto gas = [](double rho) {
        double x = std::cbrt(rho) / 125.24955;
        double f = x * (2.0 * x * x - 3.0) * std::sqrt(1.0 + x * x) + 3.0 * std::asinh(x);
        return 3.14159 * 1.9107636e22 * f;
    };
    double lo = 1.0, hi = 1e6;
    for (int n = 0; n < 200; ++n)
        (gas(0.5 * (lo + hi)) < foot ? lo : hi) = 0.5 * (lo + hi);
    std::vector<laws::Joint> joints = laws::jointsof(law);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_LT(relative(joints[0].pressure, foot), 1e-14);
    EXPECT_LT(relative(joints[0].denser, 1e6), 1e-14);
    EXPECT_LT(relative(joints[0].lighter, lo), 1e-10);
    EXPECT_LT(joints[0].lighter, 0.9e6);
}

// Code 12 above 1e15 g/cm^3, where its fit steps up: the pressures between
// the step's ends are held at the step's density, so both ends are joints
// with 1e15 g/cm^3 on either side.
TEST(Joints, ACodesUpwardStepHoldsOneDensity)
{
    laws::Code law = laws::lawof({12, 3e16});
    const double ln10 = std::log(10.0);
    double low = std::exp(19.571973) * std::pow(1e15, 3.9143947 / ln10);
    double high = std::exp(34.746603) * std::pow(1e15, 3.07158 / ln10);
    ASSERT_GT(high, 10.0 * low);
    std::vector<laws::Joint> joints = laws::jointsof(law);
    for (double p : {high, low}) {
        laws::Joint j = at(joints, p);
        EXPECT_LT(relative(j.denser, 1e15), 1e-13) << p;
        EXPECT_LT(relative(j.lighter, 1e15), 1e-13) << p;
    }
}
