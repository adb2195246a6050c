#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "eos/eos.h"
#include "eosstate.h"

namespace {

using InverseEos = EosState;

// With a set of neutron objects every evaluation of the law stores Z = 26,
// so a charge left as it was shows that the law was never evaluated.
TEST_F(InverseEos, NoPressureNoDensityAndNoEvaluation)
{
    novas = 1;
    const double pressures[] = {0.0, -0.0, -1.0, -1e30, std::numeric_limits<double>::quiet_NaN()};
    for (double pr : pressures) {
        dwarfz[m] = 6;
        EXPECT_EQ(inveos(pr), 0.0) << "pressure " << pr;
        EXPECT_EQ(dwarfz[m], 6) << "pressure " << pr;
    }
}

TEST_F(InverseEos, ElectronGasAtItsPressureForAMillion)
{
    condition[m] = 0;
    double pr = eos(1e6);
    EXPECT_NEAR(pr, 2.59e22, 0.005e22);
    EXPECT_NEAR(inveos(pr), 1e6, 1.0);
}

struct InverseCase {
    int code;
    double pr;
    double about;
    double halfunit;
};

TEST_F(InverseEos, KnownDensities)
{
    ro00 = 1e15;
    const InverseCase cases[] = {
        {9, 1e30, 1.99e12, 0.005e12},
        {15, 1e33, 2.49e14, 0.005e14},
        // Inside the upward step of the Baym-Bethe-Pethick fit at 1e15 no
        // density matches; the search closes in on the step.
        {12, 3e34, 1e15, 1e15 * 1e-9},
        // The true density 5.8e-6 lies above the bracket; its end is returned.
        {13, 10.0, 8.19e-7, 0.005e-7},
    };
    for (const InverseCase &c : cases) {
        condition[m] = static_cast<std::int16_t>(c.code);
        EXPECT_NEAR(inveos(c.pr), c.about, c.halfunit) << "code " << c.code << " at " << c.pr;
    }
}

struct RoundTrip {
    int code;
    double ro;
};

// Each bracket rule on a smooth stretch of its law gives back the density.
TEST_F(InverseEos, SmoothLawsGiveBackTheDensity)
{
    ro00 = 1e16;
    const RoundTrip trips[] = {
        {1, 1e9}, {3, 1e7}, {5, 1e9}, {8, 1e16}, {10, 1e14}, {13, 1e14}, {16, 1e16}, {17, 1e16},
    };
    for (const RoundTrip &t : trips) {
        condition[m] = static_cast<std::int16_t>(t.code);
        EXPECT_NEAR(inveos(eos(t.ro)), t.ro, t.ro * 1e-5) << "code " << t.code << " at " << t.ro;
    }
}

// Model entry refuses such an alpha; the search must still end.
TEST_F(InverseEos, QuarkGasWithoutQuarkMassStillEnds)
{
    alpha = 0.0;
    ro00 = 1e15;
    for (int code : {15, 16}) {
        condition[m] = static_cast<std::int16_t>(code);
        double ro = inveos(1e33);
        EXPECT_GE(ro, 0.0) << "code " << code;
        EXPECT_LE(ro, 1.5e15) << "code " << code;
    }
}

} // namespace
