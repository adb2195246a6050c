// The textbook exercises on the command line: --gravity newtonian gives
// any --eos law Newton's stars (Chandrasekhar's limiting mass of the
// electron gas, the Lane-Emden star of a polytrope), and the free neutron
// gas under TOV has the Oppenheimer-Volkoff maximum, each against the
// closed form or a second integration worked out here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "csv.h"
#include "harness.h"
#include "laws/fermigas.h"
#include "rk4star.h"

namespace {

// CODATA 2018, the exact h and c, and the nominal solar mass parameter.
const double hbar = 6.62607015e-27 / (2.0 * M_PI); // erg s
const double light = 2.99792458e10;                // cm/s
const double gravity = 6.67430e-8;                 // cm^3 g^-1 s^-2
const double gmsun = 1.3271244e26;                 // cm^3 s^-2
const double sun = gmsun / gravity;                // g
const double u = 1.66053906660e-24;                // g

double relative(double a, double b) { return std::fabs(a / b - 1.0); }

// The Newtonian limit of the electron gas of mu_e nucleons an electron:
// far above x = 1 it is P = K rho^(4/3) with K = (3 pi^2)^(1/3) hbar c /
// (4 (mu_e u)^(4/3)), whose star of index 3 weighs 4 pi omega3 (K / (pi
// G))^(3/2), omega3 = 2.01823598.
double chandrasekhar(double mue)
{
    double k = std::cbrt(3.0 * M_PI * M_PI) * hbar * light / (4.0 * std::pow(mue * u, 4.0 / 3.0));
    return 4.0 * M_PI * 2.01823598 * std::pow(k / (M_PI * gravity), 1.5) / sun;
}

std::map<std::string, std::string> onestar(const std::string &args)
{
    Outcome r = runargs("sweep " + args + " --csv c.csv");
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    std::vector<std::map<std::string, std::string>> rows = readcsv(r.file("c.csv"));
    EXPECT_EQ(rows.size(), 1u) << args;
    return rows.empty() ? std::map<std::string, std::string>{} : rows[0];
}

double number(const std::map<std::string, std::string> &row, const std::string &name)
{
    return row.count(name) ? std::strtod(row.at(name).c_str(), nullptr) : NAN;
}

// The number after `label` in `text`.
double after(const std::string &text, const std::string &label)
{
    std::size_t at = text.find(label);
    return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + label.size(), nullptr);
}

} // namespace

// At 1e14 g/cm^3 the Newtonian electron gas of mu_e = 2 is within 1e-4
// below 5.8252/mu_e^2 = 1.45630 solar masses; iron's, at the same
// relativity parameter (a density 2.15/2 times carbon's), is carbon's
// star times (2/2.15)^2. A Newtonian row has no baryon mass or redshift.
TEST(SweepGravity, NewtonianElectronGasReachesTheChandrasekharMass)
{
    EXPECT_NEAR(chandrasekhar(2.0), 1.45630, 5e-6);
    auto carbon = onestar("--eos electron:mu_e=2 --gravity newtonian --from 1e14");
    double m = number(carbon, "converged_mass_msun");
    EXPECT_LT(m, chandrasekhar(2.0));
    EXPECT_LT(relative(m, chandrasekhar(2.0)), 1e-4);
    EXPECT_EQ(carbon.count("converged_baryon_mass_msun"), 0u);
    EXPECT_EQ(carbon.count("converged_redshift"), 0u);

    auto iron = onestar("--eos electron:mu_e=2.15 --gravity newtonian --from 1.075e14");
    double ratio = number(iron, "converged_mass_msun") / m;
    EXPECT_LT(relative(ratio, (2.0 / 2.15) * (2.0 / 2.15)), 1e-8);
    EXPECT_LT(relative(number(iron, "converged_radius_km") / number(carbon, "converged_radius_km"),
                       2.0 / 2.15),
              1e-8);
    EXPECT_LT(relative(number(iron, "converged_mass_msun"), chandrasekhar(2.15)), 1e-4);

    // The same gas by TOV is lighter: general relativity makes it unstable
    // before its limit.
    auto tov = onestar("--eos electron:mu_e=2 --from 1e14");
    EXPECT_LT(number(tov, "converged_mass_msun"), 0.99 * m);
}

