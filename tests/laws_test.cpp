// The laws beside the condition codes: the parametrised law is continuous
// and obeys the first law, its named sets are the published ones, the
// polytrope's K is the one of G = c = Msun = 1, and a table's interpolation
// passes through every row, follows the law between them, finds the
// density by the first law, holds a phase transition as a joint and reads
// every unit alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "lawtables.h"
#include "laws/piecewise.h"
#include "laws/polytrope.h"
#include "laws/presets.h"
#include "laws/load.h"

namespace {

// Today's constants, as the laws of today's papers take them.
const double light = 2.99792458e10, light2 = light * light;
const double gravity = 6.67430e-8, gmsun = 1.3271244e26;
const double mevfm3 = 1.602176634e-6 / 1e-39;           // erg/cm^3
const double neutron = 939.56542 * 1.602176634e-6 / light2; // g

// The unit of density where G = c = Msun = 1.
const double geometric = light2 * light2 * light2 / (gravity * gmsun * gmsun);

// The usual test star's law, P = 100 rho^2 in those units, in CGS.
double testpressure(double rho) { return 100.0 * std::pow(rho / geometric, 2.0) * geometric * light2; }
double testenergy(double rho) { return rho + testpressure(rho) / light2; } // e = rho + P/((2-1)c^2)

// The test star's law at 50 rows a decade from 1e10 to 1e16 g/cm^3.
std::vector<Sample> polytroperows()
{
    std::vector<Sample> out;
    for (int k = 500; k <= 800; ++k) {
        double rho = std::pow(10.0, k / 50.0);
        out.push_back({rho, testenergy(rho), testpressure(rho)});
    }
    return out;
}

std::string line(double a, double b, double c)
{
    return exact(a) + " " + exact(b) + " " + exact(c) + "\n";
}

std::string withdensity(const std::vector<Sample> &rows)
{
    return tablefile("cgs.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return line(s.rho, s.e, s.p);
    });
}

laws::Loaded load(const std::string &given)
{
    laws::Loaded l = laws::loadlaw(given, false);
    EXPECT_TRUE(l.law) << given << ": " << l.error;
    return l;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

} // namespace

// The core's pieces meet each other and the crust with the same pressure,
// density and energy density, so the two sides of those joints are one
// state; the crust fit's published pieces meet to the 1e-4 of their
// digits.
TEST(Laws, ThePiecewiseLawIsContinuousAtEveryJoint)
{
    for (const laws::Named &n : laws::presets().laws) {
        laws::Piecewise law = laws::piecewise(n.core);
        std::vector<double> joints = law.joints();
        ASSERT_EQ(joints.size(), 6u) << n.name << ": two core divisions, the join, three crust";
        for (std::size_t k = 0; k < joints.size(); ++k) {
            double p = joints[k], within = k < 3 ? 1e-12 : 2e-4;
            laws::State denser = law.at(p, laws::Side::denser);
            laws::State lighter = law.at(p, laws::Side::lighter);
            EXPECT_LT(relative(denser.density, lighter.density), within) << n.name << " at " << p;
            EXPECT_LT(relative(denser.energy, lighter.energy), within) << n.name << " at " << p;
            EXPECT_LT(relative(law.pressure(denser.density), p), within) << n.name;
        }
    }
}

// d e / d rho = (e + P/c^2) / rho on every piece, by a difference of the
// law's own states; and d epsilon/dP is the inverse slope of P(epsilon).
TEST(Laws, ThePiecewiseLawObeysTheFirstLaw)
{
    laws::Piecewise law = laws::piecewise(laws::presets().laws.front().core);
    for (double rho : {1e4, 1e9, 1e12, 1e13, 3e14, 7e14, 2e15}) {
        double p = law.pressure(rho), h = 1e-5;
        laws::State s = law.at(p, laws::Side::lighter);
        laws::State up = law.at(p * (1 + h), laws::Side::lighter);
        laws::State down = law.at(p * (1 - h), laws::Side::lighter);
        double dedrho = (up.energy - down.energy) / (up.density - down.density);
        EXPECT_LT(relative(dedrho, (s.energy + p / light2) / s.density), 1e-8) << rho;
        double dedp = (up.energy - down.energy) * light2 / (2 * h * p);
        EXPECT_LT(relative(s.dedp, dedp), 1e-8) << rho;
    }
}

