#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

TEST(Genrel, TraceOfAShell)
{
    freshset(3);
    m = 1;
    looplim = 1;
    setmodel(1, 1, 1e6);
    expectformats(screenof(genrel), "\nmodel[1] of 3 loop[0], ro[0] = 1.000000e+06\n"
                                  "g[0,0] =  %e\n"
                                  "mr = %e gr,   mr = %e solar masses\n"
                                  "mr[lower bound]  = %e solar masses\n"
                                  "dvol = %e, m[r]+[thermal/c*c] = %e\n"
                                  "rotot = %e, rp = 2.000000e+00 km\n"
                                  "p = %e, dp = %e\n"
                                  "polar axis = 4.000000e+00 km  "
                                  " equitorial axis r = 4.000000e+00 km\n"
                                  "moment_of_inertia[r] = %e\n"
                                  "thermal_energy[r] = %e ergs\n"
                                  "binding_energy[r] = %e ergs\n\n"
                                  "\nPrepare summary calculations.\n"
                                  "End prepare summary calculations.\n");
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(steps[1], 1);
}

TEST(Genrel, SurfaceShellAddsNoRestMass)
{
    freshset(1);
    setmodel(0, 10, 1e15);
    std::string out = screenof(genrel);
    EXPECT_EQ(pflagx[0], 1);
    ASSERT_GT(steps[0], 2);
    ASSERT_LT(steps[0], 2001);
    EXPECT_NEAR(radiusratio[0] * rsolar, (steps[0] + 1) * drx[0], 1e-6 * drx[0]);
    std::size_t last = out.rfind("\nmodel[0] of 1 loop[");
    ASSERT_NE(last, std::string::npos);
    std::string surface = out.substr(last);
    EXPECT_NE(surface.find("\np = 0.000000e+00, dp = "), std::string::npos) << surface;
    // Rest mass before and after the surface shell print the same.
    std::size_t before = out.rfind("\nmodel[0] of 1 loop[", last - 1);
    std::string inner = out.substr(before, last - before);
    auto restmass = [](const std::string &block) {
        std::size_t at = block.find("\nmr = ");
        return block.substr(at, block.find(" gr,", at) - at);
    };
    EXPECT_EQ(restmass(surface), restmass(inner));
}

const char *const limitline = "\nRelativistic limit reached: model 0 ends at loop 0.\n";

// 1e20 g/cm^3 in steps of 50 m: 2 g M / (r c^2) is above 1 in the central sphere.
TEST(Genrel, MetricLimitEndsTheModelBeforeItsFirstShell)
{
    for (int rotating : {0, 1}) {
        SCOPED_TRACE(rotating);
        freshset(1);
        step_size = 1;
        rotate = rotating;
        setmodel(0, 14, 1e20);
        std::string out = screenof(genrel);
        EXPECT_EQ(out, std::string(limitline) +
                           "\nPrepare summary calculations.\nEnd prepare summary calculations.\n");
        EXPECT_EQ(steps[0], 0);
        EXPECT_EQ(pflagx[0], 0);
        EXPECT_EQ(radiusratio[0], 5.0e3 / rsolar);
        EXPECT_TRUE(std::isfinite(massratio[0]));
        EXPECT_TRUE(std::isfinite(binding_energy[0]));
    }
}

// omega x (2/pi) x dr above c: the rotation speed has reached c at the start.
TEST(Genrel, RotationLimitAtTheStartEndsTheModel)
{
    freshset(1);
    rotate = 1;
    setmodel(0, 1, 1e6, 1e6);
    std::string out = screenof(genrel);
    EXPECT_EQ(out.substr(0, std::string(limitline).size()), limitline);
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(radiusratio[0], 2.0e5 / rsolar);
}

// 2e5 rad/s keeps the speed below c at the centre (2.5e10 cm/s) but not at
// the first shell's mean radius; 5e8 g/cm^3 holds the star together.
TEST(Genrel, RotationLimitInAShell)
{
    InFreshDir here;
    freshset(1);
    rotate = 1;
    setmodel(0, 1, 5e8, 2e5, 1);
    std::string out = screenof(genrel);
    // The shell that reached c leaves no trace, no profile line and is not counted.
    EXPECT_EQ(out, std::string(limitline) +
                       "\nPrepare summary calculations.\nEnd prepare summary calculations.\n"
                       "\nClose RORORIRI.TXT\n");
    EXPECT_EQ(steps[0], 0);
    EXPECT_EQ(pflagx[0], 0);
    EXPECT_EQ(flyapart[0], 0);
    EXPECT_EQ(radiusratio[0], 4.0e5 / rsolar);
    EXPECT_TRUE(std::isfinite(massratio[0]));
    std::string file = readfile("rororiri.txt");
    EXPECT_EQ(file.substr(file.size() - 4), "\n\n\n\n");

    // Without rotations the same speed ends the model one shell later, at
    // the start of the next one.
    freshset(1);
    setmodel(0, 1, 5e8, 2e5);
    out = screenof(genrel);
    EXPECT_NE(out.find("\nmodel[0] of 1 loop[0]"), std::string::npos);
    EXPECT_NE(out.find("\nRelativistic limit reached: model 0 ends at loop 1.\n"), std::string::npos);
    EXPECT_EQ(steps[0], 1);
}

} // namespace
