#include <gtest/gtest.h>

#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "conditioncodes.h"
#include "converged/converged.h"
#include "laws/codes.h"
#include "laws/load.h"
#include "eosstate.h"
#include "rk4.h"

namespace {

// The program's constants, which the solver shares.
const double gravity = g;
const double light = c;
const double sun = msolar;

// Lane-Emden constants: first zero xi1 and -xi1^2 theta'(xi1).
const double xi15 = 3.65375374, mass15 = 2.71405512; // n = 3/2
const double mass3 = 2.01823598;                     // n = 3

laws::Condition model(int code, double ro)
{
    laws::Condition in;
    in.code = code;
    in.density = ro;
    return in;
}

laws::Condition carbon(int code, double ro)
{
    laws::Condition in = model(code, ro);
    in.z = 6.0;
    in.a = 12.0;
    return in;
}

// Radius (km) and mass (solar masses) of the Newtonian polytrope of index
// 3/2, P = k rho^(5/3), at central density ro.
struct Polytrope {
    double radius, mass;
};

Polytrope polytrope15(double k, double ro)
{
    double a = std::sqrt(2.5 * k / std::cbrt(ro) / (4.0 * M_PI * gravity));
    return {xi15 * a / 1e5, 4.0 * M_PI * a * a * a * ro * mass15 / sun};
}

// The Chandrasekhar mass of P = k rho^(4/3), solar masses.
double chandrasekhar(double k)
{
    return 4.0 * M_PI * mass3 * std::pow(k / (M_PI * gravity), 1.5) / sun;
}

// The extreme-relativistic electron gas, 2 pi (pi as 3.14159) times the
// program's constant per (125.24955)^4, and the iron screening 1.94e12
// (1 - 26^(1/3)) 26^2 / 56^(4/3).
const double electronk = 1.9107636e22 * 2.0 * 3.14159 / std::pow(125.24955, 4.0);
const double ironscreening = 1.94e12 * (1.0 - std::cbrt(26.0)) * 676.0 / std::pow(56.0, 4.0 / 3.0);

double relative(double a, double b)
{
    return std::fabs(a / b - 1.0);
}

// Integral of P/rho'^2 from 0 to ro by adaptive quadrature in ln rho,
// broken at the ends of the law's pieces.
double quadrature(const laws::Code &law, double ro)
{
    std::vector<double> cuts = {std::log(ro) - 120.0, std::log(ro)};
    for (const laws::Piece &q : law.pieces)
        for (double edge : {q.lo, q.hi})
            if (edge > 0.0 && edge < ro)
                cuts.push_back(std::log(edge));
    std::sort(cuts.begin(), cuts.end());
    auto integrand = [](double s, void *l) {
        double rho = std::exp(s);
        return static_cast<const laws::Code *>(l)->pressure(rho) / rho;
    };
    gsl_function f;
    f.function = +integrand;
    f.params = const_cast<laws::Code *>(&law);
    gsl_integration_workspace *work = gsl_integration_workspace_alloc(1000);
    double sum = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        double part, error;
        gsl_integration_qags(&f, cuts[i], cuts[i + 1], 0.0, 1e-13, 1000, work, &part, &error);
        sum += part;
    }
    gsl_integration_workspace_free(work);
    return sum;
}

using ConvergedLaws = EosState;

// The program's laws and their closed forms agree to the error of its f2,
// at most 9.4e-7 times a Fermi gas's pressure constant, and of its roots.
double lawerror(const laws::Code &law, double p)
{
    double error = 1e-7 * std::fabs(p);
    for (const laws::Piece &q : law.pieces)
        if (q.fermi)
            error += 9.4e-7 * q.k;
    return error;
}