// The named sets and the crust are the published numbers: the core's
// pressure at 10^14.7 g/cm^3 is 10^logp1, and the crust's first piece is
// 6.80110e-9 c^2 rho^1.58425.
TEST(Laws, TheNamedSetsAreThePublishedOnes)
{
    const struct {
        const char *name;
        double logp1, gamma1, gamma2, gamma3;
    } sets[] = {
        {"sly", 34.384, 3.005, 2.988, 2.851},  {"apr4", 34.269, 2.830, 3.445, 3.348},
        {"mpa1", 34.495, 3.446, 3.572, 2.887}, {"h4", 34.669, 2.909, 2.246, 2.144},
        {"ms1", 34.858, 3.224, 3.033, 1.325},  {"eng", 34.437, 3.514, 3.130, 3.168},
        {"wff1", 34.031, 2.519, 3.791, 3.660}, {"fps", 34.283, 2.985, 2.863, 2.600},
        {"alf2", 34.616, 4.070, 2.411, 1.890}, {"gnh3", 34.648, 2.664, 2.194, 2.304},
    };
    const std::vector<laws::Named> &named = laws::presets().laws;
    ASSERT_EQ(named.size(), std::size(sets));
    for (std::size_t k = 0; k < named.size(); ++k) {
        EXPECT_EQ(named[k].name, sets[k].name);
        EXPECT_EQ(named[k].core.gamma1, sets[k].gamma1);
        EXPECT_EQ(named[k].core.gamma2, sets[k].gamma2);
        EXPECT_EQ(named[k].core.gamma3, sets[k].gamma3);
        laws::Piecewise law = laws::piecewise(named[k].core);
        EXPECT_LT(relative(law.pressure(std::pow(10.0, 14.7)), std::pow(10.0, sets[k].logp1)), 1e-12);
        // Between the divisions the second piece holds.
        double rho = std::pow(10.0, 14.85);
        EXPECT_LT(relative(law.pressure(rho), std::pow(10.0, sets[k].logp1) *
                                                  std::pow(rho / std::pow(10.0, 14.7), sets[k].gamma2)),
                  1e-12);
    }
    EXPECT_LT(relative(laws::crustfit().pressure(1e5), 6.80110e-9 * light2 * std::pow(1e5, 1.58425)),
              1e-12);
    EXPECT_LT(relative(laws::crustfit().pressure(1e13), 3.99874e-8 * light2 * std::pow(1e13, 1.35692)),
              1e-12);
}

TEST(Laws, TheDataFileReaderNamesWhereItIsWrong)
{
    const struct {
        const char *text, *says;
    } bad[] = {
        {"crust 1 2\n", "x.txt:1:10: expected K, Gamma and the upper density"},
        {"crust 1 2 core\ndivisions 14.7 fifteen\n", "x.txt:2:16: expected a number, not 'fifteen'"},
        {"crust 1 2 core\nlaw sly 34 3 3 3\n", "x.txt:2: expected the core's 'divisions'"},
        {"# no crust\ndivisions 14.7 15\n", "x.txt:2: expected a last crust piece"},
        {"crust 1 2 core\ncore 1\n", "x.txt:2:1: expected 'crust', 'divisions' or 'law', not 'core'"},
    };
    for (const auto &b : bad) {
        try {
            laws::readpresets(b.text, "x.txt");
            ADD_FAILURE() << b.text;
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()).rfind(b.says, 0), 0u) << e.what();
        }
    }
}

// 1.28e-3 in the units of G = c = Msun = 1 is 7.90506e14 g/cm^3, where
// the law gives 100 rho^2 in those units.
TEST(Laws, ThePolytropesKIsInTheUnitsOfGEqualsCEqualsMsunEquals1)
{
    EXPECT_NEAR(7.90506e14 / geometric, 1.28e-3, 5e-9);
    laws::Piecewise law = laws::polytrope(100, 2);
    for (double rho : {1e10, 7.90506e14, 3e15}) {
        EXPECT_LT(relative(law.pressure(rho), testpressure(rho)), 1e-12) << rho;
        laws::State s = law.at(testpressure(rho), laws::Side::lighter);
        EXPECT_LT(relative(s.density, rho), 1e-12);
        EXPECT_LT(relative(s.energy, testenergy(rho)), 1e-12);
    }
}

