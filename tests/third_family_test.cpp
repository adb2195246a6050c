// A strong first-order phase transition: SLy up to 5e14 g/cm^3, an
// energy-density jump of 150 % at that pressure, then matter with c_s^2 = 1.
// The jump is above Seidov's 1/2 + 3/2 P/epsilon, so the mass falls as soon
// as a core of the dense phase forms, and the stiff phase makes it rise
// again to a third family of stars. With the phases converting as fast as
// the star oscillates, the fundamental radial mode changes its sign at the
// turning points of the mass (Pereira, Flores and Lugones 2018): the
// hadronic stars are stable, the falling branch after the transition is
// not, the third family from its minimum to its maximum is, and the stars
// past its maximum are not. The turning points are found here from the
// masses alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "golden.h"
#include "lawtables.h"
#include "laws/load.h"
#include "thirdfamily.h"

namespace {

// SLy to 5e14 g/cm^3, a jump of 150 % in the energy density, then c_s^2 = 1.
ThirdFamilyTable hybrid() { return thirdfamilytable(5e14, 2.5, 150); }


} // namespace

TEST(ThirdFamily, StabilityChangesAtEveryTurningPoint)
{
    ThirdFamilyTable h = hybrid();
    laws::Loaded l = laws::loadlaw(h.file, false);
    ASSERT_TRUE(l.law) << l.error;
    ASSERT_EQ(transitions(*l.law).size(), 1u);
    const laws::Law &law = *l.law;

    Solve structure;
    structure.observables = false;
    auto mass = [&](double rho) { return solvelaw(law, rho, structure).mass; };
    auto omega2 = [&](double rho) {
        Modes m = radialmodes(law, rho, Solve(), 1);
        EXPECT_EQ(m.failure, nullptr) << rho;
        return m.failure ? NAN : m.omega2[0];
    };
    // A core of the dense phase larger than the sphere the integration starts on.
    double first = h.denser * 1.001;
    double least = extreme(mass, 1.0, first, 1.5 * h.denser);
    double most = extreme(mass, -1.0, least, 6e15);
    ASSERT_LT(mass(least), mass(first));
    ASSERT_GT(mass(most), mass(least));
    double step = std::pow(10.0, 1e-3);

    struct Stretch {
        const char *name;
        double from, to; // g/cm^3
        bool stable;
    };
    const Stretch stretches[] = {
        {"hadronic neutron stars", 2.5e14, h.lighter, true},
        {"inside the gap, the last hadronic star", 1.01 * h.lighter, 0.99 * h.denser, true},
        {"falling", first, least / step, false},
        {"third family", least * step, most / step, true},
        {"past the third family's maximum", most * step, 2.0 * most, false},
    };
    for (const Stretch &s : stretches)
        for (int k = 0; k <= 4; ++k) {
            double rho = s.from * std::pow(s.to / s.from, k / 4.0);
            double w = omega2(rho);
            if (s.stable)
                EXPECT_GT(w, 0.0) << s.name << " at " << rho;
            else
                EXPECT_LT(w, 0.0) << s.name << " at " << rho;
        }
}