TEST_F(ConvergedLaws, ClosedFormsAreTheProgramsLaws)
{
    struct Case {
        int code;
        double ro;
        bool quarks;
    };
    const Case cases[] = {
        {0, 1e4, false},  {1, 1e9, false},  {2, 1e5, false},  {3, 1e11, false},
        {4, 1e6, false},  {5, 3e6, false},  {4, 5e11, false}, {5, 5e12, false},
        {12, 1e14, false}, {12, 1e16, false}, {12, 2e16, false}, {6, 1e9, false},
        {7, 5e12, false}, {8, 1e13, false}, {8, 1e16, false}, {9, 1e5, false},
        {9, 1e10, false}, {10, 5e11, false}, {10, 1e15, false}, {11, 1e14, false},
        {13, 1e15, false}, {14, 1e16, false}, {14, 2e16, false}, {15, 1e13, false},
        {16, 1e15, false}, {17, 1e14, false}, {17, 1e17, false}, {0, 2e16, true},
        {13, 2e16, true}, {6, 1e16, true},
    };
    for (const Case &k : cases) {
        quarks = k.quarks ? 1 : 0;
        laws::Condition in = model(k.code, k.ro);
        in.quarks = k.quarks;
        laws::Code l = laws::lawof(in);
        double program = law(k.code, k.ro);
        EXPECT_NEAR(l.pressure(k.ro), program, lawerror(l, program))
            << "code " << k.code << " at " << k.ro;
    }
}

TEST_F(ConvergedLaws, ChemistryAndTheNeutronSet)
{
    dwarfz[m] = 6;
    dwarfa[m] = 12.0;
    laws::Code l = laws::lawof(carbon(2, 1e5));
    EXPECT_NEAR(l.pressure(1e5), law(2, 1e5), lawerror(l, law(2, 1e5)));
    laws::Condition set = carbon(3, 1e5);
    set.neutronset = true;
    novas = 1;
    laws::Code iron = laws::lawof(set);
    EXPECT_NEAR(iron.pressure(1e5), law(3, 1e5), lawerror(iron, law(3, 1e5)));
    EXPECT_LT(iron.pressure(1e5), l.pressure(1e5));
}

// The member of `list` nearest to x.
double nearest(const std::vector<double> &list, double x)
{
    double best = HUGE_VAL;
    for (double v : list)
        if (std::fabs(v - x) < std::fabs(best - x))
            best = v;
    return best;
}

// Inside each downward step two densities share a pressure: a star whose
// centre lies above the step keeps to the denser side until that side ends,
// a star whose centre lies below it never leaves the lighter side. Either
// way the density found holds the pressure to the last bits.
TEST(ConvergedInverse, TheStarKeepsToItsSideOfAStep)
{
    struct Step {
        int code;
        double edge;
    };
    const Step steps[] = {
        {4, 1e6}, {6, 1e6}, {12, quarkedge}, {14, quarkedge}, {9, 1e7}, {9, std::pow(10.0, 12.3)},
    };
    for (const Step &s : steps) {
        laws::Code above = laws::lawof(model(s.code, 1.2 * s.edge));
        laws::Code below = laws::lawof(model(s.code, s.edge));
        double top = above.pressure(s.edge);
        double bottom = above.pressure(std::nextafter(s.edge, HUGE_VAL));
        ASSERT_LT(bottom, top) << "code " << s.code;
        for (int i = 1; i < 40; ++i) {
            double p = bottom * std::pow(top / bottom, i / 40.0);
            double dense = above.at(p, laws::Side::lighter).density;
            double light = below.at(p, laws::Side::lighter).density;
            EXPECT_GT(dense, s.edge) << "code " << s.code << " at " << p;
            EXPECT_LE(light, s.edge) << "code " << s.code << " at " << p;
            EXPECT_LT(relative(above.pressure(dense), p), 1e-14) << "code " << s.code;
            EXPECT_LT(relative(below.pressure(light), p), 1e-14) << "code " << s.code;
        }
        // The denser side ends at the step's foot, a joint of the star above it.
        double foot = nearest(above.joints(), bottom);
        EXPECT_LT(relative(foot, bottom), 1e-14) << "code " << s.code;
        EXPECT_LT(relative(above.at(foot, laws::Side::denser).density, s.edge), 1e-14)
            << "code " << s.code;
        EXPECT_LT(above.at(foot, laws::Side::lighter).density, s.edge * (1.0 - 1e-6))
            << "code " << s.code;
    }
}

