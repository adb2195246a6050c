// A connected first-order phase transition: SLy up to 5e14 g/cm^3, an
// energy-density jump of 50 % at that pressure, then matter with c_s^2 =
// 1/3. The jump is below Seidov's 1/2 + 3/2 P/epsilon, so the mass rises
// straight through the transition; a central density in the gap between
// the two phases is mixed matter, which names the last star of the lighter
// phase, and the stars make no maximum there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "lawtables.h"
#include "laws/load.h"
#include "laws/piecewise.h"
#include "laws/presets.h"

namespace {

const double light2 = 2.99792458e10 * 2.99792458e10;

struct Transition {
    std::string file;
    double lighter, denser; // the two sides' densities, g/cm^3
    double p, e;            // the transition's pressure, dyn/cm^2, and the lighter side's e, g/cm^3
};

// Above the jump, P = (c^2/3)(e - e*) with e* = e_d - 3 P_t/c^2, and the
// first law d ln rho = de / (e + P/c^2) = 3 de / (4e - e*) gives rho =
// rho_d ((4e - e*)/(4e_d - e*))^(3/4); across the jump at the one pressure
// P_t, rho_d = rho_t (e_d + P_t/c^2) / (e_t + P_t/c^2).
Transition transition()
{
    laws::Piecewise sly = laws::piecewise(laws::presets().laws.front().core);
    std::vector<Sample> rows = samples(sly, 1e5, 5e14, 100);
    const Sample top = rows.back();
    double pc2 = top.p / light2, ed = 1.5 * top.e, estar = ed - 3.0 * pc2;
    double rhod = top.rho * (ed + pc2) / (top.e + pc2);
    for (int k = 0; k <= 100; ++k) {
        double e = ed * std::pow(10.0, k / 100.0);
        double rho = rhod * std::pow((4.0 * e - estar) / (4.0 * ed - estar), 0.75);
        rows.push_back({rho, e, k == 0 ? top.p : (e - estar) * light2 / 3.0});
    }
    std::string file = tablefile("hybrid.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
    });
    return {file, top.rho, rhod, top.p, top.e};
}

} // namespace

// Central densities 0.005 apart in log10 from 0.1 below the light side's
// last to 0.2 above it: the mass never falls; every density inside the gap
// is the star at the light side's last density, bit for bit, its centre
// just under the transition's pressure in the lighter phase; past the gap
// the stars are heavier.
TEST(TransitionGap, TheMassRisesThroughAConnectedTransition)
{
    Transition t = transition();
    laws::Loaded l = laws::loadlaw(t.file, false);
    ASSERT_TRUE(l.law) << l.error;
    EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
    ASSERT_EQ(transitions(*l.law).size(), 1u);

    Solve how;
    how.observables = false;
    ConvergedResult last = solvelaw(*l.law, t.lighter, how);
    ASSERT_TRUE(last.surface);
    EXPECT_LT(last.centralpressure, t.p);
    EXPECT_NEAR(last.centralenergydensity / (t.e * light2), 1.0, 1e-12);

    double before = 0.0;
    for (int j = -20; j <= 40; ++j) {
        double rho = t.lighter * std::pow(10.0, 0.005 * j);
        ConvergedResult star = solvelaw(*l.law, rho, how);
        ASSERT_TRUE(star.surface) << rho;
        EXPECT_GE(star.mass, before) << rho;
        bool inside = rho > t.lighter && rho < t.denser;
        std::optional<laws::Joint> gap = laws::gapholding(*l.law, rho);
        EXPECT_EQ(gap.has_value(), inside) << rho;
        if (inside) {
            EXPECT_EQ(gap->pressure, t.p);
            EXPECT_EQ(star.mass, last.mass) << rho;
            EXPECT_EQ(star.radius, last.radius) << rho;
        } else if (rho > t.denser) {
            EXPECT_GT(star.mass, last.mass) << rho;
        }
        before = star.mass;
    }
}
