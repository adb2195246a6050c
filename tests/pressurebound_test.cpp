// The range the inverse search decides its passes by holds the pressure
// the program computes, for every condition code over its whole density
// range and every kind of model; and the search returns the very double of
// the literal search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "eos/eos.h"
#include "eos/pressurebound.h"
#include "eosstate.h"
#include "literal.h"

namespace {

// The models the laws are tried on: chemistries from helium to iron (and
// the Z = 1 and Z = 0 that make the screening vanish or turn), the quark
// limit off and on, D-quark masses down to a hundredth of the neutron's.
struct Model {
    std::int16_t z;
    double a;
    std::int16_t quarks;
    double alpha;
};

const Model models[] = {
    {6, 12.0, 0, 0.3333}, {26, 56.0, 1, 0.5},  {2, 4.0, 0, 0.05},
    {12, 24.0, 1, 0.01},  {1, 1.0, 0, 1.0},    {0, 1.0, 1, 0.1},
};

// Densities evenly in the logarithm from 1e-12 to 1e20 g/cm^3, and the
// breakpoints of the laws with their neighbouring doubles.
std::vector<double> densities(int n, std::uint64_t seed)
{
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> e(-12.0, 20.0);
    std::vector<double> out;
    for (int k = 0; k < n; ++k)
        out.push_back(std::pow(10.0, e(g)));
    for (double b : {1e6, 1e7, std::pow(10.0, 11.4), 1e11, 1e12, std::pow(10.0, 12.3), 1e13,
                     1e15, 1.44e16, 1e-8, 1.0}) {
        double up = b;
        double down = b;
        out.push_back(b);
        for (int k = 0; k < 3; ++k) {
            up = std::nextafter(up, 2.0 * b);
            down = std::nextafter(down, 0.0);
            out.push_back(up);
            out.push_back(down);
        }
    }
    return out;
}

class PressureBound : public EosState {
protected:
    void use(const Model &model, std::int16_t code)
    {
        dwarfz[m] = model.z;
        dwarfa[m] = model.a;
        quarks = model.quarks;
        alpha = model.alpha;
        condition[m] = code;
    }
};

TEST_F(PressureBound, HoldsTheComputedPressureOfEveryCode)
{
    std::vector<double> ros = densities(3000, 11);
    int bounded = 0;
    for (const Model &model : models) {
        for (std::int16_t code = 0; code <= 18; ++code) {
            use(model, code);
            BoundModel bound = boundmodel();
            int outside = 0;
            for (double ro : ros) {
                PressureRange r;
                if (!pressurerange(bound, ro, r))
                    continue;
                ++bounded;
                double p = eos(ro);
                if (!(r.lo <= p && p <= r.hi) && ++outside <= 3)
                    ADD_FAILURE() << "code " << code << " Z " << model.z << " alpha " << model.alpha
                                  << " at " << ro << ": " << p << " outside [" << r.lo << ", "
                                  << r.hi << "]";
            }
            EXPECT_EQ(outside, 0) << "code " << code << " Z " << model.z;
        }
    }
    // Every code that rests on a root has its range nearly everywhere.
    EXPECT_GT(bounded, 6 * 13 * 2500);
}

TEST_F(PressureBound, IsAsNarrowAsTheToleranceOfTheInverseSinh)
{
    // invsinh ends within 1e-7 of its argument z on sinh t, so t within
    // 1e-7 / sqrt(1 + z^2) of asinh z, and f2 = pi (... + 3 t) within three
    // times that, either way: the range of the electron gas is that wide
    // and a few units of 1e-15 of the pressure more; at low density, where
    // f2's two terms cancel, it is 9.4e-7 of the law's constant each way.
    use(models[1], 0);
    BoundModel bound = boundmodel();
    const double constant = 1.9107636e22;
    for (double ro : {1e-3, 1.0, 1e3, 1e6, 1e8, 1e9, 1e11, 1e14}) {
        double z = std::cbrt(ro) / 125.24955;
        double tolerance = 2.0 * 3.0 * 3.14159 * 1e-7 / std::sqrt(1.0 + z * z);
        PressureRange r;
        ASSERT_TRUE(pressurerange(bound, ro, r));
        double width = (r.hi - r.lo) / constant;
        EXPECT_GT(width, tolerance) << ro;
        EXPECT_LT(width, 1.01 * tolerance + 1e-13 * eos(ro) / constant) << ro;
    }
}

TEST_F(PressureBound, NoRangeWhereNoneIsProven)
{
    // The fitted laws and the quark limit take no root; a D-quark mass of 0
    // makes the quark gas's pressure not a number.
    const struct {
        std::int16_t code;
        std::int16_t quarks;
        double alpha;
        double ro;
    } cases[] = {
        {9, 0, 0.3333, 1e12}, {10, 0, 0.3333, 1e5},  {12, 0, 0.3333, 1e9},
        {4, 0, 0.3333, 1e7},  {0, 1, 0.3333, 2e16},  {14, 0, 0.3333, 2e16},
        {15, 0, 0.0, 1e15},   {16, 0, 0.0, 1e15},    {0, 0, 0.3333, 1e61},
        {0, 0, 0.3333, 0.0},
    };
    for (const auto &c : cases) {
        condition[m] = c.code;
        quarks = c.quarks;
        alpha = c.alpha;
        PressureRange r;
        EXPECT_FALSE(pressurerange(boundmodel(), c.ro, r)) << "code " << c.code << " at " << c.ro;
    }
}

TEST_F(PressureBound, SettlesOnlyDensitiesWhosePressureIsFarFromTheWantedOne)
{
    // Below `lower` every computed pressure lies under the wanted one less
    // the tolerance, from `upper` to the top of the search every one above
    // it plus the tolerance: at densities spread in the logarithm and right
    // beside the two.
    std::mt19937_64 g(14);
    std::uniform_real_distribution<double> e(-8.0, 0.0);
    int settledcount = 0;
    for (const Model &model : models) {
        for (std::int16_t code : {0, 1, 2, 3, 8, 15, 16, 17}) {
            use(model, code);
            BoundModel bound = boundmodel();
            for (double ro : densities(40, 15)) {
                double pr = eos(ro);
                if (!(pr > 0.0))
                    continue;
                double below = pr - 1.001 * (pr / 1e7);
                double above = pr + 1.001 * (pr / 1e7);
                double top = ro * std::pow(10.0, 1.0 + 3.0 * static_cast<double>(g() % 100) / 100.0);
                Settled s = settled(bound, pr, below, above, top);
                std::vector<double> under;
                std::vector<double> over;
                if (s.lower > 0.0) {
                    ++settledcount;
                    for (int k = 0; k < 30; ++k)
                        under.push_back(s.lower * std::pow(10.0, e(g)));
                    for (int k = 0; k < 10; ++k)
                        under.push_back(s.lower * (1.0 - k * 1e-12));
                }
                if (s.upper < top) {
                    ++settledcount;
                    for (int k = 0; k < 30; ++k)
                        over.push_back(s.upper + (top - s.upper) * static_cast<double>(k) / 29.0);
                    for (int k = 0; k < 10; ++k)
                        over.push_back(s.upper * (1.0 + k * 1e-12));
                }
                for (double r : under)
                    EXPECT_LT(eos(r), below) << "code " << code << " at " << r << " for " << ro;
                for (double r : over)
                    EXPECT_GT(eos(r), above) << "code " << code << " at " << r << " for " << ro;
            }
        }
    }
    // Most wanted pressures above the noise of the roots are settled.
    EXPECT_GT(settledcount, 6 * 8 * 20);
}

TEST_F(PressureBound, TheSearchReturnsTheDoubleOfTheLiteralSearch)
{
    // The pressures of densities over the whole range, and pressures from
    // 1e-6 to 1e40 dyn/cm^2 whatever density they belong to.
    std::vector<double> ros = densities(120, 12);
    std::mt19937_64 g(13);
    std::uniform_real_distribution<double> e(-6.0, 40.0);
    int mismatches = 0;
    int searches = 0;
    for (const Model &model : models) {
        for (std::int16_t code = 0; code <= 17; ++code) {
            use(model, code);
            ro00 = std::pow(10.0, 14.0 + 2.0 * static_cast<double>(g() % 1000) / 1000.0);
            std::vector<double> pressures;
            for (double ro : ros)
                pressures.push_back(eos(ro));
            for (int k = 0; k < 60; ++k)
                pressures.push_back(std::pow(10.0, e(g)));
            for (double pr : pressures) {
                double fast = inveos(pr);
                double reference = literal::inveos(pr);
                ++searches;
                if (std::memcmp(&fast, &reference, sizeof fast) != 0 && ++mismatches <= 5)
                    ADD_FAILURE() << "code " << code << " Z " << model.z << " alpha "
                                  << model.alpha << " at " << pr << ": " << fast << " instead of "
                                  << reference;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(searches, 6 * 18 * 200);
}

} // namespace
