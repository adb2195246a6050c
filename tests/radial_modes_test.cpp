// The radial oscillations of the converged solver's stars against what is
// known of them without it: the overtones of the homogeneous Newtonian star
// in closed form, the published frequencies of the K = 100, Gamma = 2 test
// star, and the turning points of the mass along a sequence of stars, found
// here from the masses alone, where the fundamental must change its sign.
#include <gtest/gtest.h>

#include <gsl/gsl_errno.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "brokenlaw.h"
#include "converged/converged.h"
#include "golden.h"
#include "laws/codes.h"
#include "laws/load.h"

namespace {

// Matter of one density rho at every pressure, whose compressibility is set
// apart from it: d epsilon/dP = (rho c^2 + P)/(Gamma P) makes the index
// (epsilon + P)/P dP/d epsilon the constant Gamma, as the homogeneous star
// of the textbooks takes it.
class Homogeneous : public laws::Law {
public:
    Homogeneous(double rho, double centre, double gamma) : rho(rho), centre(centre), gamma(gamma) {}
    double pressure(double) const override { return centre; }
    laws::State at(double p, laws::Side) const override
    {
        double c = constants().c;
        return {rho, rho, (rho * c * c + p) / (gamma * p)};
    }
    std::vector<double> joints() const override { return {}; }
    laws::Constants constants() const override { return laws::todaysconstants(); }

    double rho, centre, gamma;
};

Solve newtonian()
{
    Solve how;
    how.relativistic = false;
    return how;
}

// The central density, g/cm^3, of d in units where G = c = Msun = 1.
double cgs(double d)
{
    laws::Constants u = laws::todaysconstants();
    double length = u.g * u.msolar / (u.c * u.c);
    return d * u.msolar / (length * length * length);
}


std::atomic<int> handled{0};

void counting(const char *, const char *, int, int) { ++handled; }


} // namespace

// With rho constant, g = (4 pi/3) G rho r and P = (2 pi/3) G rho^2 (R^2 - r^2),
// the equations xi' = -(3 xi + Delta P/(Gamma P))/r and Delta P' = rho xi
// (omega^2 r + 4 G m/r^2) have the polynomial solutions xi = sum a_k x^2k,
// x = r/R, that end at k = n where omega_n^2 / ((4 pi/3) G rho) =
// Gamma (n + 1)(2n + 3) - 4 (Sterne 1937): 3 Gamma - 4, 10 Gamma - 4, 21
// Gamma - 4. Below Gamma = 4/3 the fundamental is unstable, and the overtones
// are still found in their order.
TEST(RadialModes, TheHomogeneousStarsOvertonesAreSternes)
{
    const double gammas[] = {5.0 / 3.0, 4.0 / 3.0 + 0.01, 1.2};
    for (double gamma : gammas) {
        Homogeneous star(1.0, 1e10, gamma);
        Modes m = radialmodes(star, star.rho, newtonian(), 3);
        ASSERT_EQ(m.failure, nullptr) << gamma;
        ASSERT_EQ(m.omega2.size(), 3u);
        double q = 4.0 * M_PI / 3.0 * star.constants().g * star.rho;
        for (int n = 0; n < 3; ++n) {
            double expected = gamma * (n + 1) * (2 * n + 3) - 4.0;
            EXPECT_NEAR(m.omega2[n] / q, expected, 1e-8 * (expected + 4.0)) << gamma << " n " << n;
            if (expected > 0.0)
                EXPECT_NEAR(m.frequency[n], std::sqrt(expected * q) / (2e3 * M_PI), 1e-8 * m.frequency[n]);
            else
                EXPECT_TRUE(std::isnan(m.frequency[n]));
        }
    }
}

// Its fundamental moves homologously: xi = 1 and Delta P/P = -3 Gamma at
// every point, out to where the points end, which is outside 0.9999 of the
// radius; Delta P/P within 2e-5 of itself, the 1e-5 of the residual the
// points keep to and the integration's own error.
TEST(RadialModes, TheHomogeneousStarsFundamentalIsHomologous)
{
    Homogeneous star(1.0, 1e10, 5.0 / 3.0);
    std::vector<ModePoint> points;
    Modes m = radialmodes(star, star.rho, newtonian(), 1, &points);
    ASSERT_EQ(m.failure, nullptr);
    ConvergedResult r = solvelaw(star, star.rho, newtonian());
    ASSERT_GT(points.size(), 10u);
    EXPECT_GT(points.back().radius, 0.9999 * r.radius);
    for (const ModePoint &p : points) {
        EXPECT_NEAR(p.xi, 1.0, 1e-8) << p.radius;
        EXPECT_NEAR(p.deltap, -5.0, 1e-4) << p.radius;
    }
}

