// How a sweep's model ends before its surface: a central pressure at or
// below the cut-off of 1 dyn/cm^2 takes no shell at all, whatever the
// gravity, and is told apart from a relativistic limit reached on the very
// first shell, in the table, the CSV file, the picture and the maximum.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "sweep/model.h"
#include "sweepplan.h"

namespace {

struct Case {
    const char *what;
    int code;
    double density;  // g/cm^3
    int divisor;
    double pressure; // the law at the central density, dyn/cm^2
    sweep::Ending ending;
};

// Harrison-Wheeler's lowest line: log10 P = 1.818182 log10 rho + 12.27273,
// at or below 0 for rho up to 10^-6.75. The neutron gas of code 13:
// 5.4e9 rho^(5/3), 0.54 at 1e-6. At 1e20 g/cm^3 and divisor 1 the central
// sphere, of radius r = 0.05 km, lies inside its own Schwarzschild radius:
// 2G/c^2 x 4/3 pi r^3 rho = 1.7 r, while the law's top line gives 10^42.25.
const Case cases[] = {
    {"Newtonian, below the cut-off", 9, 1e-7, 5, 0.351119, sweep::Ending::noshell},
    {"relativistic, below the cut-off", 10, 1e-7, 5, 0.351119, sweep::Ending::noshell},
    {"neutron gas, below the cut-off", 13, 1e-6, 5, 0.54, sweep::Ending::noshell},
    {"Newtonian, above the cut-off", 9, 1e-6, 5, 23.1085, sweep::Ending::steplimit},
    {"no room for a first shell", 10, 1e20, 1, 1.778e42, sweep::Ending::relativisticlimit},
};

// The model of code `code` at `density` with the divisor `divisor`.
sweep::Plan plan(int code, double density, int divisor)
{
    std::ostringstream args;
    args << "--code " << code << " --divisor " << divisor << " --from " << density;
    return sweepplan(args.str());
}

} // namespace

TEST(SweepEndings, TheCentralPressureTellsAModelWithoutAShell)
{
    for (const Case &c : cases) {
        sweep::Plan o = plan(c.code, c.density, c.divisor);
        laws::Condition model = sweep::codemodel(o, c.density);
        double p = sweep::centralpressure(model, o.settings);
        // The bisection cube root holds its cube to 1e-8, 1 % of 1e-6: the
        // fifth power of it is good to 2 %.
        EXPECT_NEAR(p, c.pressure, 0.02 * c.pressure) << c.what;
        testing::internal::CaptureStdout();
        sweep::Result r = sweep::runmodel(model, o.settings);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(sweep::ending(r, p, o.settings.steps), c.ending) << c.what;
        // Neither the model without a shell nor the one stopped at once
        // integrated a shell; only the pressure tells them apart.
        EXPECT_EQ(r.steps == 0, c.ending != sweep::Ending::steplimit) << c.what;
    }
}

// Two models below the cut-off and one above it that runs to the step
// limit: none reached its surface, so there is no maximum.
TEST(SweepEndings, ModelsWithoutAShellAreNamedInEveryOutput)
{
    Outcome r = runargs("sweep --code 9 --from 1e-8 --to 1e-6 --models 3 --max --csv c.csv "
                        "--plot p.svg");
    std::istringstream table(r.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 6u) << r.out;
    for (int k : {0, 1}) {
        EXPECT_TRUE(endswith(lines[2 + k], "      0  no shell")) << lines[2 + k];
        EXPECT_EQ(count(lines[2 + k], " no shell"), 7) << lines[2 + k];
    }
    EXPECT_TRUE(endswith(lines[4], "  step limit")) << lines[4];
    EXPECT_EQ(lines[5], "No maximum: no model of the sweep reached its surface.");

    std::istringstream csv(r.file("c.csv"));
    std::string line;
    std::getline(csv, line);
    std::vector<std::string> head = csvfields(line);
    auto column = [&head](const char *name) {
        return static_cast<std::size_t>(std::find(head.begin(), head.end(), name) - head.begin());
    };
    std::vector<std::string> endings;
    while (std::getline(csv, line)) {
        std::vector<std::string> f = csvfields(line);
        ASSERT_EQ(f.size(), head.size()) << line;
        endings.push_back(f.at(column("ending")));
        // A model without a shell has no mass or radius, only its centre.
        bool noshell = endings.back() == "no shell";
        EXPECT_EQ(f.at(column("mass_upper_msun")).empty(), noshell) << line;
        EXPECT_EQ(f.at(column("polar_radius_km")).empty(), noshell) << line;
    }
    EXPECT_EQ(endings, (std::vector<std::string>{"no shell", "no shell", "step limit"}));

    std::string gp = r.file("p.svg.gp"), data = r.file("p.svg.dat");
    EXPECT_EQ(count(data, "# no shell, central pressure at most 1 dyn/cm^2\n"), 1) << data;
    EXPECT_NE(gp.find("title 'no shell, central pressure at most 1 dyn/cm²: models 0–1'"),
              std::string::npos)
        << gp;
    EXPECT_EQ(count(gp, "relativistic limit"), 0) << gp;
}
