// The converged models' observables in the table and the CSV file, their
// stability along the sweep by the turning-point rule, and the profiles of
// --profile, each the star the table shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"

namespace {

double number(const std::map<std::string, std::string> &row, const std::string &name)
{
    return std::strtod(row.at(name).c_str(), nullptr);
}

const char *const observables[] = {
    "converged_compactness",
    "converged_k2",
    "converged_lambda",
    "converged_moment_g_cm2",
    "converged_central_pressure_dyn_cm2",
    "converged_central_energy_density_erg_cm3",
    "converged_central_sound_speed",
    "converged_causal",
    "converged_stable",
};

} // namespace

// Every observable for every converged model, the binding energy under TOV
// only; the table shows k2, Lambda and I; a prescribed sweep has none.
TEST(SweepObservables, ColumnsOfEachSolver)
{
    struct Case {
        const char *args;
        bool observables, binding;
    };
    const Case cases[] = {
        {"--code 12 --from 1e15 --solver converged", true, true},
        {"--code 0 --from 1e8 --solver both", true, false},
        {"--code 12 --from 1e15", false, false},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(std::string("sweep --csv c.csv ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        std::string head = r.file("c.csv").substr(0, r.file("c.csv").find('\n'));
        for (const char *name : observables)
            EXPECT_EQ(head.find(name) != std::string::npos, c.observables) << c.args << " " << name;
        EXPECT_EQ(head.find("converged_binding_energy_erg") != std::string::npos, c.binding)
            << c.args;
        for (const char *title : {"k2 conv", "Lambda conv", "I conv"})
            EXPECT_EQ(r.out.find(title) != std::string::npos, c.observables) << c.args << title;
    }
}

// TOV stars of code 12 from 1e15 to 3e16 g/cm^3 rise to one maximum of the
// mass and fall beyond it: stable up to the heaviest, unstable after. One
// model, and a share of a sweep, cannot tell.
// By the turning-point rule (--no-modes) the heaviest sample is the last
// stable star; by the modes each star is marked as the sign of its
// fundamental's omega^2, which turns at the maximum: positive below the
// heaviest sample, negative above it, and the heaviest either, as the
// maximum lies on one side of it or the other.
TEST(SweepObservables, StableUpToTheHeaviestStar)
{
    for (bool modes : {false, true}) {
        Outcome r = runargs(std::string("sweep --code 12 --from 1e15 --to 3e16 --models 15 "
                                        "--solver converged --csv c.csv") +
                            (modes ? "" : " --no-modes"));
        ASSERT_EQ(r.status, 0) << r.err;
        auto rows = readcsv(r.file("c.csv"));
        std::size_t heaviest = 0;
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (number(rows[k], "converged_mass_msun") >
                number(rows[heaviest], "converged_mass_msun"))
                heaviest = k;
        ASSERT_GT(heaviest, 0u);
        ASSERT_LT(heaviest, rows.size() - 1);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            std::string stable = rows[k].at("converged_stable");
            if (!modes || k != heaviest) {
                EXPECT_EQ(stable, k <= heaviest ? "1" : "0") << "model " << k;
            }
            if (modes) {
                EXPECT_EQ(stable, number(rows[k], "converged_radial_omega2_s2") > 0 ? "1" : "0")
                    << "model " << k;
            }
        }
    }

    // One model, or a share: the turning points need the whole curve, the
    // modes only the star.
    for (const char *args : {"--from 1e15", "--from 1e15 --to 3e16 --models 15 --part 1/2"}) {
        std::string sweep = std::string("sweep --code 12 --solver converged --csv c.csv ") + args;
        Outcome one = runargs(sweep + " --no-modes");
        ASSERT_EQ(one.status, 0) << one.err;
        for (const auto &row : readcsv(one.file("c.csv")))
            EXPECT_EQ(row.at("converged_stable"), "") << args;
        Outcome moded = runargs(sweep);
        ASSERT_EQ(moded.status, 0) << moded.err;
        for (const auto &row : readcsv(moded.file("c.csv")))
            EXPECT_EQ(row.at("converged_stable"),
                      number(row, "converged_radial_omega2_s2") > 0 ? "1" : "0")
                << args;
    }
}

// One file a model, named by its number in the whole sweep, whose last step
// is the star of the table: its mass and radius at the surface.
TEST(SweepObservables, ProfileEndsAtTheTablesStar)
{
    Outcome r = runargs("sweep --code 12 --from 1e15 --to 1e16 --models 4 --part 2/2 "
                        "--solver converged --csv c.csv --profile prof");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.has("prof/model-0000.csv"));
    EXPECT_FALSE(r.has("prof/model-0002.csv"));
    for (const auto &row : readcsv(r.file("c.csv"))) {
        std::string name = "prof/model-000" + row.at("model") + ".csv";
        ASSERT_TRUE(r.has(name)) << name;
        std::istringstream profile(r.file(name));
        std::string line, last;
        std::getline(profile, line);
        EXPECT_EQ(line, "radius_km,mass_msun,pressure_dyn_cm2,energy_density_erg_cm3,"
                        "density_g_cm3,nu,omegabar_over_omega,xi,deltap_over_p");
        int steps = 0;
        while (std::getline(profile, line)) {
            last = line;
            ++steps;
        }
        ASSERT_GT(steps, 10) << name << ": a step of the solver a line";
        std::vector<std::string> f = csvfields(last);
        ASSERT_EQ(f.size(), 9u) << last;
        double radius = number(row, "converged_radius_km"), mass = number(row, "converged_mass_msun");
        EXPECT_NEAR(std::strtod(f[0].c_str(), nullptr), radius, 1e-10 * radius) << name;
        EXPECT_NEAR(std::strtod(f[1].c_str(), nullptr), mass, 1e-10 * mass) << name;
    }
}

// A profile directory that cannot be made stops the sweep before its first
// model, with one line naming it.
TEST(SweepObservables, ProfileDirectoryThatCannotBeMade)
{
    std::string dir = dirwith("prof", "a file, not a directory\n");
    Outcome r = runargs("sweep --code 12 --from 1e15 --solver converged --csv c.csv --profile prof",
                        dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find("prof"), std::string::npos) << r.err;
    EXPECT_FALSE(r.has("c.csv"));
}
