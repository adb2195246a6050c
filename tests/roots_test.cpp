/*
 * Pins the numerical results of the root finders, the inverse hyperbolic sine and f2, with the
 * error their tolerances leave in them. The roots are held both to exact doubles, which move as
 * soon as the sequence of trial values changes, and to the mathematical root within a margin. The
 * inverse sinh is checked against known values and by putting its result back through sinh, and
 * its error shows again in f2 at small arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "eos/eos.h"

namespace {

struct ExactCase {
    const char *what;
    double got;
    double expected;
};

// The tolerance is absolute on the power: small arguments stop at the first
// halving 0.5, 0.25, ... whose power lies within 1e-8 of the argument.
TEST(Roots, ResultsOfTheHalvingAreKept)
{
    // For an argument of 0 the cube of 2^-9 is 7.5e-9, within 1e-8, while the cube of 2^-8 is
    // 6.0e-8, so the ninth halving is the result.
    const ExactCase cases[] = {
        {"cuberoot(0)", cuberoot(0.0), std::ldexp(1.0, -9)},
        {"cuberoot(1e-12)", cuberoot(1e-12), std::ldexp(1.0, -9)},
        {"cuberoot(1e-9)", cuberoot(1e-9), std::ldexp(1.0, -9)},
        {"cuberoot(-1e-12)", cuberoot(-1e-12), -std::ldexp(1.0, -9)},
        {"seventhroot(0)", seventhroot(0.0), std::ldexp(1.0, -4)},
        {"seventhroot(1e-9)", seventhroot(1e-9), std::ldexp(1.0, -4)},
        {"nthroot(0, 7)", nthroot(0.0, 7), std::ldexp(1.0, -4)},
        {"cuberoot(1e-6)", cuberoot(1e-6), 41.0 * std::ldexp(1.0, -12)},
        {"cuberoot(1)", cuberoot(1.0), 1.0 + std::ldexp(1.0, -29)},
        {"cuberoot(8)", cuberoot(8.0), 2.0000000000157723},
        {"cuberoot(-8)", cuberoot(-8.0), -2.0000000000157723},
        {"cuberoot(1e9)", cuberoot(1e9), 1000.0},
    };
    for (const ExactCase &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

struct NearCase {
    const char *what;
    double got;
    double expected;
    double tolerance;
};

TEST(Roots, OrdinaryArgumentsGiveTheRoot)
{
    const NearCase cases[] = {
        {"cuberoot(-27)", cuberoot(-27.0), -3.0, 1e-8},
        {"cuberoot(0.5)", cuberoot(0.5), 0.7937005259840998, 1e-8},
        {"seventhroot(128)", seventhroot(128.0), 2.0, 1e-9},
        // From about 1e8 up all 200 passes run and the bracket closes to
        // the last bits of the root.
        {"cuberoot(2e16)", cuberoot(2e16), 271441.76165949066, 1e-9},
        {"cuberoot(-2e16)", cuberoot(-2e16), -271441.76165949066, 1e-9},
        {"seventhroot(1e14)", seventhroot(1e14), 100.0, 1e-12},
    };
    for (const NearCase &c : cases)
        EXPECT_NEAR(c.got, c.expected, c.tolerance) << c.what;
}

TEST(InverseSinh, ZeroStopsAtTheFirstNearEnoughHalving)
{
    // 10 * 2^-27 is 7.5e-8 and one halving earlier is 1.5e-7, so only the later one lies within
    // 1e-7.
    EXPECT_EQ(invsinh(0.0), 10.0 * std::ldexp(1.0, -27));
}

TEST(InverseSinh, SinhOfTheResultIsWithinTheTolerance)
{
    const double qs[] = {1e-3, 0.5, 1.0, std::nextafter(1.0, 2.0), 1.5, 10.0, 1000.0, 1e6};
    for (double q : qs)
        EXPECT_LE(std::fabs(std::sinh(invsinh(q)) - q), 1e-7) << "q = " << q;
}

TEST(InverseSinh, KnownValues)
{
    EXPECT_NEAR(invsinh(1.0), 0.881373587019543, 1e-7);
    EXPECT_NEAR(invsinh(1000.0), 7.60, 0.005);
}

TEST(InverseSinh, NegativeArgumentDrivesTowardZero)
{
    // No positive t has a sinh near -1, so the tolerance is never met; 10 must be halved 170 times
    // to fall below 1e-50.
    double t = invsinh(-1.0);
    EXPECT_GT(t, 0.0);
    EXPECT_LT(t, 1e-50);
}

TEST(FermiPressure, KnownValues)
{
    // The value expected at 0 is 3 pi times the 7.45e-8 of invsinh(0), hence not 0.
    const NearCase cases[] = {
        {"f2(1)", f2(1.0), 3.86, 0.005},
        {"f2(2)", f2(2.0), 83.9, 0.05},
        {"f2(10)", f2(10.0), 6.22e4, 0.005e4},
        // Below z of about 0.1 the tolerance of the inverse sinh shows.
        {"f2(0.1)", f2(0.1), 4.99e-5, 0.005e-5},
        {"f2(0)", f2(0.0), 7.02e-7, 0.005e-7},
    };
    for (const NearCase &c : cases)
        EXPECT_NEAR(c.got, c.expected, c.tolerance) << c.what;
}

} // namespace
