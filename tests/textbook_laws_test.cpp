// The textbook gases of --eos in today's constants, held against the Fermi
// integrals that define them, worked out here: the ideal degenerate
// electron gas of any mu_e with and without Salpeter's correction, and the
// ideal degenerate neutron gas; and the stars the converged solver builds
// of them against the Lane-Emden limits, Chandrasekhar's mass and the
// Oppenheimer-Volkoff maximum.
#include <gtest/gtest.h>

#include <gsl/gsl_integration.h>

#include <cmath>
#include <string>

#include "converged/converged.h"
#include "golden.h"
#include "laws/fermigas.h"
#include "laws/load.h"
#include "rk4star.h"

namespace {

// CODATA 2018, the exact h and c, and the nominal solar mass parameter.
const double h = 6.62607015e-27;           // erg s
const double hbar = h / (2.0 * M_PI);      // erg s
const double light = 2.99792458e10;        // cm/s
const double gravity = 6.67430e-8;         // cm^3 g^-1 s^-2
const double sun = 1.3271244e26 / gravity; // g
const double u = 1.66053906660e-24;        // g
const double me = 9.1093837015e-28;        // g
const double mn = 939.56542 * 1.602176634e-6 / (light * light); // g
const double alpha = 7.2973525693e-3;      // the fine-structure constant

// Lane-Emden constants: first zero xi1 and -xi1^2 theta'(xi1).
const double xi15 = 3.65375374, mass15 = 2.71405512; // n = 3/2
const double mass3 = 2.01823598;                     // n = 3

double relative(double a, double b) { return std::fabs(a / b - 1.0); }

// Integral of `integrand` from 0 to x by adaptive quadrature.
template <class F>
double integral(F integrand, double x)
{
    gsl_function fn;
    fn.function = [](double t, void *p) { return (*static_cast<F *>(p))(t); };
    fn.params = &integrand;
    gsl_integration_workspace *w = gsl_integration_workspace_alloc(200);
    double result = 0.0, error = 0.0;
    gsl_integration_qag(&fn, 0.0, x, 0.0, 1e-13, 200, GSL_INTEG_GAUSS61, w, &result, &error);
    gsl_integration_workspace_free(w);
    return result;
}

// The gas of fermions of mass m, mb of rest mass each, at relativity
// parameter x: rest-mass density, pressure and mass-energy density from the
// Fermi integrals that define them, with the law's closed forms nowhere:
// the pressure K f with f = 8 int t^4 / sqrt(1 + t^2) dt (the momentum
// flux), the kinetic energy K g with g = 24 int t^2 (sqrt(1 + t^2) - 1) dt,
// and a correction -a K x^4 with three times it in the energy.
struct Gas {
    double rho, p, e;
};

Gas fermiintegrals(double m, double mb, double x, double a = 0.0)
{
    double lambda = h / (m * light);
    double n = 8.0 * M_PI / 3.0 * x * x * x / (lambda * lambda * lambda);
    double k = M_PI * m * light * light / (3.0 * lambda * lambda * lambda);
    double f = 8.0 * integral([](double t) { return t * t * t * t / std::sqrt(1.0 + t * t); }, x);
    // sqrt(1 + t^2) - 1 without its cancellation.
    double g = 24.0 * integral([](double t) {
        double t2 = t * t;
        return t2 * t2 / (std::sqrt(1.0 + t2) + 1.0);
    }, x);
    double x4 = x * x * x * x;
    double rho = mb * n;
    return {rho, k * (f - a * x4), rho + k * (g - 3.0 * a * x4) / (light * light)};
}

// Salpeter's a of a lattice of charge z: (9/10)(4 pi/3)^(1/3) z^(2/3) e^2
// n^(4/3) / 3 over K x^4, with e^2 = alpha hbar c.
double salpeter(double z)
{
    double lambda = h / (me * light);
    double k = M_PI * me * light * light / (3.0 * std::pow(lambda, 3.0));
    double n1 = 8.0 * M_PI / 3.0 / std::pow(lambda, 3.0); // n at x = 1
    return 0.3 * std::cbrt(4.0 * M_PI / 3.0) * std::pow(z, 2.0 / 3.0) * alpha * hbar * light *
           std::pow(n1, 4.0 / 3.0) / k;
}

TEST(TextbookLaws, PressureAndEnergyAreTheFermiIntegrals)
{
    const struct {
        const char *what;
        laws::FermiGas law;
        double m, mb, a;
    } gases[] = {
        {"carbon electrons", laws::electrongas(2.0, 0.0), me, 2.0 * u, 0.0},
        {"iron electrons", laws::electrongas(2.15, 0.0), me, 2.15 * u, 0.0},
        {"carbon electrons, Salpeter", laws::electrongas(2.0, 6.0), me, 2.0 * u, salpeter(6.0)},
        {"neutrons", laws::neutrongas(), mn, mn, 0.0},
    };
    // Carbon's corrected pressure is 0 near x = 0.019 (see below): its
    // points start above it.
    for (const auto &g : gases)
        for (double x : {0.01, 0.03, 0.3, 0.49, 0.51, 1.0, 3.0, 30.0, 400.0}) {
            Gas want = fermiintegrals(g.m, g.mb, x, g.a);
            if (g.a > 0.0 && x < 0.02)
                continue;
            std::string at = std::string(g.what) + ", x = " + std::to_string(x);
            EXPECT_LT(relative(g.law.density(x), want.rho), 1e-14) << at;
            EXPECT_LT(relative(g.law.pressure(want.rho), want.p), 1e-12) << at;
            laws::State s = g.law.at(want.p, laws::Side::denser);
            EXPECT_LT(relative(s.density, want.rho), 1e-12) << at;
            EXPECT_LT(relative(s.energy, want.e), 1e-13) << at;
            // d epsilon / dP by differences of the integrals.
            Gas up = fermiintegrals(g.m, g.mb, x * (1.0 + 1e-5), g.a);
            Gas down = fermiintegrals(g.m, g.mb, x * (1.0 - 1e-5), g.a);
            double dedp = (up.e - down.e) * light * light / (up.p - down.p);
            EXPECT_LT(relative(s.dedp, dedp), 1e-8) << at;
        }
}

// Salpeter's correction: -a K x^4 against K f(x), zero at f / x^4 = a.
TEST(TextbookLaws, SalpeterCorrectionEndsTheStarAtADensity)
{
    const double a = salpeter(26.0);
    EXPECT_NEAR(a, 0.0801, 1e-4);
    laws::FermiGas iron = laws::electrongas(2.15, 26.0);
    // Far below x = 1, f = 8x^5/5, so the zero is near x = 5a/8.
    double x0 = iron.relativity(iron.densities().lo);
    EXPECT_NEAR(x0, 0.625 * a, 0.1 * 0.625 * a);
    double corrected = fermiintegrals(me, 2.15 * u, x0, a).p;
    EXPECT_LT(std::fabs(corrected) / fermiintegrals(me, 2.15 * u, x0).p, 1e-12);
    laws::State surface = iron.at(0.0, laws::Side::lighter);
    EXPECT_LT(relative(surface.density, iron.densities().lo), 1e-15);
}

// The Newtonian Chandrasekhar mass of P = K rho^(4/3), the electron gas
// far above x = 1: K = (3 pi^2)^(1/3) hbar c / (4 (mu_e u)^(4/3)) and
// M = 4 pi omega3 (K / (pi G))^(3/2).
double chandrasekhar(double mue)
{
    double k = std::cbrt(3.0 * M_PI * M_PI) * hbar * light / (4.0 * std::pow(mue * u, 4.0 / 3.0));
    return 4.0 * M_PI * mass3 * std::pow(k / (M_PI * gravity), 1.5) / sun;
}

Solve newtonian()
{
    Solve how;
    how.relativistic = false;
    how.observables = false;
    return how;
}

TEST(TextbookLaws, NewtonianElectronGasApproachesTheChandrasekharMassFromBelow)
{
    EXPECT_NEAR(chandrasekhar(2.0), 1.45630, 5e-6);
    EXPECT_NEAR(chandrasekhar(1.0), 5.8252, 5e-5);
    for (double mue : {2.0, 2.15}) {
        laws::FermiGas law = laws::electrongas(mue, 0.0);
        double below = 0.0;
        for (double rho : {1e10, 1e12, 1e14}) {
            ConvergedResult r = solvelaw(law, rho, newtonian());
            ASSERT_TRUE(r.surface) << r.failure;
            EXPECT_GT(r.mass, below) << "mu_e " << mue << " at " << rho;
            EXPECT_LT(r.mass, chandrasekhar(mue)) << "mu_e " << mue << " at " << rho;
            below = r.mass;
        }
        EXPECT_LT(relative(below, chandrasekhar(mue)), 1e-4) << "mu_e " << mue;
    }
    // Iron's mass is carbon's times (2 / 2.15)^2 at the same x.
    laws::FermiGas carbon = laws::electrongas(2.0, 0.0), iron = laws::electrongas(2.15, 0.0);
    double x = carbon.relativity(1e14);
    double ratio = solvelaw(iron, iron.density(x), newtonian()).mass /
                   solvelaw(carbon, 1e14, newtonian()).mass;
    EXPECT_LT(relative(ratio, (2.0 / 2.15) * (2.0 / 2.15)), 1e-10);
}

// Salpeter's correction lowers the ultrarelativistic K by a/2, and the
// limiting mass by (1 - a/2)^(3/2).
TEST(TextbookLaws, SalpeterLimitingMassIsLowerByItsShareOfK)
{
    double a = salpeter(6.0);
    ConvergedResult r = solvelaw(laws::electrongas(2.0, 6.0), 1e14, newtonian());
    ASSERT_TRUE(r.surface) << r.failure;
    double limit = chandrasekhar(2.0) * std::pow(1.0 - a / 2.0, 1.5);
    EXPECT_LT(r.mass, limit);
    EXPECT_LT(relative(r.mass, limit), 2e-4);
}

// Far below x = 1 the electron gas is the polytrope of index 3/2 with
// K = (3/pi)^(2/3) h^2 / (20 m_e (mu_e u)^(5/3)), to the square of x.
TEST(TextbookLaws, DiluteElectronGasIsTheThreeHalvesPolytrope)
{
    const double mue = 2.0, rho = 1e-3;
    double k = std::pow(3.0 / M_PI, 2.0 / 3.0) * h * h / (20.0 * me * std::pow(mue * u, 5.0 / 3.0));
    double a = std::sqrt(2.5 * k / std::cbrt(rho) / (4.0 * M_PI * gravity));
    ConvergedResult r = solvelaw(laws::electrongas(mue, 0.0), rho, newtonian());
    ASSERT_TRUE(r.surface) << r.failure;
    EXPECT_LT(relative(r.radius, xi15 * a / 1e5), 1e-5);
    EXPECT_LT(relative(r.mass, 4.0 * M_PI * a * a * a * rho * mass15 / sun), 1e-5);
}

// The heaviest TOV star of the ideal neutron gas, by a golden-section
// search in log rho: about 0.710 solar masses near 3.5e15 g/cm^3, 9.16 km;
// a fixed-step integration of the same star agrees.
TEST(TextbookLaws, NeutronGasHasTheOppenheimerVolkoffMaximum)
{
    laws::FermiGas law = laws::neutrongas();
    Solve tov;
    tov.observables = false;
    auto mass = [&](double rho) { return solvelaw(law, rho, tov).mass; };
    double density = extreme(mass, -1.0, 1e15, 1e16, 1e-5 / std::log(10.0));
    ConvergedResult top = solvelaw(law, density, tov);
    ASSERT_TRUE(top.surface) << top.failure;
    EXPECT_NEAR(top.mass, 0.710, 5e-4);
    EXPECT_NEAR(density, 3.5e15, 0.1e15);
    EXPECT_NEAR(top.radius, 9.16, 0.01);
    for (double step : {0.002, 0.001}) {
        Rk4Star fixed = rk4star(law, density, step);
        EXPECT_LT(relative(fixed.mass, top.mass), 1e-5) << step;
        EXPECT_LT(relative(fixed.radius, top.radius), 1e-4) << step;
    }
}

TEST(TextbookLaws, SpecsNameTheGases)
{
    const struct {
        const char *eos, *name;
    } good[] = {
        {"neutron", "neutron gas"},
        {"electron:mu_e=2", "electron gas mu_e = 2"},
        {"electron:mu_e=2.15", "electron gas mu_e = 2.15"},
        {"electron:mu_e=2,coulomb=salpeter,z=6",
         "electron gas mu_e = 2, Salpeter's correction for Z = 6"},
        {"electron:z=26,coulomb=salpeter,mu_e=2.15",
         "electron gas mu_e = 2.15, Salpeter's correction for Z = 26"},
    };
    for (const auto &g : good) {
        laws::Loaded l = laws::loadlaw(g.eos, false);
        ASSERT_TRUE(l.law) << g.eos << ": " << l.error;
        EXPECT_EQ(l.name, g.name);
        EXPECT_TRUE(l.warnings.empty()) << g.eos;
        EXPECT_DOUBLE_EQ(l.law->constants().g, gravity);
    }
    const struct {
        const char *eos, *error;
    } bad[] = {
        {"electron:", "electron:: expected the parameters as electron:mu_e=2 or "
                      "electron:mu_e=2,coulomb=salpeter,z=6; mu_e is missing"},
        {"electron:mu_e=0", "electron:mu_e=0: expected mu_e above 0"},
        {"electron:mu_e=2,z=6", "electron:mu_e=2,z=6: expected the parameters as electron:mu_e=2 "
                                "or electron:mu_e=2,coulomb=salpeter,z=6, not 'z=6'"},
        {"electron:mu_e=2,coulomb=salpeter", "electron:mu_e=2,coulomb=salpeter: expected the "
                                             "parameters as electron:mu_e=2 or "
                                             "electron:mu_e=2,coulomb=salpeter,z=6; z is missing"},
        {"electron:mu_e=2,coulomb=debye,z=6",
         "electron:mu_e=2,coulomb=debye,z=6: expected the parameters as electron:mu_e=2 or "
         "electron:mu_e=2,coulomb=salpeter,z=6, not 'coulomb=debye'"},
        {"electron:mu_e=2,coulomb=salpeter,z=0.5",
         "electron:mu_e=2,coulomb=salpeter,z=0.5: expected z from 1 to 118"},
        {"neutron:mu=1", "neutron:mu=1: no law of that name (the named laws are sly, "
                         "apr4, mpa1, h4, ms1, eng, wff1, fps, alf2, gnh3) and no such file"},
    };
    for (const auto &b : bad) {
        laws::Loaded l = laws::loadlaw(b.eos, false);
        EXPECT_FALSE(l.law) << b.eos;
        EXPECT_EQ(l.error, b.error);
    }
    EXPECT_EQ(laws::loadlaw("neutron", true).error,
              "neutron: --crust sly goes under a table, not under neutron, which has its own");
}

} // namespace