// The K = 100, Gamma = 2 test star of numerical relativity at rho_c =
// 1.28e-3 (G = c = Msun = 1; 1.400 solar masses): its fundamental and first
// two overtones from linear perturbation theory are published as 1.442,
// 3.955 and 5.916 kHz (Font et al. 2002, Phys. Rev. D 65, 084024), with the
// index of the polytrope, which is (epsilon + P)/P dP/d epsilon = Gamma
// exactly for P = K rho^Gamma and epsilon = rho + P/(Gamma - 1).
TEST(RadialModes, TheTestStarHasItsPublishedFrequencies)
{
    laws::Loaded l = laws::loadlaw("polytrope:K=100,gamma=2", false);
    ASSERT_TRUE(l.law) << l.error;
    Modes m = radialmodes(*l.law, cgs(1.28e-3), Solve(), 3);
    ASSERT_EQ(m.failure, nullptr);
    const double published[] = {1.442, 3.955, 5.916};
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(m.frequency[n] / published[n], 1.0, 2e-3) << "n " << n;
}

// Its fundamental: xi rises from 1 at the centre without a zero, Delta P/P
// starts at -3 Gamma = -6, and the points reach past 0.9999 of the radius.
TEST(RadialModes, TheTestStarsFundamentalHasNoNode)
{
    laws::Loaded l = laws::loadlaw("polytrope:K=100,gamma=2", false);
    ASSERT_TRUE(l.law) << l.error;
    std::vector<ModePoint> points;
    Modes m = radialmodes(*l.law, cgs(1.28e-3), Solve(), 2, &points);
    ASSERT_EQ(m.failure, nullptr);
    ConvergedResult r = solvelaw(*l.law, cgs(1.28e-3), Solve());
    ASSERT_GT(points.size(), 10u);
    EXPECT_NEAR(points.front().xi, 1.0, 1e-4);
    EXPECT_NEAR(points.front().deltap, -6.0, 1e-3);
    EXPECT_GT(points.back().radius, 0.9999 * r.radius);
    for (const ModePoint &p : points)
        EXPECT_GT(p.xi, 0.999) << p.radius;
}

// With the index of the law itself the fundamental's omega^2 passes 0 where
// the mass turns: within 1e-3 in log10 of the central density of the
// heaviest star, found from the masses alone, it is positive below and
// negative above; for the test polytrope and SLy under TOV, and for the
// relativistic carbon white dwarf of condition code 1.
TEST(RadialModes, TheFundamentalTurnsAtTheMaximumMass)
{
    Solve structure;
    structure.observables = false;
    struct Case {
        const char *name;
        double lo, hi; // g/cm^3, a bracket of the maximum
        std::function<double(double)> mass;
        std::function<double(double)> omega2;
    };
    laws::Loaded polytrope = laws::loadlaw("polytrope:K=100,gamma=2", false);
    laws::Loaded sly = laws::loadlaw("sly", false);
    ASSERT_TRUE(polytrope.law && sly.law);
    auto onlaw = [&](const laws::Law &law) {
        return std::make_pair(
            std::function<double(double)>([&law, structure](double rho) { return solvelaw(law, rho, structure).mass; }),
            std::function<double(double)>([&law](double rho) {
                Modes m = radialmodes(law, rho, Solve(), 1);
                return m.failure ? NAN : m.omega2[0];
            }));
    };
    auto carbon = [](double rho) {
        laws::Condition c;
        c.code = 1;
        c.density = rho;
        c.z = 6.0;
        c.a = 12.0;
        return c;
    };
    auto p = onlaw(*polytrope.law);
    auto s = onlaw(*sly.law);
    const Case cases[] = {
        {"polytrope", 1e15, 6e15, p.first, p.second},
        {"sly", 1.5e15, 4e15, s.first, s.second},
        {"code 1", 5e9, 2e11, [&](double rho) { return solvecode(carbon(rho), structure).mass; },
         [&](double rho) {
             Modes m = radialmodescode(carbon(rho), Solve(), 1);
             return m.failure ? NAN : m.omega2[0];
         }},
    };
    for (const Case &c : cases) {
        double top = extreme(c.mass, -1.0, c.lo, c.hi);
        EXPECT_GT(c.omega2(top * std::pow(10.0, -1e-3)), 0.0) << c.name << " below " << top;
        EXPECT_LT(c.omega2(top * std::pow(10.0, 1e-3)), 0.0) << c.name << " above " << top;
    }
}

