// A table of SLy's parametrised law at 100 rows a decade, from 1e3 to 3e15
// g/cm^3, against the law itself: it finds the law's six kinks between its
// rows, where the law's pieces meet, and makes them its joints; between
// them it carries the law to its rows' digits; and its stars are the law's
// at about the law's own cost to the stepper.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "converged/converged.h"
#include "lawtables.h"
#include "laws/load.h"
#include "laws/piecewise.h"
#include "laws/presets.h"

namespace {

laws::Piecewise sly() { return laws::piecewise(laws::presets().laws.front().core); }

laws::Loaded slytable()
{
    std::string file = tablefile("sly.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", samples(sly(), 1e3, 3e15, 100),
                                 [](const Sample &s) { return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n"; });
    laws::Loaded l = laws::loadlaw(file, false);
    EXPECT_TRUE(l.law) << l.error;
    return l;
}

// A law seen through another: its evaluations counted, and its stars
// ending at a given pressure.
struct Counted : laws::Law {
    const laws::Law &of;
    double end;
    mutable long evaluations = 0;
    Counted(const laws::Law &law, double surface) : of(law), end(surface) {}
    double pressure(double rho) const override { return of.pressure(rho); }
    laws::State at(double p, laws::Side side) const override
    {
        ++evaluations;
        return of.at(p, side);
    }
    laws::State atlog(double p, double lnp, laws::Side side) const override
    {
        ++evaluations;
        return of.atlog(p, lnp, side);
    }
    std::vector<double> joints() const override { return of.joints(); }
    double surface() const override { return end; }
    laws::Densities densities() const override { return of.densities(); }
    laws::Constants constants() const override { return of.constants(); }
};

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// The core's three joints where the kinks are, to a thousandth of the
// rows' spacing there (0.023 Gamma in ln P, Gamma about 3): a kink is
// placed where the curves of the rows either side cross, and a slight
// angle, as at 10^14.7 g/cm^3 where Gamma falls from 3.005 to 2.988, makes
// that crossing less sharp. The crust fit's, whose published pieces meet
// to 1e-4 of their digits, to 3e-4.
TEST(Tabulated, APiecewiseLawsTableHasItsKinksForJoints)
{
    laws::Loaded table = slytable();
    laws::Piecewise law = sly();
    std::vector<double> kinks = table.law->joints(), joints = law.joints();
    ASSERT_EQ(kinks.size(), joints.size());
    for (std::size_t k = 0; k < joints.size(); ++k) {
        EXPECT_LT(relative(kinks[k], joints[k]), k < 3 ? 7e-5 : 3e-4) << joints[k];
        laws::State denser = table.law->at(kinks[k], laws::Side::denser);
        laws::State lighter = table.law->at(kinks[k], laws::Side::lighter);
        EXPECT_EQ(denser.density, lighter.density) << joints[k];
        EXPECT_EQ(denser.energy, lighter.energy) << joints[k];
        EXPECT_GT(relative(denser.dedp, lighter.dedp), 1e-3) << joints[k];
    }
    EXPECT_TRUE(transitions(*table.law).empty());
}

// At 5000 pressures spread evenly in the logarithm over the table.
TEST(Tabulated, APiecewiseLawsTableCarriesTheLaw)
{
    laws::Loaded table = slytable();
    laws::Piecewise law = sly();
    double lo = std::log(table.law->surface()), hi = std::log(law.pressure(3e15));
    for (int j = 0; j <= 5000; ++j) {
        double p = std::exp(lo + (hi - lo) * j / 5000);
        laws::State a = table.law->at(p, laws::Side::lighter), b = law.at(p, laws::Side::lighter);
        EXPECT_LT(relative(a.density, b.density), 1e-8) << p;
        EXPECT_LT(relative(a.energy, b.energy), 1e-8) << p;
        EXPECT_LT(relative(a.dedp, b.dedp), 1e-6) << p;
    }
}

// Stars from 2e14 to 2.5e15 g/cm^3, the law's ending where the table
// does: the same masses and radii to 1e-8, tidal deformabilities to 1e-6,
// and at most twice the law's evaluations (a table interpolated with only
// a continuous slope takes ten times them).
TEST(Tabulated, APiecewiseLawsTableGivesItsStarsAtItsCost)
{
    laws::Loaded table = slytable();
    laws::Piecewise sly_ = sly();
    Counted law(sly_, table.law->surface()), tabulated(*table.law, table.law->surface());
    Solve how;
    for (int k = 0; k <= 4; ++k) {
        double centre = 2e14 * std::pow(12.5, k / 4.0);
        ConvergedResult a = solvelaw(tabulated, centre, how), b = solvelaw(law, centre, how);
        ASSERT_TRUE(a.surface && b.surface) << centre;
        EXPECT_LT(relative(a.mass, b.mass), 1e-8) << centre;
        EXPECT_LT(relative(a.radius, b.radius), 1e-8) << centre;
        EXPECT_LT(relative(a.lambda, b.lambda), 1e-6) << centre;
    }
    EXPECT_LE(tabulated.evaluations, 2 * law.evaluations);
}

} // namespace
