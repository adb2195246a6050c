// The scan for beta of the Eddington standard model: 30000 trials of
// (1 - b)/b^4 against the q the star requires.
#include <gtest/gtest.h>

#include <cmath>

#include "sketch/sketch.h"

namespace {

constexpr int trials = 30000;

double quartic(int k)
{
    double b = static_cast<double>(k) / trials;
    return (1 - b) / (b * b * b * b);
}

} // namespace

TEST(Findbeta, KeepsTheTrialNearestToQ)
{
    // From q = 0 past the top of the grid (about 8.1e17 at the first trial),
    // including 1e10 to 1e18 where no trial comes within 1e8 of q.
    const double qs[] = {0, 3.93e-4, 0.1, 0.98, 1, 10, 1e3, 1e6, 1e9,
                         1e10, 1e12, 1e15, 5e17, 1e18, 1e20, 1e40};
    for (double q : qs) {
        double beta = findbeta(q);
        long k = std::lround(beta * trials);
        ASSERT_GE(k, 1) << "q " << q;
        ASSERT_LE(k, trials) << "q " << q;
        EXPECT_NEAR(beta, static_cast<double>(k) / trials, 1e-9) << "q " << q;
        double here = std::fabs(q - quartic(static_cast<int>(k)));
        if (k > 1) {
            EXPECT_LE(here, std::fabs(q - quartic(static_cast<int>(k) - 1))) << "q " << q;
        }
        if (k < trials) {
            EXPECT_LE(here, std::fabs(q - quartic(static_cast<int>(k) + 1))) << "q " << q;
        }
    }
}

struct BetaCase {
    double q;
    double beta;
    double within;
};

TEST(Findbeta, StarsAndTheEndsOfTheGrid)
{
    const BetaCase cases[] = {
        {0, 1, 1e-9},                       // the last trial
        {3.93e-4, 1 - 4e-4, 1e-9},          // the Sun: 12 steps below 1
        {0.98, 0.73, 5e-3},                 // fifty solar masses in fifteen solar radii
        {1e12, 30.0 / trials, 1e-12},       // nearest trial, though more than 1e8 away
        {1e20, 1.0 / trials, 1e-15},        // above the grid: the first trial
    };
    for (const BetaCase &c : cases)
        EXPECT_NEAR(findbeta(c.q), c.beta, c.within) << "q " << c.q;
    EXPECT_GT(std::fabs(1e12 - quartic(30)), 1e8);
}
