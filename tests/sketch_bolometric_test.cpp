// The bolometric correction: its 34-breakpoint table, read piece by piece,
// and the probe that would report a positive correction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "harness.h"
#include "sketch/sketch.h"
#include "state/modelset.h"

namespace {

struct Breakpoint {
    double x;  // log10 of Tsurface in K
    double bc; // correction, magnitudes
};

// The correction table, hot to cool, typed again here so that a changed
// entry in the program shows.
const Breakpoint table[] = {
    {4.5, -3.34},   {4.48, -3.17},  {4.43, -2.80},  {4.38, -2.50}, {4.34, -2.23},
    {4.27, -1.77},  {4.21, -1.39},  {4.18, -1.21},  {4.16, -1.04}, {4.13, -0.85},
    {4.09, -0.66},  {4.03, -0.40},  {3.98, -0.25},  {3.935, -0.15}, {3.913, -0.12},
    {3.86, -0.08},  {3.84, -0.06},  {3.815, -0.04}, {3.79, -0.05}, {3.77, -0.06},
    {3.76, -0.07},  {3.74, -0.10},  {3.73, -0.15},  {3.72, -0.19}, {3.68, -0.25},
    {3.64, -0.65},  {3.62, -0.90},  {3.59, -1.20},  {3.55, -1.48}, {3.54, -1.76},
    {3.53, -2.03},  {3.51, -2.31},  {3.49, -2.62},  {3.42, -4.20},
};
constexpr int breakpoints = sizeof table / sizeof table[0];

struct StarCase {
    double tsurface; // K
    double bc;
    double within;
};

} // namespace

TEST(Bolometric, StarsOfKnownTemperature)
{
    const StarCase cases[] = {
        {5770, -6.88e-2, 5e-5}, // the Sun
        {1e4, -0.31, 1e-12},
        {3e3, -2.91, 5e-3},
        {2e4, -1.97, 5e-3},
        {40000, -3.34, 0}, // hotter than the table
        {2000, -4.2, 0},   // cooler than the table
    };
    for (const StarCase &c : cases)
        EXPECT_NEAR(bolometric(std::log10(c.tsurface)), c.bc, c.within) << c.tsurface << " K";
}

TEST(Bolometric, EveryBreakpointGivesItsOwnCorrection)
{
    // On a shared breakpoint the cooler piece, which starts there, wins.
    ASSERT_EQ(breakpoints, 34);
    for (int i = 0; i + 1 < breakpoints; ++i)
        EXPECT_EQ(bolometric(table[i].x), table[i].bc) << "breakpoint " << i + 1;
    EXPECT_NEAR(bolometric(3.42), -4.2, 1e-12);
}

TEST(Bolometric, EveryPieceIsAStraightLine)
{
    for (int i = 0; i + 1 < breakpoints; ++i) {
        const Breakpoint &hot = table[i];
        const Breakpoint &cool = table[i + 1];
        for (double f : {0.25, 0.5, 0.75}) {
            double x = hot.x - f * (hot.x - cool.x);
            EXPECT_NEAR(bolometric(x), hot.bc + f * (cool.bc - hot.bc), 1e-12)
                << "piece " << i + 1 << " at " << f;
        }
    }
}

TEST(Bolometric, EndsHoldBeyondTheTable)
{
    const double hotter[] = {4.5000001, 5, 308};
    for (double x : hotter)
        EXPECT_EQ(bolometric(x), -3.34) << x;
    const double cooler[] = {3.4199999, 1, -300};
    for (double x : cooler)
        EXPECT_EQ(bolometric(x), -4.2) << x;
}

TEST(Bolometric, ProbeSpeaksOnlyOfAPositiveCorrection)
{
    std::string dir = freshdir();
    writefile(dir + "/answers", "1\n");
    ASSERT_NE(std::freopen((dir + "/answers").c_str(), "r", stdin), nullptr);

    testing::internal::CaptureStdout();
    bcprobe(-0.04, 18);
    bcprobe(0.0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    d = 0;
    testing::internal::CaptureStdout();
    bcprobe(0.5, 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error at probe[7], bc > 0.0.Enter 1 to proceed :");
    EXPECT_EQ(d, 1); // the answer was read
}
