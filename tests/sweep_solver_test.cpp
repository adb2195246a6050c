// The sweep's solvers: the converged solver's rows reproduce the reference
// white dwarfs, both sit side by side in the table, the CSV file and the
// picture, and a model without a surface says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "csv.h"
#include "harness.h"

namespace {

double number(const std::map<std::string, std::string> &row, const std::string &name)
{
    return std::strtod(row.at(name).c_str(), nullptr);
}

} // namespace

// Code 0 at 1e8 g/cm^3, and the plateau of codes 0 and 2 (iron) at the
// densest the sweep takes, where the mass is within 1e-8 of its limit.
// The white dwarf at 1e8, 1.15997 solar masses and 4300.3 km, is the star
// of Chandrasekhar's equation for the program's electron gas; the limits
// are Chandrasekhar's mass 4 pi 2.01824 (K / (pi G))^(3/2) of the gas's
// extreme-relativistic K, 1.4322, and of K lessened by iron's screening,
// 1.3797 (tests/converged_test.cpp works out all four).
TEST(SweepSolver, ConvergedRowsReproduceTheReferenceWhiteDwarfs)
{
    struct Case {
        const char *args;
        double mass, halfunit;
    };
    const Case cases[] = {
        {"--code 0 --from 1e8", 1.15997, 5e-6},
        {"--code 0 --from 1e19 --to 1e20 --models 2", 1.4322, 5e-5},
        {"--code 2 --z 26 --a 56 --from 1e19 --to 1e20 --models 2", 1.3797, 5e-5},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(std::string("sweep --solver converged --csv c.csv ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.err, "");
        for (const auto &row : readcsv(r.file("c.csv"))) {
            EXPECT_NEAR(number(row, "converged_mass_msun"), c.mass, c.halfunit) << c.args;
            EXPECT_EQ(row.at("converged_ending"), "surface");
            EXPECT_EQ(row.count("mass_upper_msun"), 0u) << "no prescribed run";
        }
    }
    Outcome r = runargs("sweep --code 0 --from 1e8 --solver converged --csv c.csv");
    EXPECT_NEAR(number(readcsv(r.file("c.csv")).at(0), "converged_radius_km"), 4300.3, 0.05);
}

// The converged row solves the set's own chemistry: the dwarf set's Z and
// A, and a neutron set's iron.
TEST(SweepSolver, TheConvergedRowTakesTheSetsChemistry)
{
    struct Case {
        const char *args;
        int code;
        double rho, z, a;
    };
    const Case cases[] = {
        {"--code 3 --z 6 --a 12 --from 1e9", 3, 1e9, 6, 12},
        {"--code 3 --set neutron --from 1e9", 3, 1e9, 26, 56},
        {"--code 11 --from 1e15", 11, 1e15, 26, 56},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(std::string("sweep --solver converged --csv c.csv ") + c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        laws::Condition in;
        in.code = c.code;
        in.density = c.rho;
        in.z = c.z;
        in.a = c.a;
        EXPECT_EQ(number(readcsv(r.file("c.csv")).at(0), "converged_mass_msun"),
                  solvecode(in, Solve{}).mass)
            << c.args;
    }
}

// Far above 1e17 g/cm^3 the program's own relativistic equations reach a
// metric factor of 0 before the surface; TOV still has one.
TEST(SweepSolver, ARowWithoutASurfaceSaysSo)
{
    Outcome r = runargs("sweep --code 10 --from 1e18 --solver both --divisor 50 --csv c.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("no surface"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("relativistic limit"), std::string::npos) << r.out;
    auto row = readcsv(r.file("c.csv")).at(0);
    EXPECT_EQ(row.at("mass_upper_msun"), "");
    EXPECT_EQ(row.at("polar_radius_km"), "");
    EXPECT_EQ(row.at("ending"), "relativistic limit");
    EXPECT_GT(number(row, "converged_mass_msun"), 0.0);
    EXPECT_GT(number(row, "converged_baryon_mass_msun"), 0.0);
}

// One picture: the prescribed models as points, the converged models as a
// line, each maximum marked.
TEST(SweepSolver, BothSolversInOnePicture)
{
    Outcome r = runargs("sweep --code 12 --from 1e15 --to 1e17 --models 9 --solver both --max "
                        "--plot p.svg");
    std::string gp = r.file("p.svg.gp"), data = r.file("p.svg.dat");
    EXPECT_NE(gp.find("index 0 using 2:3 with points"), std::string::npos) << gp;
    EXPECT_NE(gp.find("with lines lw 2"), std::string::npos) << gp;
    EXPECT_NE(gp.find("title 'converged, TOV'"), std::string::npos) << gp;
    EXPECT_EQ(count(data, "# converged, TOV (gravitational mass)\n"), 1);
    EXPECT_EQ(count(data, "# maximum\n"), 1);
    EXPECT_EQ(count(data, "# converged maximum\n"), 1);
    EXPECT_EQ(count(r.out, "\nMaximum: "), 1) << r.out;
    EXPECT_EQ(count(r.out, "\nConverged maximum: "), 1) << r.out;
}

// The heaviest TOV star of codes 10, 12 and 13: no model a little denser or
// a little lighter in central density is heavier.
TEST(SweepSolver, ConvergedMaximumIsAMaximumOfTov)
{
    for (int code : {10, 12, 13}) {
        Outcome r = runargs("sweep --code " + std::to_string(code) +
                            " --from 1e15 --to 1e17 --models 11 --solver converged --max");
        ASSERT_EQ(r.status, 0) << r.err;
        std::size_t at = r.out.find("Converged maximum: ");
        ASSERT_NE(at, std::string::npos) << r.out;
        double mass = std::strtod(r.out.c_str() + at + 19, nullptr);
        std::size_t den = r.out.find("central density of ", at);
        double rho = std::strtod(r.out.c_str() + den + 19, nullptr);
        for (double factor : {0.99, 1.01}) {
            laws::Condition in;
            in.code = code;
            in.density = rho * factor;
            in.neutronset = true;
            ConvergedResult near = solvecode(in, Solve{});
            ASSERT_TRUE(near.surface);
            EXPECT_LE(near.mass, mass * (1 + 1e-6)) << code << " at " << in.density;
        }
    }
}