// Through every row exactly; between them within 1e-7 of the law, and
// d epsilon/dP = (epsilon + P)/(2 P) within 5e-5, but in the last
// interval, whose slope at the end is one-sided: 1e-4 and 2e-3.
TEST(Laws, ATablePassesThroughEveryRowAndFollowsItsLawBetween)
{
    std::vector<Sample> rows = polytroperows();
    laws::Loaded l = load(withdensity(rows));
    for (const Sample &s : rows) {
        laws::State at = l.law->at(s.p, laws::Side::lighter);
        EXPECT_LT(relative(at.energy, s.e), 1e-13) << s.rho;
        EXPECT_LT(relative(at.density, s.rho), 1e-13) << s.rho;
        EXPECT_LT(relative(l.law->pressure(s.rho), s.p), 1e-13) << s.rho;
    }
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        double rho = std::sqrt(rows[k].rho * rows[k + 1].rho), p = testpressure(rho);
        laws::State at = l.law->at(p, laws::Side::lighter);
        bool last = k + 2 == rows.size();
        EXPECT_LT(relative(at.energy, testenergy(rho)), last ? 1e-4 : 1e-7) << rho;
        EXPECT_LT(relative(at.density, rho), 1e-7) << rho;
        EXPECT_LT(relative(at.dedp, (testenergy(rho) * light2 + p) / (2 * p)), last ? 2e-3 : 5e-5)
            << rho;
        EXPECT_LT(relative(l.law->pressure(rho), p), 1e-7) << rho;
    }
    EXPECT_TRUE(l.law->joints().empty());
    EXPECT_EQ(l.law->surface(), rows.front().p);
    EXPECT_EQ(l.law->densities().lo, rows.front().rho);
    EXPECT_EQ(l.law->densities().hi, rows.back().rho);
}

// Without rho or nb the density is the first law's, from epsilon = rho c^2
// at the first row: the law's own times e/rho there, which the first law
// carries up unchanged; to 1e-8, and 1e-6 across the last interval.
TEST(Laws, WithoutDensitiesATableTakesThemFromTheFirstLaw)
{
    std::vector<Sample> rows = polytroperows();
    std::string file = tablefile("ep.txt", "e[g/cm3],p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.e) + "," + exact(s.p) + "\n";
    });
    laws::Loaded l = load(file);
    double scale = rows.front().e / rows.front().rho;
    for (const Sample &s : rows)
        EXPECT_LT(relative(l.law->at(s.p, laws::Side::lighter).density, s.rho * scale),
                  &s == &rows.back() ? 1e-6 : 1e-8)
            << s.rho;
    EXPECT_EQ(l.law->densities().lo, rows.front().e);
}

// The same rows in every unit the reader knows give the same law.
TEST(Laws, EveryUnitOfATableReadsAlike)
{
    std::vector<Sample> rows = polytroperows();
    laws::Loaded cgs = load(withdensity(rows));
    const struct {
        const char *head;
        double n, e, p; // the factors from rho, e (g/cm^3) and p (dyn/cm^2)
    } units[] = {
        {"nb[1/fm3] e[MeV/fm3] p[MeV/fm3]", 1e-39 / neutron, light2 / mevfm3, 1 / mevfm3},
        {"nb[1/cm3]\te[erg/cm3]\tp[g/cm3]", 1 / neutron, light2, 1 / light2},
        {"T[MeV] rho[g/cm3] p[dyn/cm2] e[g/cm3]", 1, 1, 1},
    };
    for (const auto &u : units) {
        bool swapped = std::string(u.head).rfind("T", 0) == 0;
        std::string file = tablefile("units.txt", u.head, rows, [&](const Sample &s) {
            return swapped ? "0 " + line(s.rho, s.p, s.e) : line(s.rho * u.n, s.e * u.e, s.p * u.p);
        });
        laws::Loaded l = load(file);
        for (double p : {1e30, 1e33, 1e35, 1e36}) {
            laws::State a = l.law->at(p, laws::Side::lighter), b = cgs.law->at(p, laws::Side::lighter);
            EXPECT_LT(relative(a.density, b.density), 1e-12) << u.head;
            EXPECT_LT(relative(a.energy, b.energy), 1e-12) << u.head;
        }
    }
}

