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
#include "lawtables.h"
#include "laws/load.h"
#include "laws/piecewise.h"
#include "laws/presets.h"

namespace {

const double light2 = 2.99792458e10 * 2.99792458e10;

struct Hybrid {
    std::string file;
    double lighter, denser; // the two sides' densities, g/cm^3
};

// Above the jump, P = P_t + c^2 (e - e_d), and the first law d ln rho = de /
// (e + P/c^2) = de / (2e - e*), e* = e_d - P_t/c^2, gives rho = rho_d ((2e -
// e*)/(2e_d - e*))^(1/2); across the jump at the one pressure P_t, rho_d =
// rho_t (e_d + P_t/c^2) / (e_t + P_t/c^2).
Hybrid hybrid()
{
    laws::Piecewise sly = laws::piecewise(laws::presets().laws.front().core);
    std::vector<Sample> rows = samples(sly, 1e5, 5e14, 100);
    const Sample top = rows.back();
    double pc2 = top.p / light2, ed = 2.5 * top.e, estar = ed - pc2;
    double rhod = top.rho * (ed + pc2) / (top.e + pc2);
    for (int k = 0; k <= 150; ++k) {
        double e = ed * std::pow(10.0, k / 100.0);
        double rho = rhod * std::sqrt((2.0 * e - estar) / (2.0 * ed - estar));
        rows.push_back({rho, e, k == 0 ? top.p : (e - estar) * light2});
    }
    std::string file = tablefile("third.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
    });
    return {file, top.rho, rhod};
}

// The central density, g/cm^3, where `mass` is least (sign 1) or greatest
// (sign -1) between lo and hi, by a golden-section search in log10 of the
// density, to 1e-6 in log10.
double extreme(const std::function<double(double)> &mass, double sign, double lo, double hi)
{
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = std::log10(lo), b = std::log10(hi);
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double m1 = sign * mass(std::pow(10.0, x1)), m2 = sign * mass(std::pow(10.0, x2));
    while (b - a > 1e-6) {
        if (m1 < m2) {
            b = x2;
            x2 = x1;
            m2 = m1;
            x1 = b - golden * (b - a);
            m1 = sign * mass(std::pow(10.0, x1));
        } else {
            a = x1;
            x1 = x2;
            m1 = m2;
            x2 = a + golden * (b - a);
            m2 = sign * mass(std::pow(10.0, x2));
        }
    }
    return std::pow(10.0, 0.5 * (a + b));
}

} // namespace

TEST(ThirdFamily, StabilityChangesAtEveryTurningPoint)
{
    Hybrid h = hybrid();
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
