// The central-temperature bound, hbar c (rho / (A m_p))^(1/3) / k: in the
// checkpoint of a dialogue set and in a sweep's CSV file, for carbon at
// 1e6 g/cm^3, where the electrons' Fermi temperature is near 8.4e8 K.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "checkpoint_text.h"
#include "constants.h"
#include "csv.h"
#include "harness.h"

namespace {

// The bound with the program's constants, the cube roots by the library.
double bound(double a, double rho)
{
    return hbar * c * std::cbrt(rho) / (std::cbrt(a * mproton) * kb);
}

double relative(const std::string &field, double expected)
{
    return std::fabs(std::strtod(field.c_str(), nullptr) / expected - 1.0);
}

} // namespace

TEST(TemperatureBound, CarbonAtAMillionGramsPerCubicCentimetre)
{
    double expected = bound(12.0, 1e6);
    EXPECT_LT(std::fabs(expected / 8.42656e8 - 1.0), 1e-6);

    Outcome set = runtolveri("0 1 20000 5 0  1e6 0 6 12 0 0 0");
    ASSERT_EQ(set.status, 0);
    std::vector<std::string> saved = linesof(set.file("restart.txt"));
    ASSERT_GT(saved.size(), static_cast<std::size_t>(checkpoint::at(0, checkpoint::tc)));
    EXPECT_LT(relative(saved[checkpoint::at(0, checkpoint::tc)], expected), 1e-6)
        << saved[checkpoint::at(0, checkpoint::tc)];

    Outcome sweep = runargs("sweep --code 0 --from 1e6 --steps 20000 --csv c.csv");
    ASSERT_EQ(sweep.status, 0);
    auto rows = readcsv(sweep.file("c.csv"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_LT(relative(rows[0]["tc_bound_k"], expected), 1e-6) << rows[0]["tc_bound_k"];
}