// A pressure shared by three rows while epsilon rises: the star's density
// jumps there, and the matter between the two phases' densities is mixed,
// which no star holds at its centre: such a central density names the
// last star of the lighter phase, its centre just under that pressure.
TEST(Laws, APhaseTransitionIsAJointWithADensityJump)
{
    std::vector<Sample> rows;
    for (const Sample &s : polytroperows())
        if (s.rho <= 5e14)
            rows.push_back(s);
    Sample a = rows.back();
    rows.push_back({a.rho * 1.2, a.e * 1.2, a.p});
    Sample b{a.rho * 1.5, a.e * 1.5, a.p};
    rows.push_back(b);
    for (int k = 1; k <= 5; ++k)
        rows.push_back({b.rho * (1 + 0.01 * k), b.e + 0.1 * k * a.p / light2 * 2, a.p * (1 + 0.1 * k)});
    laws::Loaded l = load(withdensity(rows));
    ASSERT_EQ(l.law->joints(), std::vector<double>{a.p});
    laws::State lighter = l.law->at(a.p, laws::Side::lighter), denser = l.law->at(a.p, laws::Side::denser);
    EXPECT_LT(relative(lighter.density, a.rho), 1e-13);
    EXPECT_LT(relative(lighter.energy, a.e), 1e-13);
    EXPECT_LT(relative(denser.density, b.rho), 1e-13);
    EXPECT_LT(relative(denser.energy, b.e), 1e-13);
    double mixed = l.law->pressure(a.rho * 1.3);
    EXPECT_EQ(mixed, std::nextafter(a.p, 0.0));
    EXPECT_LT(relative(l.law->at(mixed, laws::Side::denser).density, a.rho), 1e-13);
    EXPECT_LT(relative(l.law->at(a.p * 1.05, laws::Side::lighter).energy, b.e + 0.05 * a.p / light2 * 2), 1e-3);
}

// A CompOSE pair: p = Q1 n_b, e = (1 + Q7) n_b m_n with the file's m_n.
TEST(Laws, ACompOSEPairReadsAsItsQuantities)
{
    std::vector<Sample> rows = polytroperows();
    std::string dir = freshdir() + "/cold";
    std::string nb = "1\n" + std::to_string(rows.size()) + "\n";
    std::string thermo = "939.0 938.27208816 1\n";
    int i = 1;
    for (const Sample &s : rows) {
        double n = s.rho / neutron * 1e-39;
        nb += exact(n) + "\n";
        double q1 = s.p / mevfm3 / n, q7 = s.e * light2 / mevfm3 / (n * 939.0) - 1;
        thermo += "0 " + std::to_string(i++) + " 3 " + exact(q1) + " 0 0 0 0 0 " + exact(q7) + " 2 5 6\n";
    }
    std::system(("mkdir -p " + dir).c_str());
    writefile(dir + "/eos.nb", nb);
    writefile(dir + "/eos.thermo", thermo);
    for (const std::string &given : {dir, dir + "/", dir + "/eos.thermo"}) {
        laws::Loaded l = load(given);
        EXPECT_EQ(l.name, "cold");
        for (const Sample &s : rows) {
            laws::State at = l.law->at(s.p, laws::Side::lighter);
            EXPECT_LT(relative(at.energy, s.e), 1e-12) << s.rho;
            EXPECT_LT(relative(at.density, s.rho), 1e-12) << s.rho;
        }
    }
    // Named from its own directory, the pair finds its eos.nb beside it.
    char home[4096];
    ASSERT_TRUE(getcwd(home, sizeof home));
    ASSERT_EQ(chdir(dir.c_str()), 0);
    laws::Loaded here = laws::loadlaw("eos.thermo", false);
    EXPECT_EQ(chdir(home), 0);
    ASSERT_TRUE(here.law) << here.error;
    EXPECT_EQ(here.name, ".");
    EXPECT_LT(relative(here.law->at(rows[0].p, laws::Side::lighter).density, rows[0].rho), 1e-12);
}
