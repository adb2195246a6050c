/*
 * Checks the pressure laws (law, eoshw, eosbb), the correction bowers and the thermal energy
 * thermen with its helper chi. Tests on the Eos fixture steer law through shared state: they set
 * quarks, novas, alpha or the charge and mass entries first, then call it. Physical figures are
 * compared within a rounding tolerance. Branch choices are compared exactly, or by placing
 * neighbouring doubles on either side of a boundary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "eos/eos.h"
#include "eosstate.h"

namespace {

// The very next double after quarkedge, so a test using both sees the change of branch and
// practically no change of density.
const double justabove = std::nextafter(quarkedge, 1e17);

// Values "about" a figure are checked to half a unit of its last digit.
struct LawCase {
    int code;
    double ro;
    double about;
    double halfunit;
};

struct AboutCase {
    double ro;
    double about;
    double halfunit;
};

using Eos = EosState;

TEST_F(Eos, GravityPairsShareTheirLaw)
{
    // Densities stop at quarkedge because codes 13 and 14 part above it: 14 drops to its linear
    // limit, while 13 goes on to 7.96e36 at 2e16.
    const int pairs[][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {9, 10}, {13, 14}};
    const double densities[] = {0.0, 1e3, 1e6, 1e9, 1e12, 1e15, quarkedge};
    for (const auto &pair : pairs)
        for (double ro : densities)
            EXPECT_EQ(law(pair[0], ro), law(pair[1], ro))
                << "codes " << pair[0] << " and " << pair[1] << " at " << ro;
}

TEST_F(Eos, KnownPressures)
{
    const LawCase cases[] = {
        {0, 1e6, 2.59e22, 0.005e22},
        {0, 1e9, 4.81e26, 0.005e26},
        {2, 1e6, 2.47e22, 0.005e22},
        {14, quarkedge, 4.60e36, 0.005e36},
        {14, justabove, 4.31e36, 0.005e36},
        {13, 2e16, 7.96e36, 0.005e36},
    };
    for (const LawCase &c : cases)
        EXPECT_NEAR(law(c.code, c.ro), c.about, c.halfunit) << "code " << c.code << " at " << c.ro;
}

TEST_F(Eos, OwnQuarkLimitOfCode14StepsDown)
{
    // From 4.60e36 to 4.31e36 is a fall of about 6 percent, so pressure is not monotonic in
    // density here.
    double below = law(14, quarkedge);
    double above = law(14, justabove);
    EXPECT_EQ(above, 2.9958e20 * justabove);
    EXPECT_NEAR(1.0 - above / below, 0.06, 0.005);
}

TEST_F(Eos, QuarkLimitReplacesEveryLawAboveTheEdge)
{
    quarks = 1;
    // 2.9958e20 * 2e16 is 5.99e36, where code 13 without the limit gives 7.96e36.
    EXPECT_NEAR(law(13, 2e16), 5.99e36, 0.005e36);
    EXPECT_NEAR(law(0, quarkedge), 1.71e36, 0.005e36);
    EXPECT_NEAR(law(0, justabove), 4.31e36, 0.005e36);
    for (int code = 0; code <= 17; ++code)
        EXPECT_EQ(law(code, justabove), 2.9958e20 * justabove) << "code " << code;
}

TEST_F(Eos, QuarkLimitStartsStrictlyAboveTheEdge)
{
    for (int code = 0; code <= 17; ++code) {
        // Needed on every pass, since the previous one left quarks at 1.
        quarks = 0;
        double own = law(code, quarkedge);
        quarks = 1;
        EXPECT_EQ(law(code, quarkedge), own) << "code " << code;
    }
}

TEST_F(Eos, QuarkLimitRaisesSomeLawsAndLowersOthers)
{
    // The two lists together hold each code from 0 to 17 once. Code 0 rises from 1.71e36 to
    // 4.31e36, code 14 falls from 4.60e36 to the same value.
    const int raised[] = {0, 1, 2, 3, 8, 9, 10, 11, 15, 16, 17};
    const int lowered[] = {4, 5, 6, 7, 12, 13, 14};
    quarks = 1;
    for (int code : raised)
        EXPECT_LT(law(code, quarkedge), law(code, justabove)) << "code " << code;
    for (int code : lowered)
        EXPECT_GT(law(code, quarkedge), law(code, justabove)) << "code " << code;
}

TEST_F(Eos, NeutronGasGoesNegativeWhereTheFermiErrorWins)
{
    // The result is not cut off at zero, so a caller of code 8 can receive a negative pressure.
    EXPECT_LT(law(8, 1e9), 0.0);
}

TEST_F(Eos, ScreeningLowersThePressureForZOfTwoAndMore)
{
    // Screened code first, its unscreened partner second.
    const int pairs[][2] = {{2, 0}, {3, 1}, {6, 4}, {7, 5}, {11, 10}};
    const double chemistry[][2] = {{2.0, 4.0}, {6.0, 12.0}, {26.0, 56.0}};
    const double densities[] = {1e4, 1e8, 1e12};
    for (const auto &za : chemistry) {
        dwarfz[m] = static_cast<std::int16_t>(za[0]);
        dwarfa[m] = za[1];
        for (const auto &pair : pairs)
            for (double ro : densities)
                EXPECT_LT(law(pair[0], ro), law(pair[1], ro))
                    << "code " << pair[0] << " Z " << za[0] << " at " << ro;
    }
}

TEST_F(Eos, NeutronObjectsAreIron)
{
    novas = 1;
    dwarfz[m] = 6;
    dwarfa[m] = 56.0;
    // The call has a side effect: with novas at 1, law overwrites the charge with 26, so the
    // pressure is the iron figure although 6 was set.
    double screened = law(2, 1e6);
    EXPECT_EQ(dwarfz[m], 26);
    EXPECT_NEAR(screened, 2.47e22, 0.005e22);
    // Set back to 6, or the 26 left by the first call would satisfy the last check whatever code 9
    // does.
    dwarfz[m] = 6;
    law(9, 1e12);
    EXPECT_EQ(dwarfz[m], 26);
}

TEST_F(Eos, OtherSetsKeepTheirCharge)
{
    const std::int16_t kinds[] = {0, 7};
    for (std::int16_t kind : kinds) {
        novas = kind;
        dwarfz[m] = 6;
        law(2, 1e6);
        EXPECT_EQ(dwarfz[m], 6) << "set kind " << kind;
    }
}

// Model entry refuses such an alpha; the law itself must still return.
TEST_F(Eos, QuarkGasWithoutQuarkMassIsNotANumber)
{
    alpha = 0.0;
    const double densities[] = {0.0, 1e6, 1e15, 2e16};
    for (int code : {15, 16})
        for (double ro : densities)
            EXPECT_TRUE(std::isnan(law(code, ro))) << "code " << code << " at " << ro;
}

TEST(HarrisonWheeler, KnownPressures)
{
    const AboutCase cases[] = {
        {1e7, 1.00e25, 0.005e25},
        {1e15, 1.97e34, 0.005e34},
        {1e16, 7.70e35, 0.005e35},
    };
    for (const AboutCase &c : cases)
        EXPECT_NEAR(eoshw(c.ro), c.about, c.halfunit) << "at " << c.ro;
}

TEST(HarrisonWheeler, BoundaryBelongsToTheLowerLine)
{
    // The exponent is 1.818182 * 7 + 12.27273, about 25.0, giving 1.00e25. Equality is exact, so
    // regrouping the arithmetic in eoshw can break this test.
    EXPECT_EQ(eoshw(1e7), std::exp(2.3025851 * (1.818182 * 7.0 + 12.27273)));
}

TEST(HarrisonWheeler, NoDensityNoPressure)
{
    // The logarithm of a negative density is NaN, which would fail the equality, so such input has
    // to be answered without it.
    const double densities[] = {0.0, -0.0, -1.0, -1e15};
    for (double ro : densities)
        EXPECT_EQ(eoshw(ro), 0.0) << "at " << ro;
}

// One fitted line: a multiplies log10(ro), b is added, and the natural exponential of the sum is
// the pressure.
struct RangeCase {
    double ro;
    double a;
    double b;
};

// Each range holds its upper bound; just above a bound the next range up.
TEST(BaymBethe, RangeBounds)
{
    const RangeCase cases[] = {
        {std::nextafter(1e6, 1e7), 3.1775674, 31.821726},
        {1e11, 3.1775674, 31.821726},
        {std::nextafter(1e11, 1e12), 2.3025851, 41.446532},
        {1e12, 2.3025851, 41.446532},
        {std::nextafter(1e12, 1e13), 1.3815511, 52.49894},
        {1e13, 1.3815511, 52.49894},
        {std::nextafter(1e13, 1e14), 3.9143947, 19.571973},
        {1e15, 3.9143947, 19.571973},
        {std::nextafter(1e15, 1e16), 3.07158, 34.746603},
        {quarkedge, 3.07158, 34.746603},
    };
    // At 1e12, 2.3025851 * 12 + 41.446532 is 69.07755, whose exponential is 1e30.
    for (const RangeCase &c : cases)
        EXPECT_EQ(eosbb(c.ro), std::exp(c.a * std::log10(c.ro) + c.b)) << "at " << c.ro;
    EXPECT_EQ(eosbb(justabove), 2.9958e20 * justabove);
}

TEST_F(Eos, BaymBetheFallsBackToTheElectronGas)
{
    // The bound 1e6 itself still belongs to the fallback, as do zero and negative densities.
    const double densities[] = {1e6, 1e3, 0.0, -1e3};
    for (double ro : densities)
        EXPECT_EQ(eosbb(ro), law(0, ro)) << "at " << ro;
}

TEST(BaymBethe, StepsAtTheRangeEnds)
{
    // The fits do not join: pressure halves just above 1e6, grows about 12.6 times just above 1e15
    // and drops about 2 percent past quarkedge.
    double above6 = eosbb(std::nextafter(1e6, 1e7));
    EXPECT_NEAR(eosbb(1e6), 2.59e22, 0.005e22);
    EXPECT_NEAR(above6, 1.26e22, 0.005e22);
    EXPECT_NEAR(above6 / eosbb(1e6), 0.5, 0.05);

    double at15 = eosbb(1e15);
    double above15 = eosbb(std::nextafter(1e15, 1e16));
    EXPECT_NEAR(std::log10(at15), 34.0, 0.05);
    EXPECT_NEAR(std::log10(above15), 35.1, 0.05);
    EXPECT_NEAR(above15 / at15, 12.6, 0.05);

    double atedge = eosbb(quarkedge);
    EXPECT_NEAR(std::log10(atedge), 36.6, 0.05);
    EXPECT_NEAR(eosbb(justabove), 4.31e36, 0.005e36);
    EXPECT_NEAR(1.0 - eosbb(justabove) / atedge, 0.02, 0.005);
}

TEST_F(Eos, BowersForHydrogenIsNotZero)
{
    dwarfz[m] = 1;
    dwarfa[m] = 1.0;
    // rho^(4/3) of 8, 1e6 and 1e9.
    const double densities[][2] = {{8.0, 16.0}, {1e6, 1e8}, {1e9, 1e12}};
    // Dividing by rho^(4/3) leaves the bare coefficient, which must come out the same at all three
    // densities.
    for (const auto &row : densities)
        EXPECT_NEAR(bowers(row[0]) / row[1], -3.6e3, 0.05e3) << "at " << row[0];
}

TEST_F(Eos, BowersCoefficients)
{
    EXPECT_NEAR(bowers(1e6) / 1e8, -1.20e13, 0.005e13);
    dwarfz[m] = 6;
    dwarfa[m] = 12.0;
    EXPECT_NEAR(bowers(1e6) / 1e8, -2.08e12, 0.005e12);
}

// The cube root of 0 is 2^-9, so the correction at density 0 is the iron
// coefficient times 2^-36.
TEST_F(Eos, BowersAtDensityZeroIsSmallAndNegative)
{
    // 2^-36 is about 1.46e-11, so the result is near -0.17.
    double b = bowers(0.0);
    EXPECT_LT(b, 0.0);
    EXPECT_NEAR(b / std::ldexp(1.0, -36), -1.20e13, 0.005e13);
}

TEST(ThermalEnergy, DegenerateGasBelowTheLawChange)
{
    const AboutCase cases[] = {
        {1e6, 7.86e13, 0.005e13},
        {1e10, 7.86e17, 0.005e17},
        // About 7.85e18 just below the change, held to two parts in a thousand.
        {std::nextafter(1e11, 0.0), 7.85e18, 0.016e18},
    };
    for (const AboutCase &c : cases)
        EXPECT_NEAR(thermen(c.ro, 0.0), c.about, c.halfunit) << "at " << c.ro;
}

TEST(ThermalEnergy, BelowTheLawChangeThePressurePlaysNoPart)
{
    // The last density is the largest double below 1e11, the first density at which the pressure
    // counts.
    const double densities[] = {0.0, 1e6, 1e10, std::nextafter(1e11, 0.0)};
    for (double ro : densities) {
        EXPECT_EQ(thermen(ro, 0.0), thermen(ro, 1e29)) << "at " << ro;
        EXPECT_EQ(thermen(ro, 0.0), thermen(ro, -5.0)) << "at " << ro;
    }
}

TEST(ThermalEnergy, FromTheLawChangeUpOneAndAHalfPressures)
{
    EXPECT_EQ(thermen(1e11, 1e29), 1.5 * 1e29);
    EXPECT_EQ(thermen(1e15, 2e34), 1.5 * 2e34);
}

TEST(ThermalEnergy, SurfaceShellIsRoundingNoiseNeverNegative)
{
    double e = thermen(0.0, 0.0);
    EXPECT_GE(e, 0.0);
    // Tiny beside the 7.86e13 found at density 1e6.
    EXPECT_LT(e, 1e8);
}

TEST(ThermalEnergy, EnergyFunctionIsClampedAtZero)
{
    // Small arguments, where rounding error could otherwise push the result below zero.
    const double xs[] = {0.0, 1e-9, 1.07e-8, 1e-7, 1e-6, 1e-5};
    for (double x : xs)
        EXPECT_GE(chi(x), 0.0) << "x = " << x;
}

} // namespace