// Where the pressure steps up (the Baym-Bethe-Pethick fit at 1e15 g/cm^3)
// the pressures between its sides are held at the step's density, and the
// star's joints are both ends.
TEST(ConvergedInverse, AStepUpIsHeldAtItsDensity)
{
    laws::Code l = laws::lawof(model(12, 3e16));
    double low = l.pressure(1e15);
    double high = l.pressure(std::nextafter(1e15, HUGE_VAL));
    ASSERT_GT(high, 10.0 * low);
    std::vector<double> joints = l.joints();
    for (double end : {low, high})
        EXPECT_LT(relative(nearest(joints, end), end), 1e-14);
    laws::State held = l.at(std::sqrt(low * high), laws::Side::lighter);
    EXPECT_EQ(held.density, 1e15);
    EXPECT_EQ(held.dedp, 0.0);
    EXPECT_TRUE(std::is_sorted(joints.rbegin(), joints.rend()));
}

// The density at a pressure: a power's closed form, a Fermi gas's Newton
// steps, the screened gases' Newton steps above their zero; the law at
// the density found gives the pressure back to its own rounding (the
// closed form of f loses up to 1e-14 of itself just above x = 0.5).
TEST(ConvergedInverse, DensityAtAPressureToTheLastBits)
{
    struct Case {
        int code;
        double centre;
        double bound;
    };
    const Case cases[] = {
        {0, 1e12, 2e-14}, {8, 1e16, 2e-14}, {13, 1e16, 4e-15}, {15, 1e16, 2e-14},
        {17, 1e16, 2e-14}, {10, 1e16, 4e-15}, {2, 1e9, 2e-14},
    };
    for (const Case &k : cases) {
        laws::Code l = laws::lawof(model(k.code, k.centre));
        double pc = l.pressure(k.centre);
        // Down to 1e-12 of the centre: below that the screened gas's pressure
        // is the rounding of two terms that cancel.
        for (int i = 0; i < 1000; ++i) {
            double p = pc * std::pow(1e-12, i / 999.0);
            laws::State s = l.at(p, laws::Side::lighter);
            if (s.dedp == 0.0)
                continue;
            EXPECT_LT(relative(l.pressure(s.density), p), k.bound) << "code " << k.code << " at " << p;
        }
    }
}

// The energy above the rest mass is the first law's integral of P/rho^2:
// 3/2 P/rho for a gas of gamma 5/3 and 3 P/rho at gamma 4/3, and the
// integral itself across the steps of the fits and the screening.
TEST(ConvergedEnergy, FirstLaw)
{
    laws::Code neutron = laws::lawof(model(13, 1e15));
    EXPECT_LT(relative(neutron.energy(1e15), 1.5 * neutron.pressure(1e15) / 1e15), 1e-14);
    laws::Code electron = laws::lawof(model(0, 1e3));
    EXPECT_LT(relative(electron.energy(1e-3), 1.5 * electron.pressure(1e-3) / 1e-3), 1e-5);
    EXPECT_LT(relative(electron.energy(1e30), 3.0 * electron.pressure(1e30) / 1e30), 1e-5);

    struct Case {
        int code;
        double ro;
    };
    const Case cases[] = {
        {0, 1e3},   {0, 1e8},   {12, 5e11}, {12, 1e16}, {12, 3e16}, {9, 1e13},
        {7, 1e9},   {7, 1e14},  {8, 1e15},  {14, 3e16}, {16, 1e15}, {17, 1e12},
    };
    for (const Case &k : cases) {
        laws::Code l = laws::lawof(model(k.code, k.ro));
        EXPECT_LT(relative(l.energy(k.ro), quadrature(l, k.ro)), 1e-10)
            << "code " << k.code << " at " << k.ro;
    }
}

