// The turning-point rule on sequences whose stability is known, as the
// sweep marks its rows: the white-dwarf and neutron-star branches stable,
// the branch between and the spiral beyond the heaviest neutron star
// unstable; a model without a surface, and a curve of one star, unknown.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sweep/marks.h"

using sweep::Stability;

namespace {

const Stability S = Stability::stable;
const Stability U = Stability::unstable;
const Stability N = Stability::unknown;

struct Case {
    const char *name;
    std::vector<double> mass, radius; // a mass of 0: a model without a surface
    std::vector<Stability> expected;
};

TEST(Stability, TurningPointRule)
{
    const Case cases[] = {
        {"one star cannot tell", {1.0}, {10.0}, {N}},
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
        // From the unstable stretch below the lightest neutron star: the
        // minimum turns the curve clockwise, one mode regained, so the
        // stars before it had one more unstable mode than those after.
        {"from below the lightest neutron star",
         {0.2, 0.1, 0.15, 0.5},
         {300, 150, 40, 13},
         {U, U, S, S}},
        {"a model without a surface", {1.0, 0.0, 1.5, 2.0, 1.9}, {12, 0, 11.5, 10.5, 9.8},
         {S, N, S, S, U}},
    };
    for (const Case &c : cases) {
        std::vector<sweep::Row> rows(c.mass.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            rows[k].converged.surface = c.mass[k] > 0.0;
            rows[k].converged.mass = c.mass[k];
            rows[k].converged.radius = c.radius[k];
        }
        sweep::markstability(sweep::Plan{}, rows);
        std::vector<Stability> marked;
        for (const sweep::Row &r : rows)
            marked.push_back(r.stability);
        EXPECT_EQ(marked, c.expected) << c.name;
    }
}

} // namespace
