// The extrapolation of the prescribed integrators to zero step from their
// runs at d, 2d and 4d: its error figure covers the distance to the limit
// of the same equations, in the asymptotic range of the step and outside
// it (a pressure step of the law, a handful of shells), for the mass and
// for the radius counted in whole shells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "constants.h"
#include "csv.h"
#include "harness.h"
#include "sweep/extrapolation.h"

namespace {

using Fields = std::map<std::string, std::string>;

double number(const Fields &row, const std::string &name)
{
    return std::strtod(row.at(name).c_str(), nullptr);
}

Fields sweeprow(const std::string &args)
{
    Outcome r = runargs("sweep --solver both --extrapolate --csv c.csv " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return readcsv(r.file("c.csv")).at(0);
}

// A row of three runs with these masses, and these radii in km; the last
// shell of the run at 4d is `width` cm wide.
sweep::Row threeruns(const double mass[3], const double km[3], double width)
{
    sweep::Row r;
    sweep::Result *runs[] = {&r.result, &r.doubled, &r.quadrupled};
    for (int k = 0; k < 3; ++k) {
        runs[k]->massratio = mass[k];
        runs[k]->radiusratio = km[k] * cmperkm / rsolar;
    }
    r.quadrupled.drx = width;
    return r;
}

} // namespace

// The figure from three masses worked by hand: the two extrapolations
// 2 M(2d) - M(d) and 2 M(4d) - M(2d), and outside the ratio's range 1.5 to
// 2.5 the largest difference of runs or extrapolations.
TEST(Extrapolation, TheFigureOfThreeRuns)
{
    struct Case {
        const char *what;
        double mass[3];
        double ratio;
        bool asymptotic;
        double value, figure;
    };
    const Case cases[] = {
        // 1 - h/10 - h^2/100 at h = 4, 2, 1: extrapolations 1 + h^2/200 at
        // h = 4 and 2, 1.08 and 1.02.
        {"first and second order", {0.44, 0.76, 0.89}, 32.0 / 13.0, true, 1.02, 0.06},
        {"first order alone", {0.9, 0.95, 0.975}, 2.0, true, 1.0, 0.0},
        {"the finer step moves it more", {1.0, 1.1, 1.35}, 0.4, false, 1.6, 0.4},
        {"the finest run barely moves", {0.0, 18.0, 19.0}, 18.0, false, 20.0, 19.0},
        {"the runs swing back", {1.0, 2.0, 1.0}, -1.0, false, 0.0, 3.0},
        {"three equal runs", {1.0, 1.0, 1.0}, NAN, false, 1.0, 0.0},
    };
    const double km[3] = {10.0, 10.0, 10.0};
    for (const Case &c : cases) {
        sweep::Extrapolation e = sweep::extrapolation(threeruns(c.mass, km, 0.0));
        ASSERT_TRUE(e.valid) << c.what;
        if (std::isnan(c.ratio))
            EXPECT_TRUE(std::isnan(e.ratio)) << c.what;
        else
            EXPECT_NEAR(e.ratio, c.ratio, 1e-12) << c.what;
        EXPECT_EQ(e.asymptotic, c.asymptotic) << c.what;
        EXPECT_NEAR(e.mass, c.value, 1e-12) << c.what;
        EXPECT_NEAR(e.masserror, c.figure, 1e-12) << c.what;
    }
}

// Three equal radii are no sign of a known radius: the figure keeps the
// last shell of the run at 4d, and the swing of the radii where they swing.
TEST(Extrapolation, TheRadiusFigureIsAtLeastAShell)
{
    const double mass[3] = {0.9, 0.95, 0.975};
    const double equal[3] = {4.2, 4.2, 4.2}, swinging[3] = {4.2, 4.2, 4.15};
    sweep::Extrapolation e = sweep::extrapolation(threeruns(mass, equal, 5000.0));
    EXPECT_NEAR(e.radius, 4.2, 1e-12);
    EXPECT_NEAR(e.radiuserror, 0.05, 1e-12);
    e = sweep::extrapolation(threeruns(mass, swinging, 5000.0));
    EXPECT_NEAR(e.radius, 4.1, 1e-12);
    EXPECT_NEAR(e.radiuserror, 0.1, 1e-12);
}

// The models where |M(2d) - M(d)| misled, and a smooth one: the figure
// covers the distance of the extrapolated mass (and radius) from the limit
// of the prescribed equations. For a Newtonian law the converged solver
// gives that limit, once its true pi is put to the program's 3.14159: the
// equations dm = 4 pi r^2 rho dr, dP = -G m rho dr / r^2 keep their form
// under r -> r/l, m -> m/l when 4 pi -> 4 pi l^2, so a star of the same
// central density weighs (pi / 3.14159)^(1/2) of the converged mass. Where
// the prescribed equations are not the converged solver's (the program's
// relativistic ones; code 17 at 1e13 g/cm^3, whose relativity parameter is
// so small that its bisection inverse sinh moves the law), the limit is
// taken from the same model at a divisor `finer` and its own two and four
// times, by 2 M(4 finer) - M(2 finer), whose figure must be a tenth of the
// one it checks. Across the pressure step of the Baym-Bethe-Pethick fit the
// prescribed equations have no limit of their own to hold the figure to:
// two densities share the step's pressures, and which one a shell takes is
// where the program's search lands, while the converged solver keeps to one
// rule; those rows must say that their runs are not in the asymptotic range.
TEST(Extrapolation, TheFigureCoversTheTrueError)
{
    struct Case {
        const char *args;
        bool asymptotic;
        int finer; // 0: the converged solver gives the limit; -1: none does
    };
    const Case cases[] = {
        // The pressure step of the Baym-Bethe-Pethick fit inside the star.
        {"--code 4 --from 1e7 --divisor 10", false, -1},
        {"--code 4 --from 1e7 --divisor 6", false, -1},
        // 20, 41 and 82 shells: radii of 4.2, 4.2 and 4.15 km.
        {"--code 17 --from 1e13 --divisor 10", false, 1280},
        {"--code 12 --from 1e16 --divisor 10", true, 160},
        {"--code 0 --from 1e8", true, 0},
    };
    const double programpi = std::sqrt(M_PI / 3.14159);
    for (const Case &c : cases) {
        Fields row = sweeprow(c.args);
        ASSERT_EQ(row.at("ending_4d"), "surface") << c.args;
        EXPECT_EQ(row.at("asymptotic"), c.asymptotic ? "1" : "0") << c.args;
        double mass = number(row, "mass_extrapolated_msun");
        double masserror = number(row, "mass_error_estimate_msun");
        if (c.finer < 0)
            continue;
        if (c.finer == 0) {
            double limit = programpi * number(row, "converged_mass_msun");
            EXPECT_LE(std::fabs(mass - limit), masserror) << c.args;
            continue;
        }
        // The same model at the finer divisor in place of its own.
        std::string model = std::string(c.args).substr(0, std::string(c.args).find(" --divisor"));
        Fields fine = sweeprow(model + " --divisor " + std::to_string(c.finer));
        ASSERT_EQ(fine.at("ending_4d"), "surface") << c.args;
        for (const char *x : {"mass", "radius"}) {
            bool m = x[0] == 'm';
            double two = number(fine, m ? "mass_upper_2d_msun" : "polar_radius_2d_km");
            double four = number(fine, m ? "mass_upper_4d_msun" : "polar_radius_4d_km");
            double limit = 2.0 * four - two;
            double figure = m ? masserror : number(row, "radius_error_estimate_km");
            double value = m ? mass : number(row, "polar_radius_extrapolated_km");
            const char *fineerror = m ? "mass_error_estimate_msun" : "radius_error_estimate_km";
            EXPECT_LT(number(fine, fineerror), 0.1 * figure) << c.args << " " << x;
            EXPECT_LE(std::fabs(value - limit), figure) << c.args << " " << x;
        }
    }
}

// In the asymptotic range the figure is the second-order remainder, far
// below the first-order step error |M(2d) - M(d)|, and the ratio is 2.
TEST(Extrapolation, ASmoothLawConvergesAtOrderOne)
{
    Fields row = sweeprow("--code 0 --from 1e8");
    EXPECT_NEAR(number(row, "convergence_ratio"), 2.0, 0.01);
    double step = std::fabs(number(row, "mass_upper_2d_msun") - number(row, "mass_upper_msun"));
    EXPECT_LT(number(row, "mass_error_estimate_msun"), 1e-3 * step);
    int steps = std::atoi(row.at("steps").c_str());
    EXPECT_NEAR(std::atoi(row.at("steps_4d").c_str()), 4 * steps, 0.01 * steps);
}

// Code 4 at 1e7 g/cm^3 and divisor 12 needs more than 32767 shells at 4d:
// the row has no extrapolation, and says why in the table and the CSV file.
TEST(Extrapolation, ARunAtFourTimesTheDivisorCutShortLeavesNone)
{
    Outcome r = runargs("sweep --code 4 --from 1e7 --divisor 12 --extrapolate --csv c.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    Fields row = readcsv(r.file("c.csv")).at(0);
    EXPECT_EQ(row.at("ending"), "surface");
    EXPECT_EQ(row.at("ending_4d"), "step limit");
    for (const char *empty : {"mass_extrapolated_msun", "mass_error_estimate_msun",
                              "convergence_ratio", "radius_error_estimate_km"})
        EXPECT_EQ(row.at(empty), "") << empty;
    EXPECT_NE(r.out.find("surface, at 4d step limit"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("at two or four times the divisor"), std::string::npos) << r.err;
}