// Chandrasekhar's white dwarf (An Introduction to the Study of Stellar
// Structure, 1939, ch. XI) of the program's electron gas, P = A f(x) with
// A = 3.14159 k, k = 1.9107636e22 dyn/cm^2, x = rho^(1/3) / 125.24955 and
// rho = B x^3, B = 125.24955^3. Since dP/dx = 8 A x^4 / sqrt(1 + x^2),
// (1/rho) dP/dr = (8 A / B) dz/dr with z = sqrt(1 + x^2), and hydrostatic
// equilibrium becomes, with z = z0 phi and r = a eta,
//   (1/eta^2) (eta^2 phi')' = -(phi^2 - 1/z0^2)^(3/2),
//   a^2 = 2 A / (pi G B^2 z0^2), phi(0) = 1, phi'(0) = 0,
// the surface at phi(eta1) = 1/z0, R = a eta1 and, from G M / R^2 =
// -(1/rho) dP/dr there, M = -(8 A / (G B)) z0 a eta1^2 phi'(eta1). By
// fixed-step fourth-order Runge-Kutta in eta from phi = 1 - q eta^2 / 6,
// q = (1 - 1/z0^2)^(3/2), to the last step inside the star, and a
// second-order step to the surface. The geometry's pi is the true one.
struct WhiteDwarf {
    double mass, radius; // solar masses, km
};

WhiteDwarf whitedwarf(double ro, double h)
{
    const double b = 125.24955 * 125.24955 * 125.24955;
    const double a = 3.14159 * 1.9107636e22;
    double x0 = std::cbrt(ro / b);
    double z0 = std::sqrt(1.0 + x0 * x0);
    double edge = 1.0 / z0;
    auto rates = [edge](double eta, const double v[2], double d[2]) {
        double u = v[0] * v[0] - edge * edge;
        d[0] = v[1];
        d[1] = -(u > 0.0 ? u * std::sqrt(u) : 0.0) - 2.0 * v[1] / eta;
    };
    double q = std::pow(1.0 - edge * edge, 1.5);
    double eta = h;
    double v[2] = {1.0 - q * eta * eta / 6.0, -q * eta / 3.0};
    for (;;) {
        double next[2];
        rk4step(rates, eta, h, v, next);
        if (!(next[0] > edge))
            break;
        v[0] = next[0];
        v[1] = next[1];
        eta += h;
    }
    // phi - 1/z0 + phi' g + phi'' g^2 / 2 = 0 for the gap g to the surface.
    double d[2];
    rates(eta, v, d);
    double gap = -(v[0] - edge) / v[1];
    gap = -(v[0] - edge + 0.5 * d[1] * gap * gap) / v[1];
    double slope = v[1] + d[1] * gap;
    eta += gap;
    double scale = std::sqrt(2.0 * a / (M_PI * gravity * b * b * z0 * z0));
    double mass = -8.0 * a / (gravity * b) * z0 * scale * eta * eta * slope;
    return {mass / sun, scale * eta / 1e5};
}

// The carbon white dwarf at 1e8 g/cm^3 (the electron gas takes no Z or A):
// 1.15997 solar masses and 4300.3 km, the numbers the sweep's tests quote,
// by Chandrasekhar's equation at two steps, and the solver within 1e-8 of
// them.
TEST(ConvergedSolver, CarbonWhiteDwarfAt1e8IsChandrasekharsStar)
{
    WhiteDwarf fine = whitedwarf(1e8, 1e-4);
    WhiteDwarf coarse = whitedwarf(1e8, 2e-4);
    EXPECT_LT(relative(fine.mass, coarse.mass), 1e-9);
    EXPECT_LT(relative(fine.radius, coarse.radius), 1e-9);
    EXPECT_NEAR(fine.mass, 1.15997, 5e-6);
    EXPECT_NEAR(fine.radius, 4300.3, 0.05);

    ConvergedResult r = solvecode(carbon(0, 1e8), Solve());
    ASSERT_TRUE(r.surface) << r.failure;
    EXPECT_FALSE(r.relativistic);
    EXPECT_LT(relative(r.mass, fine.mass), 1e-8);
    EXPECT_LT(relative(r.radius, fine.radius), 1e-8);
}

