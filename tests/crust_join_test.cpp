// A table on the crust fit joins it where the two cross in P(rho), as the
// parametrised laws' core meets the fit: within the table, or below it by
// the continuation of its lowest rows, or, where neither crosses, at its
// first row with the density rising, never falling. The joins are worked
// out here from the published pieces in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "harness.h"
#include "lawtables.h"
#include "laws/words.h"
#include "laws/load.h"
#include "laws/piecewise.h"
#include "laws/polytrope.h"
#include "laws/presets.h"
#include "usage.h"

namespace {

const double light = 2.99792458e10, light2 = light * light;
const double gravity = 6.67430e-8, gmsun = 1.3271244e26;

// The crust fit's last piece, P = K c^2 rho^Gamma, and SLy's first core
// piece, 10^34.384 dyn/cm^2 at 10^14.7 g/cm^3 with index 3.005.
const double crustk = 3.99874e-8 * light2, crustgamma = 1.35692;
double crustdensity(double p) { return std::pow(p / crustk, 1.0 / crustgamma); }
const double slygamma = 3.005;
const double slyk = std::pow(10.0, 34.384) / std::pow(10.0, 14.7 * slygamma);

// The K of P = K rho^2 of the usual test star, K = 100 where G = c = Msun = 1.
const double geometric = light2 * light2 * light2 / (gravity * gmsun * gmsun);
const double testk = 100.0 * light2 / geometric;

// Where a power k rho^gamma meets the crust fit's last piece.
double meeting(double k, double gamma) { return std::pow(crustk / k, 1.0 / (gamma - crustgamma)); }

std::string cgs(const std::vector<Sample> &rows, const std::string &name = "t.txt")
{
    return tablefile(name, "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
    });
}

// The rows of P = k rho^gamma, e = rho + P / ((gamma - 1) c^2), from rho
// up, `n` of them `step` apart in log10 rho.
std::vector<Sample> power(double k, double gamma, double rho, int n, double step)
{
    std::vector<Sample> out;
    for (int j = 0; j < n; ++j) {
        double r = rho * std::pow(10.0, step * j), p = k * std::pow(r, gamma);
        out.push_back({r, r + p / ((gamma - 1.0) * light2), p});
    }
    return out;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

laws::Loaded crusted(const std::string &file)
{
    laws::Loaded l = laws::loadlaw(file, true);
    EXPECT_TRUE(l.law) << l.error;
    EXPECT_TRUE(l.join);
    return l;
}

} // namespace

// The SLy core from 2e14 g/cm^3, above the law's own join, continued by
// its index 3.005 meets the crust fit where SLy's core does: the stars of
// the whole law, central density by central density, within 1e-4 in mass,
// baryon mass and radius; the density never rises outward across the join
// (nor anywhere but at the crust fit's own divisions, whose published
// pressures meet to 1e-4). Without its densities the core meets the fit
// in P(e) at the same place, where SLy's energy density is continuous,
// and takes the fit's density there.
TEST(CrustJoin, TheSlyCoreOnTheCrustFitGivesTheWholeLawsStars)
{
    laws::Piecewise sly = laws::piecewise(laws::presets().laws.front().core);
    std::vector<Sample> rows = samples(sly, 2e14, 3e15, 50);
    double rho = meeting(slyk, slygamma);
    for (bool density : {true, false}) {
        std::string file = density ? cgs(rows, "core.txt")
                                   : tablefile("core.txt", "e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
                                         return exact(s.e) + " " + exact(s.p) + "\n";
                                     });
        laws::Loaded l = crusted(file);
        ASSERT_TRUE(l.law && l.join);
        // The first law's densities hold to 1e-8 of themselves.
        double within = density ? 1e-9 : 1e-7;
        EXPECT_EQ(l.join->how, laws::Join::continued);
        EXPECT_LT(relative(l.join->index, slygamma), within);
        EXPECT_LT(relative(l.join->denser, rho), within);
        EXPECT_LT(relative(l.join->lighter, l.join->denser), 1e-12);
        EXPECT_LT(relative(l.join->pressure, slyk * std::pow(rho, slygamma)), within);
        ASSERT_EQ(l.warnings.size(), 2u); // the sound speed passes c at the top, and the join
        EXPECT_EQ(l.warnings[1].rfind(file + ":3: the table and the SLy crust fit cross nowhere within "
                                             "the table; its lowest rows, continued below this one by "
                                             "their own index 3.005, cross it at ", 0),
                  0u)
            << l.warnings[1];

        Solve how;
        for (double centre : {5e14, 8e14, 1e15, 2e15}) {
            std::vector<ProfilePoint> profile;
            ConvergedResult table = solvelaw(*l.law, centre, how, &profile);
            ConvergedResult law = solvelaw(sly, centre, how);
            ASSERT_TRUE(table.surface && law.surface) << centre;
            EXPECT_LT(relative(table.radius, law.radius), 1e-4) << centre;
            EXPECT_LT(relative(table.mass, law.mass), 1e-4) << centre;
            EXPECT_LT(relative(table.baryonmass, law.baryonmass), 1e-4) << centre;
            for (std::size_t k = 1; k < profile.size(); ++k) {
                double inner = profile[k - 1].density, outer = profile[k].density;
                EXPECT_LE(outer, inner > 1e13 ? inner : inner * (1 + 1e-4))
                    << centre << " at " << profile[k].radius << " km";
            }
        }
    }
}

