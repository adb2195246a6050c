/*
 * Runs the Newtonian integrator on sets of one model and checks the trace it prints, the profile
 * file it writes and the result arrays it fills. In each test freshset comes first, because it
 * resets the shared state, the step limit and the rotation switch included; the test's own
 * settings follow, and screenof runs the integrator last. Two tests stop the integration with a
 * small step limit, the third lets it reach the surface.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

TEST(Newtonian, TraceOfAShell)
{
    const std::string head = "model0 of 1 loop0, ro0 = 1.000000e+06 gr/cm**3\n"
                             "density = 1.000000e+06, p = %e, dp = %e\n"
                             "mr[upper bound] = %e solar masses\n"
                             "mr[lower bound] = %e solar masses\n";
    const std::string tail = "binding energy[r] = %e ergs\n\n"
                             "\nPrepare summary calculations.\n";
    struct Case {
        int rotating;
        std::string block;
    };
    // At 1e6 g/cm^3 the shell width is 1.0e6 / 5 = 2.0e5 cm, and the first shell lies at twice
    // that: 4.0e5 cm, which the spherical trace prints as 4 km.
    const Case cases[] = {
        {0, "r = 4.000000e+00 km\n"
            "thermal energy[r] = %e ergs\n"},
        {1, "major axis r = %e cm, rotation axis = 4.000000e+05 cm\n"
            "moment_of_inertia[r] = %e\n"
            "thermal_energy[r] = %e ergs\n"},
    };
    for (const Case &s : cases) {
        SCOPED_TRACE(s.rotating);
        freshset(1);
        looplim = 1;
        rotate = s.rotating;
        setmodel(0, 0, 1e6, 0.01);
        expectformats(screenof(newtonian), head + s.block + tail);
        EXPECT_EQ(pflagx[0], 0);
        EXPECT_EQ(steps[0], 1);
    }
}

// A neutron star of the Harrison-Wheeler fit reaches its surface in about
// a hundred shells.
TEST(Newtonian, SurfaceShellAddsNoMass)
{
    InFreshDir here;
    freshset(1);
    setmodel(0, 9, 1e15, 0.0, 1);
    std::string out = screenof(newtonian);

    EXPECT_EQ(pflagx[0], 1);
    ASSERT_GT(steps[0], 2);
    // freshset leaves the limit at 2001, so a smaller count shows that the surface ended the loop.
    ASSERT_LT(steps[0], 2001);
    // The stored radius is one step beyond the last shell that holds matter.
    EXPECT_NEAR(radiusratio[0] * rsolar, (steps[0] + 1) * drx[0], 1e-6 * drx[0]);

    std::string file = readfile("rororiri.txt");
    ASSERT_EQ(file.substr(file.size() - 3), "\n\n\n");
    // Three line ends close the file, so size - 4 is the last character of the surface row;
    // searching backwards from there finds the line end before it.
    std::size_t last = file.rfind('\n', file.size() - 4);
    std::size_t before = file.rfind('\n', last - 1);
    std::string surface = file.substr(last + 1, file.size() - 4 - last);
    std::string inner = file.substr(before + 1, last - before - 1);
    EXPECT_EQ(surface.substr(0, 16), " 0.000000e+00   ");
    EXPECT_EQ(surface.substr(surface.size() - 16), "    0.000000e+00");
    // The mass column does not change over the surface shell.
    EXPECT_EQ(surface.substr(32, 12), inner.substr(32, 12));
    char mass[32];
    std::snprintf(mass, sizeof mass, "%e", massratio[0]);
    EXPECT_EQ(surface.substr(32, 12), mass);
    EXPECT_NE(out.find("\nClose RORORIRI.TXT\n"), std::string::npos);
}

TEST(Newtonian, StepLimitKeepsTheSumsReached)
{
    freshset(1);
    looplim = 7;
    setmodel(0, 0, 1e6);
    screenof(newtonian);
    EXPECT_EQ(steps[0], 7);
    EXPECT_EQ(pflagx[0], 0);
    // Seven steps put the stored radius at (7 + 1) * 2.0e5 = 1.6e6 cm.
    EXPECT_NEAR(radiusratio[0] * rsolar, 8 * 2.0e5, 1e-6);
    EXPECT_GT(massinner[0], 0.0);
    EXPECT_LT(massinner[0], massratio[0]);
}

} // namespace
