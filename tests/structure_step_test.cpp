/*
 * Checks the shell width set_deltar returns for a density, the current model's condition code and
 * step_size. One test walks a table of densities, codes and divisors, the other changes only the
 * current model. Widths are compared without a tolerance.
 */
#include <gtest/gtest.h>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

struct StepCase {
    double ro;
    int code;
    int divisor;
    double width;
};

// Each band edge with its neighbour, the code-8 refinement and the divisor.
const StepCase stepcases[] = {
    {-1.0, 0, 5, 1.0e6 / 5},
    {0.0, 0, 5, 1.0e6 / 5},
    {1e6, 0, 5, 1.0e6 / 5},
    {9.99e8, 0, 5, 1.0e6 / 5},
    {1e9, 0, 5, 5.0e5 / 5},
    {1e10, 0, 5, 5.0e5 / 5},
    {9.99e11, 0, 5, 5.0e5 / 5},
    {1e12, 0, 5, 2.0e5 / 5},
    {1e13, 0, 5, 2.0e5 / 5},
    {1e14, 0, 5, 2.0e5 / 5},
    {1.000001e14, 0, 5, 5.0e4 / 5},
    {1e15, 0, 5, 5.0e4 / 5},
    {1.000001e15, 0, 5, 1.0e4 / 5},
    {1e17, 0, 5, 1.0e4 / 5},
    {1e19, 0, 5, 1.0e4 / 5},
    {1.0e20, 0, 5, 5.0e3 / 5},
    {1e15, 8, 5, 1.0e3},
    {1e6, 8, 5, 2.0e4},
    {1e15, 1, 5, 1.0e4},
    {1e6, 0, 1, 1.0e6},
    {1e20, 0, 1, 5.0e3},
    {1e12, 0, 2, 1.0e5},
};

TEST(SetDeltar, BandsCodeEightAndDivisor)
{
    for (const StepCase &s : stepcases) {
        // The reset sets step_size to 5 and makes model 0 current, so the code goes into slot 0
        // and the divisor is set afterwards.
        freshset(1);
        condition[0] = s.code;
        step_size = s.divisor;
        EXPECT_EQ(set_deltar(s.ro), s.width)
            << "ro " << s.ro << " code " << s.code << " divisor " << s.divisor;
    }
}

TEST(SetDeltar, ReadsTheCurrentModelsCode)
{
    freshset(3);
    condition[2] = 8;
    m = 1;
    // Same density, different slot: model 1 gets 1.0e4, model 2 with code 8 a tenth of that.
    EXPECT_EQ(set_deltar(1e15), 5.0e4 / 5);
    m = 2;
    EXPECT_EQ(set_deltar(1e15), 1.0e3);
}

} // namespace
