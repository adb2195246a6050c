// How many evaluations of the law the inverse search makes. This test is
// linked with every call of eos from the search routed through a counter.
#include <gtest/gtest.h>

#include "eos/eos.h"
#include "eosstate.h"

namespace {

int evaluations = 0;

} // namespace

// The linker names of eos itself and of the counter in its place.
extern "C" double __real__Z3eosd(double ro);

extern "C" double __wrap__Z3eosd(double ro)
{
    ++evaluations;
    return __real__Z3eosd(ro);
}

namespace {

using EvaluationCount = EosState;

TEST_F(EvaluationCount, ElectronGasAtItsPressureForAMillion)
{
    condition[m] = 0;
    double pr = eos(1e6);
    evaluations = 0;
    double ro = inveos(pr);
    EXPECT_EQ(evaluations, 34);
    EXPECT_NEAR(ro, 1e6, 1.0);
}

TEST_F(EvaluationCount, QuarkGasFindsItsDensityInAbout23)
{
    condition[m] = 15;
    ro00 = 1e15;
    evaluations = 0;
    EXPECT_NEAR(inveos(1e33), 2.49e14, 0.005e14);
    EXPECT_NEAR(evaluations, 23, 2);
}

TEST_F(EvaluationCount, NeverMoreThan45)
{
    // The true density lies outside the bracket: the search runs out.
    condition[m] = 13;
    evaluations = 0;
    inveos(10.0);
    EXPECT_EQ(evaluations, 45);
}

} // namespace