// Far above the density at which the electrons turn relativistic the mass
// stops growing at the Chandrasekhar mass of these constants, 1.4322, and
// with iron's screening at (1 + screening / k)^(3/2) of it, 1.3797.
TEST(ConvergedSolver, LimitingMasses)
{
    struct Case {
        int code;
        double screening;
        double expected;
    };
    const Case cases[] = {{0, 0.0, 1.4322}, {2, ironscreening, 1.3797}};
    for (const Case &k : cases) {
        double limit = chandrasekhar(electronk + k.screening);
        EXPECT_NEAR(limit, k.expected, 5e-5);
        ConvergedResult dense = solvecode(model(k.code, 1e22), Solve());
        ConvergedResult denser = solvecode(model(k.code, 1e24), Solve());
        ASSERT_TRUE(dense.surface && denser.surface);
        EXPECT_LT(relative(denser.mass, dense.mass), 1e-8) << "code " << k.code;
        EXPECT_LT(relative(denser.mass, limit), 1e-6) << "code " << k.code;
        EXPECT_NEAR(denser.mass, k.expected, 5e-5) << "code " << k.code;
    }
}

// At 0.01 g/cm^3 the electron gas is a polytrope of index 3/2 to within
// the square of its central relativity parameter, about 3e-6.
TEST(ConvergedSolver, DiluteWhiteDwarfIsTheNewtonianPolytrope)
{
    double ro = 1e-2;
    double x = std::cbrt(ro) / 125.24955;
    double k = 1.9107636e22 * 3.14159 * 1.6 / std::pow(125.24955, 5.0);
    Polytrope expected = polytrope15(k, ro);
    ConvergedResult r = solvecode(model(0, ro), Solve());
    ASSERT_TRUE(r.surface) << r.failure;
    EXPECT_LT(relative(r.mass, expected.mass), x * x);
    EXPECT_LT(relative(r.radius, expected.radius), x * x);
}

// A Tolman-Oppenheimer-Volkoff star departs from its Newtonian twin by
// terms of the order of its compactness GM/(Rc^2): the non-relativistic
// neutron gas tends to the polytrope of index 3/2 as the density falls,
// and the electron gas under TOV to the same gas under Newton.
TEST(ConvergedSolver, TovTendsToNewton)
{
    for (double ro : {1e9, 1e10, 1e11}) {
        ConvergedResult r = solvecode(model(13, ro), Solve());
        ASSERT_TRUE(r.surface) << r.failure;
        ASSERT_TRUE(r.relativistic);
        Polytrope expected = polytrope15(5.4e9, ro);
        double compactness = gravity * r.mass * sun / (r.radius * 1e5 * light * light);
        EXPECT_LT(relative(r.mass, expected.mass), 10.0 * compactness) << ro;
        EXPECT_LT(relative(r.radius, expected.radius), 10.0 * compactness) << ro;
        EXPECT_LT(r.mass, expected.mass) << ro;
        EXPECT_GT(r.baryonmass, r.mass) << ro;
    }
    for (double ro : {1e4, 1e6}) {
        ConvergedResult tov = solvecode(model(1, ro), Solve());
        ConvergedResult newton = solvecode(model(0, ro), Solve());
        ASSERT_TRUE(tov.surface && newton.surface);
        double compactness = gravity * tov.mass * sun / (tov.radius * 1e5 * light * light);
        EXPECT_LT(relative(tov.mass, newton.mass), 10.0 * compactness) << ro;
        EXPECT_LT(relative(tov.baryonmass, newton.mass), 10.0 * compactness) << ro;
        EXPECT_LT(relative(tov.radius, newton.radius), 10.0 * compactness) << ro;
    }
}

