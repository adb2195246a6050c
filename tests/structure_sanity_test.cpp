#include <gtest/gtest.h>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

struct WhiteDwarf {
    double ro;
    double mass; // converged mass of the ideal electron gas, solar masses
};

// The exact masses of this pressure law; towards higher densities they
// approach its limiting mass 1.43223.
const WhiteDwarf dwarfs[] = {
    {1e6, 0.39288},
    {1e8, 1.15997},
    {1e10, 1.40894},
};

TEST(WhiteDwarfSanity, MassesOfTheIdealElectronGas)
{
    for (const WhiteDwarf &w : dwarfs) {
        SCOPED_TRACE(w.ro);
        freshset(1);
        novas = 0;
        looplim = 32000;
        setmodel(0, 0, w.ro);
        screenof(newtonian);
        EXPECT_EQ(pflagx[0], 1);
        EXPECT_NEAR(massratio[0], w.mass, 0.015 * w.mass);
        EXPECT_LT(massinner[0], massratio[0]);
    }
}

} // namespace