// The usual test polytrope meets the crust fit at 1.1e13 g/cm^3: a table
// of it from 5e12 crosses the fit there, one from 1e14, continued by its
// own index 2, too; the density is the same on both sides, and the two
// laws are one.
TEST(CrustJoin, APolytropeJoinsWhereItCrossesTheCrustFitWithinTheTableOrBelowIt)
{
    laws::Piecewise poly = laws::polytrope(100, 2);
    double rho = meeting(testk, 2.0);
    const struct {
        double from;
        laws::Join::How how;
    } cases[] = {{5e12, laws::Join::crossed}, {1e14, laws::Join::continued}};
    std::vector<double> masses;
    for (const auto &c : cases) {
        std::string file = cgs(samples(poly, c.from, 1e16, 50));
        laws::Loaded l = crusted(file);
        ASSERT_TRUE(l.law && l.join);
        EXPECT_EQ(l.join->how, c.how) << c.from;
        EXPECT_LT(relative(l.join->denser, rho), 1e-9) << c.from;
        EXPECT_LT(relative(l.join->lighter, l.join->denser), 1e-12) << c.from;
        EXPECT_LT(relative(l.join->pressure, testk * rho * rho), 1e-9) << c.from;
        if (c.how == laws::Join::crossed) {
            EXPECT_EQ(l.warnings.back(), file + ": joined to the SLy crust fit where the two cross in "
                                                "P(rho), at " + laws::shown(l.join->pressure) +
                                                " dyn/cm^2 and " + laws::shown(l.join->denser) + " g/cm^3");
        }
        masses.push_back(solvelaw(*l.law, 1e15, Solve{}).mass);
    }
    EXPECT_LT(relative(masses[0], masses[1]), 1e-8);
}

// A table lighter than the crust fit at its first pressure that crosses it
// nowhere, continued or not, meets it there with the density rising, as at
// a phase transition: a central density in the gap names the crust's last
// star, its centre just under the join. A table without densities takes
// them from the jump by the first law.
TEST(CrustJoin, ATableLighterThanTheCrustFitMeetsItWithADensityJump)
{
    double p1 = 0.5 * crustk * std::pow(1e14, crustgamma);
    std::string file = cgs(power(p1 / 1e28, 2.0, 1e14, 10, 0.02));
    laws::Loaded l = crusted(file);
    ASSERT_TRUE(l.law && l.join);
    EXPECT_EQ(l.join->how, laws::Join::jumped);
    EXPECT_EQ(l.join->pressure, p1);
    EXPECT_LT(relative(l.join->lighter, crustdensity(p1)), 1e-12);
    EXPECT_LT(relative(l.join->denser, 1e14), 1e-13);
    EXPECT_EQ(l.warnings.back().rfind(file + ":3: the table and the SLy crust fit cross nowhere, even "
                                             "with its lowest rows continued below this one; joined at "
                                             "this row's pressure, ", 0),
              0u)
        << l.warnings.back();

    double mixed = std::sqrt(l.join->lighter * l.join->denser);
    std::optional<laws::Joint> gap = laws::gapholding(*l.law, mixed);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->pressure, p1);
    EXPECT_FALSE(laws::gapholding(*l.law, 0.9 * l.join->lighter));
    EXPECT_FALSE(laws::gapholding(*l.law, 1.1e14));
    ConvergedResult star = solvelaw(*l.law, mixed, Solve{});
    ASSERT_TRUE(star.surface);
    EXPECT_LT(star.centralpressure, p1);
    EXPECT_LT(relative(star.centralpressure, p1), 1e-15);
    laws::State crust = laws::crustfit().at(p1, laws::Side::lighter);
    EXPECT_LT(relative(star.centralenergydensity, crust.energy * light2), 1e-12);

    // Without its densities the table takes the first law's across the
    // jump, d ln n = de / (e + P/c^2) at one pressure.
    std::vector<Sample> rows = power(p1 / 1e28, 2.0, 1e14, 10, 0.02);
    laws::Loaded bare = crusted(tablefile("e.txt", "e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.e) + " " + exact(s.p) + "\n";
    }));
    ASSERT_TRUE(bare.law && bare.join);
    EXPECT_EQ(bare.join->how, laws::Join::jumped);
    double pc2 = p1 / light2;
    EXPECT_LT(relative(bare.join->denser, crust.density * (rows[0].e + pc2) / (crust.energy + pc2)), 1e-12);
}

// A table heavier than the crust fit at its first pressure whose
// continuation, of index 1.2, stays above the fit down to 1 g/cm^3 would
// make the density fall with the pressure at any join: refused, by the
// laws and on the command line.
TEST(CrustJoin, AJoinAtWhichTheDensityWouldFallIsRefused)
{
    double p1 = 10.0 * crustk * std::pow(1e14, crustgamma);
    std::string file = cgs(power(p1 / std::pow(1e14, 1.2), 1.2, 1e14, 21, 0.05));
    laws::Loaded l = laws::loadlaw(file, true);
    EXPECT_FALSE(l.law);
    std::string says = ":3: the table and the SLy crust fit cross nowhere, even with its lowest rows "
                       "continued below this one by their own index 1.2; joined at this row's pressure "
                       "the density would fall with the pressure, from the crust fit's ";
    EXPECT_EQ(l.error.rfind(file + says, 0), 0u) << l.error;

    std::string dir = file.substr(0, file.rfind('/'));
    Outcome r = runargs("sweep --eos t.txt --crust sly --from 5e14 --csv s.csv", dir);
    expectusage(r, "tolveri sweep: --eos t.txt" + says);
    EXPECT_FALSE(r.has("s.csv"));
}