// Newtonian white dwarfs of code 0, whose mass only rises with the density,
// are stable at every density.
TEST(RadialModes, NewtonianWhiteDwarfsAreStable)
{
    for (double rho : {1e5, 1e8, 1e11}) {
        laws::Condition c;
        c.code = 0;
        c.density = rho;
        Modes m = radialmodescode(c, Solve(), 1);
        ASSERT_EQ(m.failure, nullptr) << rho;
        EXPECT_GT(m.omega2[0], 0.0) << rho;
    }
}

// As the star grows dilute, GM/(R c^2) = 1e-5 here, TOV's frequencies tend
// to Newton's of the same law, within a few times the compactness.
TEST(RadialModes, TovTendsToNewton)
{
    laws::Loaded l = laws::loadlaw("polytrope:K=100,gamma=2", false);
    ASSERT_TRUE(l.law) << l.error;
    double rho = cgs(1.28e-3) * 1e-8;
    ConvergedResult star = solvelaw(*l.law, rho, Solve());
    ASSERT_LT(star.compactness, 2e-5);
    Modes tov = radialmodes(*l.law, rho, Solve(), 2);
    Modes newton = radialmodes(*l.law, rho, newtonian(), 2);
    ASSERT_EQ(tov.failure, nullptr);
    ASSERT_EQ(newton.failure, nullptr);
    for (int n = 0; n < 2; ++n)
        EXPECT_NEAR(tov.omega2[n] / newton.omega2[n], 1.0, 10.0 * star.compactness) << "n " << n;
}

// At the default tolerance of 1e-10 the modes agree with those at 1e-12
// within 1e-9 of themselves.
TEST(RadialModes, HalvingTheToleranceMovesLessThanTheClaim)
{
    laws::Loaded l = laws::loadlaw("sly", false);
    ASSERT_TRUE(l.law) << l.error;
    Solve fine;
    fine.tolerance = 1e-12;
    for (double rho : {3e14, 1e15, 2.5e15}) {
        Modes a = radialmodes(*l.law, rho, Solve(), 3);
        Modes b = radialmodes(*l.law, rho, fine, 3);
        ASSERT_EQ(a.failure, nullptr);
        ASSERT_EQ(b.failure, nullptr);
        for (int n = 0; n < 3; ++n)
            EXPECT_NEAR(a.omega2[n] / b.omega2[n], 1.0, 1e-9) << rho << " n " << n;
    }
}

// Nothing asked, nothing found; every failure comes back as the modes'
// failure, and GSL's error handler is never called.
TEST(RadialModes, EveryFailureIsTheResult)
{
    handled = 0;
    gsl_error_handler_t *before = gsl_set_error_handler(counting);
    laws::Loaded sly = laws::loadlaw("sly", false);
    ASSERT_TRUE(sly.law) << sly.error;
    Modes none = radialmodes(*sly.law, 1e15, Solve(), 0);
    EXPECT_EQ(none.failure, nullptr);
    EXPECT_TRUE(none.omega2.empty() && none.frequency.empty());

    Solve zero, nan;
    zero.tolerance = 0.0;
    nan.tolerance = NAN;
    Broken broken;
    laws::Condition nocode;
    nocode.code = 18;
    struct Case {
        const char *name;
        Modes modes;
    };
    const Case cases[] = {
        {"tolerance 0", radialmodes(*sly.law, 1e15, zero)},
        {"NaN tolerance", radialmodes(*sly.law, 1e15, nan)},
        {"NaN density", radialmodes(*sly.law, NAN, Solve())},
        {"zero density", radialmodes(*sly.law, 0.0, Solve())},
        {"NaN matter", radialmodes(broken, 1e14, Solve())},
        {"no code 18", radialmodescode(nocode, Solve())},
    };
    for (const Case &c : cases) {
        EXPECT_NE(c.modes.failure, nullptr) << c.name;
        EXPECT_TRUE(c.modes.omega2.empty()) << c.name;
    }
    gsl_set_error_handler(before);
    EXPECT_EQ(handled, 0) << "GSL's error handler was called";
}

// The modes keep no state: threads sharing one law get one thread's doubles.
TEST(RadialModes, ThreadsGetTheDoublesOfOneThread)
{
    laws::Loaded sly = laws::loadlaw("sly", false);
    ASSERT_TRUE(sly.law) << sly.error;
    const double densities[] = {2e14, 6e14, 1e15, 2e15};
    std::vector<Modes> alone;
    for (double rho : densities)
        alone.push_back(radialmodes(*sly.law, rho, Solve()));
    std::vector<Modes> shared(4);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] { shared[k] = radialmodes(*sly.law, densities[k], Solve()); });
    for (std::thread &t : threads)
        t.join();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shared[k].omega2, alone[k].omega2) << densities[k];
}
