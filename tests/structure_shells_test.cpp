// What both integrators do alike: a model without a shell, a model that
// flies apart on its first shell, and a rotating model whose rate is 0.
#include <gtest/gtest.h>

#include <string>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

const std::string newtonianend = "\nPrepare summary calculations.\n";
const std::string genrelend = newtonianend + "End prepare summary calculations.\n";

struct NoShellCase {
    const char *why;
    void (*integrator)();
    int code;
    double ro;
    int limit;
    int rotating;
};

// Codes 9 and 10 at 1e-20 g/cm^3 have a central pressure near 1e-24 dyn/cm^2.
const NoShellCase noshellcases[] = {
    {"Newtonian, pressure at most 1", newtonian, 9, 1e-20, 2001, 0},
    {"Newtonian, pressure at most 1, rotating", newtonian, 9, 1e-20, 2001, 1},
    {"Newtonian, step limit 0", newtonian, 0, 1e6, 0, 0},
    {"Newtonian, step limit 0, rotating", newtonian, 0, 1e6, 0, 1},
    {"Newtonian, negative step limit, rotating", newtonian, 0, 1e6, -3, 1},
    {"relativistic, pressure at most 1", genrel, 10, 1e-20, 2001, 0},
    {"relativistic, pressure at most 1, rotating", genrel, 10, 1e-20, 2001, 1},
    {"relativistic, step limit 0", genrel, 1, 1e6, 0, 0},
    {"relativistic, step limit 0, rotating", genrel, 1, 1e6, 0, 1},
};

// The model is the central sphere of radius dr: both radii are dr, the
// equatorial one of a rotating Newtonian model included, and only general
// relativity gives it a lower mass bound, the weight of its heat.
TEST(NoShell, CentralSphereOfBothIntegrators)
{
    for (const NoShellCase &s : noshellcases) {
        SCOPED_TRACE(s.why);
        bool relativistic = s.integrator == genrel;
        freshset(2);
        setmodel(0, s.code, s.ro, 2.0);
        alphax[0] = 0.25;
        alpha = 0.5;
        ro00 = 7.0;
        looplim = s.limit;
        rotate = s.rotating;
        std::string out = screenof(s.integrator);

        double dr = 2.0e5;
        EXPECT_EQ(out, relativistic ? genrelend : newtonianend);
        EXPECT_EQ(steps[0], 0);
        EXPECT_EQ(pflagx[0], 0);
        EXPECT_EQ(flyapart[0], 0);
        EXPECT_EQ(drx[0], dr);
        EXPECT_EQ(deltar, dr);
        EXPECT_EQ(radiusratio[0], dr / rsolar);
        EXPECT_EQ(majorratio[0], dr / rsolar);
        if (relativistic) {
            EXPECT_GT(massinner[0], 0.0);
            EXPECT_LT(massinner[0], massratio[0]);
        } else {
            EXPECT_EQ(massinner[0], 0.0);
        }
        EXPECT_EQ(lumin[0], 0.0);
        EXPECT_EQ(ct[0], 0.0);
        // Only the Newtonian integrator sets the values the pressure laws read.
        EXPECT_EQ(alpha, relativistic ? 0.5 : 0.25);
        EXPECT_EQ(ro00, relativistic ? 7.0 : s.ro);
    }
}

// omega^2 dr far above the central sphere's gravity: the first shell flies
// apart, is handled as the surface shell and adds no mass.
TEST(FlyApart, OnTheFirstShell)
{
    struct Case {
        void (*integrator)();
        int code;
        const char *trace;
    };
    const Case cases[] = {
        {newtonian, 0, "density = 1.000000e+06, p = 0.000000e+00, dp = 0.000000e+00\n"},
        {genrel, 1, "\np = 0.000000e+00, dp = 0.000000e+00\n"},
    };
    for (const Case &s : cases) {
        SCOPED_TRACE(s.code);
        freshset(2);
        rotate = 1;
        setmodel(0, s.code, 1e6, 1000.0);
        std::string out = screenof(s.integrator);

        double dr = 2.0e5;
        EXPECT_EQ(steps[0], 1);
        EXPECT_EQ(flyapart[0], 1);
        EXPECT_EQ(pflagx[0], 1);
        EXPECT_EQ(radiusratio[0], 2 * dr / rsolar);
        EXPECT_EQ(majorratio[0], 2 * dr / rsolar);
        EXPECT_NE(out.find(s.trace), std::string::npos) << out;
        if (s.integrator == newtonian) {
            double mr = fourpi3 * (dr * dr * dr) * 1e6; // the central sphere
            EXPECT_NEAR(massratio[0], mr / msolar, 1e-14 * mr / msolar);
            EXPECT_EQ(massinner[0], 0.0);
        } else {
            // The central spheroid forms with density 0: only heat weighs.
            EXPECT_EQ(massinner[0], massratio[0]);
            EXPECT_DOUBLE_EQ(massratio[0], thermal_energy[0] / (c * c) / msolar);
        }
    }
}

// Neutron stars of the Harrison-Wheeler fit, 50 shells each.
TEST(RotationRateZero, EquatorFollowsThePole)
{
    struct Case {
        void (*integrator)();
        int code;
    };
    for (Case s : {Case{newtonian, 9}, Case{genrel, 10}}) {
        SCOPED_TRACE(s.code);
        freshset(1);
        looplim = 50;
        setmodel(0, s.code, 1e15);
        screenof(s.integrator);
        double spheremass = massratio[0];
        double sphereradius = radiusratio[0];

        rotate = 1;
        screenof(s.integrator);
        EXPECT_EQ(steps[0], 50);
        EXPECT_EQ(flyapart[0], 0);
        EXPECT_EQ(radiusratio[0], sphereradius);
        EXPECT_NEAR(majorratio[0], radiusratio[0], 1e-9 * radiusratio[0]);
        // Spheroidal shells with equal axes are not the thin spherical shells.
        EXPECT_NE(massratio[0], spheremass);
        EXPECT_NEAR(massratio[0], spheremass, 0.1 * spheremass);
    }
}

} // namespace
