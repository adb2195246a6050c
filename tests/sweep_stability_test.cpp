// The turning-point rule on sequences whose stability is known: the
// white-dwarf and neutron-star branches stable, the branch between and the
// spiral beyond the heaviest neutron star unstable.
#include <gtest/gtest.h>

#include <cmath>

#include "sweep/stability.h"

using sweep::Stability;

namespace {

const Stability S = Stability::stable;
const Stability U = Stability::unstable;

struct Case {
    const char *name;
    std::vector<double> mass, radius;
    std::vector<Stability> expected;
};

TEST(Stability, TurningPointRule)
{
    const Case cases[] = {
        {"one star cannot tell", {1.0}, {10.0}, {Stability::unknown}},
        {"rising mass, shrinking radius", {0.5, 1.0, 1.3}, {2e4, 1e4, 5e3}, {S, S, S}},
        // Up to a maximum and beyond: counter-clockwise, one mode lost.
        {"past the maximum", {1.0, 2.0, 1.5, 1.0}, {13, 12, 10, 9}, {S, S, U, U}},
        // White dwarfs, their maximum, the unstable branch falling to the
        // lightest neutron star (clockwise), neutron stars, their maximum.
        {"white dwarfs to neutron stars",
         {1.0, 1.4, 0.8, 0.1, 0.5, 2.0, 1.8},
         {3000, 1000, 300, 250, 15, 11, 9},
         {S, S, U, U, S, S, U}},
        // Beyond the maximum the curve spirals inward, counter-clockwise:
        // at its next minimum (the radius growing again) a second mode is
        // lost, not the branch regained.
        {"spiral", {1.0, 2.0, 1.5, 1.2, 1.4, 1.3}, {12, 11, 9, 9.3, 9.6, 9.4},
         {S, S, U, U, U, U}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sweep::stability(c.mass, c.radius), c.expected) << c.name;
}

} // namespace