// At the default tolerance the results hold to 1e-8 of themselves: halving
// the tolerance moves none of them by that much, across smooth laws, their
// steps and the quark limit.
TEST(ConvergedSolver, HalvingTheToleranceMovesLessThanTheClaim)
{
    struct Case {
        int code;
        double ro;
    };
    const Case cases[] = {
        {0, 1e8}, {4, 1.2e6}, {6, 1e13}, {9, 1e12}, {7, 1e13}, {12, 2e16}, {14, 3e16},
        {8, 1e15}, {15, 1e15},
    };
    for (const Case &k : cases) {
        laws::Condition in = model(k.code, k.ro);
        Solve how;
        ConvergedResult coarse = solvecode(in, how);
        how.tolerance /= 2.0;
        ConvergedResult fine = solvecode(in, how);
        ASSERT_TRUE(coarse.surface && fine.surface) << "code " << k.code;
        EXPECT_LT(relative(coarse.mass, fine.mass), 1e-8) << "code " << k.code;
        EXPECT_LT(relative(coarse.radius, fine.radius), 1e-8) << "code " << k.code;
        if (fine.relativistic) {
            EXPECT_LT(relative(coarse.baryonmass, fine.baryonmass), 1e-8) << "code " << k.code;
        }
    }
}

// Every code reaches a surface at a density of its range; a TOV star keeps
// within Buchdahl's bound 2GM/(Rc^2) < 8/9 and its redshift is that of its
// mass and radius.
TEST(ConvergedSolver, EveryCodeSolves)
{
    for (int code = 0; code <= 17; ++code) {
        double ro = code <= 7 ? 1e8 : 1e15;
        ConvergedResult r = solvecode(model(code, ro), Solve());
        ASSERT_TRUE(r.surface) << "code " << code << ": " << r.failure;
        EXPECT_EQ(r.relativistic, codes::relativistic(code));
        EXPECT_GT(r.mass, 0.0) << code;
        EXPECT_GT(r.radius, 0.0) << code;
        if (r.relativistic) {
            double compactness = 2.0 * gravity * r.mass * sun / (r.radius * 1e5 * light * light);
            EXPECT_LT(compactness, 8.0 / 9.0) << code;
            EXPECT_NEAR(r.redshift, 1.0 / std::sqrt(1.0 - compactness) - 1.0, 1e-12) << code;
        }
    }
    laws::Condition quark = model(0, 1e17);
    quark.quarks = true;
    EXPECT_TRUE(solvecode(quark, Solve()).surface);
}

TEST(ConvergedSolver, NoSurfaceIsFlagged)
{
    laws::Condition belowzero = model(2, 10.0); // iron screening outweighs the electrons
    laws::Condition noquark = model(15, 1e15);
    noquark.alpha = 0.0;
    for (const laws::Condition &in : {belowzero, noquark, model(18, 1e8), model(-1, 1e8)}) {
        ConvergedResult r = solvecode(in, Solve());
        EXPECT_FALSE(r.surface) << "code " << in.code;
        EXPECT_NE(r.failure, nullptr) << "code " << in.code;
    }
}

} // namespace

// The loosest envelope: a Newtonian polytrope of index 3, whose surface lies
// xi1 = 6.896848619 Lane-Emden lengths out. The pressure there falls as the
// fourth power of the distance to it, so the star reaches 1e-7 of its radius
// beyond the pressure the integration stops at: the radius holds its
// closed-form tail.
TEST(ConvergedSolver, TheRadiusReachesThePressureZero)
{
    laws::Loaded law = laws::loadlaw("polytrope:K=1e-4,gamma=1.3333333333333333", false);
    ASSERT_TRUE(law.law) << law.error;
    const double ro = 1e6, xi1 = 6.896848619;
    double gamma = 1.3333333333333333;
    double k = law.law->pressure(ro) / std::pow(ro, gamma);
    laws::Constants u = law.law->constants();
    double a = std::sqrt(4.0 * k * std::pow(ro, 1.0 / 3.0 - 1.0) / (4.0 * M_PI * u.g));
    Solve how;
    how.relativistic = false;
    how.tolerance = 1e-13;
    ConvergedResult r = solvelaw(*law.law, ro, how);
    ASSERT_TRUE(r.surface) << r.failure;
    EXPECT_NEAR(r.radius * 1e5 / (xi1 * a), 1.0, 3e-9);
}