// P = K rho^2 in units where G = c = Msun = 1 is the Lane-Emden star of
// index 1: radius pi a, a = sqrt(K / (2 pi)) lengths G Msun / c^2,
// whatever its centre, and mass 4 pi^2 a^3 rho_c.
TEST(SweepGravity, NewtonianPolytropeIsTheLaneEmdenStar)
{
    const double length = gmsun / (light * light); // cm
    const double a = std::sqrt(100.0 / (2.0 * M_PI)) * length;
    for (double rho : {1e14, 1e15, 1e16}) {
        auto star = onestar("--eos polytrope:K=100,gamma=2 --gravity newtonian --from " +
                            std::to_string(rho));
        EXPECT_LT(relative(number(star, "converged_radius_km"), M_PI * a / 1e5), 1e-8) << rho;
        EXPECT_LT(relative(number(star, "converged_mass_msun"), 4.0 * M_PI * M_PI * a * a * a * rho / sun),
                  1e-8)
            << rho;
    }
}

// The stars --at-mass finds on a Newtonian curve are Newton's too: of the
// index-1 radius whatever their mass, and of the density that mass takes.
TEST(SweepGravity, ANewtonianStarOfAMassIsTheLaneEmdenStar)
{
    const double length = gmsun / (light * light); // cm
    const double a = std::sqrt(100.0 / (2.0 * M_PI)) * length;
    Outcome r = runargs("sweep --eos polytrope:K=100,gamma=2 --gravity newtonian --from 1e14 "
                        "--to 1e16 --models 9 --no-modes --at-mass 0.5,3 "
                        "--summary s.json");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json found = nlohmann::json::parse(r.file("s.json"))["laws"][0]["at_mass"];
    ASSERT_EQ(found.size(), 2u) << found.dump();
    for (const nlohmann::json &f : found) {
        double mass = f["mass_msun"], rho = f["star"]["density_g_cm3"];
        double radius = f["star"]["converged_radius_km"];
        EXPECT_LT(relative(radius, M_PI * a / 1e5), 1e-8) << mass;
        EXPECT_LT(relative(rho, mass * sun / (4.0 * M_PI * M_PI * a * a * a)), 1e-8) << mass;
        EXPECT_EQ(f["star"].count("converged_redshift"), 0u) << mass;
    }
}

// The heaviest TOV star of the ideal neutron gas: about 0.710 solar
// masses at 3.5e15 g/cm^3, 9.16 km; a fixed-step integration of the star
// --max finds gives its mass, and stars 5 % either side of its centre
// are lighter.
TEST(SweepGravity, NeutronGasHasTheOppenheimerVolkoffMaximum)
{
    Outcome r = runargs("sweep --eos neutron --from 1e15 --to 1e16 --models 21 --max");
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t line = r.out.find("Converged maximum: ");
    ASSERT_NE(line, std::string::npos) << r.out;
    std::string max = r.out.substr(line, r.out.find('\n', line) - line);
    double mass = after(max, "Converged maximum: ");
    double density = after(max, "central density of ");
    double radius = after(max, "radius ");
    EXPECT_NEAR(mass, 0.710, 5e-4) << max;
    EXPECT_NEAR(density, 3.5e15, 0.1e15) << max;
    EXPECT_NEAR(radius, 9.16, 0.01) << max;
    EXPECT_NE(max.find("(gravitational, TOV)"), std::string::npos) << max;
    EXPECT_EQ(max.find("Acausal"), std::string::npos) << max;

    laws::FermiGas gas = laws::neutrongas();
    Rk4Star fixed = rk4star(gas, density, 0.001);
    EXPECT_LT(relative(fixed.mass, mass), 1e-5);
    EXPECT_LT(relative(fixed.radius, radius), 1e-4);
    for (double side : {0.95, 1.05})
        EXPECT_LT(rk4star(gas, density * side, 0.001).mass, fixed.mass) << side;
}
