// How many evaluations of the law the inverse search makes: the literal
// search one a pass, the program's only at the passes whose outcome the
// range of the computed pressure leaves in doubt. This test is linked with
// every call of eos from the searches routed through a counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "eos/eos.h"
#include "eosstate.h"
#include "literal.h"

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

struct CountCase {
    const char *what;
    std::int16_t code;
    double pr;        // the wanted pressure; 0 for that of density `ro`
    double ro;        // the density it belongs to, g/cm^3
    double near;      // how near the search comes to `ro`, 0 for not at all
    int literal;      // evaluations of the literal search
    int spread;       // how far that count may be off
    int fastatmost;   // evaluations of the program's search at most
};

const CountCase cases[] = {
    {"electron gas at its pressure for 1e6", 0, 0.0, 1e6, 1.0, 34, 0, 3},
    // The quark gas below 1.5 times the central density 1e15.
    {"quark gas at 1e33", 15, 1e33, 2.49e14, 0.005e14, 23, 2, 4},
    // The true density lies outside the bracket: the search runs out.
    {"neutron gas at 10", 13, 10.0, 0.0, 0.0, 45, 0, 0},
};

TEST_F(EvaluationCount, TheLiteralSearchEvaluatesEveryPass)
{
    for (const CountCase &c : cases) {
        condition[m] = c.code;
        ro00 = 1e15;
        double pr = c.pr > 0.0 ? c.pr : eos(c.ro);
        evaluations = 0;
        double ro = literal::inveos(pr);
        EXPECT_NEAR(evaluations, c.literal, c.spread) << c.what;
        if (c.near > 0.0) {
            EXPECT_NEAR(ro, c.ro, c.near) << c.what;
        }
    }
}

TEST_F(EvaluationCount, TheProgramEvaluatesOnlyWhereThePassIsInDoubt)
{
    for (const CountCase &c : cases) {
        condition[m] = c.code;
        ro00 = 1e15;
        double pr = c.pr > 0.0 ? c.pr : eos(c.ro);
        double reference = literal::inveos(pr);
        evaluations = 0;
        double ro = inveos(pr);
        EXPECT_LE(evaluations, c.fastatmost) << c.what;
        EXPECT_EQ(std::memcmp(&ro, &reference, sizeof ro), 0) << c.what;
    }
}

} // namespace
