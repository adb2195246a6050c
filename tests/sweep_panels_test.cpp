// What the picture draws beside the curves: for neutron stars the pulsars'
// masses as bands, the X-ray radii as boxes and a third panel of tidal
// deformability with the merger's bound; for white dwarfs the three
// measured dwarfs; unstable models hollow; a radius axis that shows the
// stars, or the ranges asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "csv.h"
#include "harness.h"

namespace {

bool gnuplotthere() { return std::system("command -v gnuplot > /dev/null 2>&1") == 0; }

bool has(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The radius panel's setup: from the first panel's plot to its own.
std::string radiussetup(const std::string &gp)
{
    std::size_t from = gp.find("xlabel 'central density");
    std::size_t to = gp.find("set xlabel \"", from);
    return gp.substr(from, to - from);
}

const std::string neutron = "sweep --code 12 --from 1e15 --to 3e16 --models 15 ";

} // namespace

TEST(SweepPanels, TheMeasurementsOfEachKindOfStar)
{
    struct Case {
        const char *args;
        int panels;
        bool pulsars, dwarfs;
    };
    const Case cases[] = {
        {"--solver converged", 3, true, false},
        {"--solver converged --no-observations", 3, false, false},
        {"", 2, true, false}, // no deformability without the converged solver
        {"--set dwarf", 2, false, true},
        {"--set dwarf --solver both --no-observations", 2, false, false},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(neutron + c.args + " --plot p.svg");
        std::string gp = r.file("p.svg.gp");
        EXPECT_EQ(has(gp, "layout 1," + std::to_string(c.panels)), true) << c.args;
        EXPECT_EQ(has(gp, "set ylabel 'tidal deformability Λ'"), c.panels == 3) << c.args;
        // PSR J0740+6620 2.08 +- 0.07 and PSR J0348+0432 2.01 +- 0.04 solar
        // masses, bands across the panel.
        for (const char *band : {"from graph 0, first 2.01 to graph 1, first 2.15",
                                 "from graph 0, first 1.97 to graph 1, first 2.05",
                                 "\"PSR J0740+6620: 2.08 ± 0.07 M☉\"",
                                 "\"PSR J0348+0432: 2.01 ± 0.04 M☉\""})
            EXPECT_EQ(has(gp, band), c.pulsars) << c.args << ": " << band;
        // PSR J0030+0451: 12.71 km at 1.34 and 13.02 km at 1.44 solar masses.
        EXPECT_EQ(has(gp, "at first 12.71, first 1.34 point"), c.pulsars) << c.args;
        EXPECT_EQ(has(gp, "at first 13.02, first 1.44 point"), c.pulsars) << c.args;
        EXPECT_EQ(has(gp, "\"GW170817: Λ(1.4 M☉) ≤ 800\""), c.pulsars && c.panels == 3) << c.args;
        EXPECT_EQ(has(gp, "from first 1.4, first 800 to first 1.4, first 200 head"),
                  c.pulsars && c.panels == 3)
            << c.args;
        // Sirius B 1.018 +- 0.011 solar masses at 0.008098 solar radii.
        EXPECT_EQ(has(gp, "first 1.007 to first"), c.dwarfs) << c.args;
        for (const char *dwarf : {"\"Sirius B\"", "\"40 Eridani B\"", "\"Procyon B\""})
            EXPECT_EQ(has(gp, dwarf), c.dwarfs) << c.args << ": " << dwarf;
    }
}

// The converged models by stability, the unstable ones a block of their own
// drawn hollow; every converged model a line with its deformability.
TEST(SweepPanels, UnstableModelsHollow)
{
    Outcome r = runargs(neutron + "--solver converged --csv c.csv --plot p.svg");
    std::string data = r.file("p.svg.dat"), gp = r.file("p.svg.gp");
    std::size_t block = data.find("# converged, unstable\n");
    ASSERT_NE(block, std::string::npos) << data;
    std::string unstable = data.substr(block, data.find("\n\n", block) + 1 - block);
    int hollow = 0;
    for (const auto &row : readcsv(r.file("c.csv"))) {
        std::string line = row.at("model") + " " + row.at("density_g_cm3") + " " +
                           row.at("converged_mass_msun") + " " + row.at("converged_radius_km") +
                           " " + row.at("converged_lambda") + "\n";
        EXPECT_TRUE(has(data, "\n" + line)) << line;
        EXPECT_EQ(has(unstable, "\n" + line), row.at("converged_stable") == "0") << line;
        hollow += row.at("converged_stable") == "0" ? 1 : 0;
    }
    EXPECT_GT(hollow, 0);
    EXPECT_TRUE(has(gp, "with points pt 6 ")) << gp;
    if (!gnuplotthere())
        GTEST_SKIP() << "gnuplot (Debian's gnuplot-nox) is not installed";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Outcome png = runargs(neutron + "--solver converged --plot p.png");
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.file("p.png").substr(0, 4), "\x89PNG");
}

// A radius axis in the logarithm where the models span more than a decade,
// and the ranges asked for.
TEST(SweepPanels, AxesThatShowTheStars)
{
    struct Case {
        const char *args;
        bool logradius;
        const char *range; // a line of the script, or ""
    };
    const Case cases[] = {
        // Stars of 6 to 9 km beside the X-ray radii up to 13.02 + 1.24 km.
        {"sweep --code 12 --from 1e15 --to 3e16 --models 15 --solver converged", false,
         "set xrange [0:15.686]\n"},
        // From 1e14 g/cm^3 the lightest stars are thousands of km across.
        {"sweep --code 12 --from 1e14 --to 3e16 --models 15 --solver converged", true, ""},
        {"sweep --code 12 --from 1e14 --to 3e16 --models 15 --radius-range 8:16", false,
         "set xrange [8:16]\n"},
        {"sweep --code 12 --from 1e15 --to 3e16 --models 5 --radius-range 10:1000", true,
         "set xrange [10:1000]\n"},
        {"sweep --code 0 --from 1e5 --to 1e12 --models 8 --solver converged", true, ""},
        {"sweep --code 12 --from 1e15 --to 3e16 --models 5 --solver converged --mass-range 0.5:2.5",
         false, "set xrange [0.5:2.5]\n"},
        {"sweep --code 12 --from 1e15 --to 3e16 --models 5 --mass-range 0.5:2.5", false,
         "set yrange [0.5:2.5]\n"},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(std::string(c.args) + " --plot p.svg");
        std::string gp = r.file("p.svg.gp");
        EXPECT_EQ(has(radiussetup(gp), "unset logscale x"), !c.logradius) << c.args << "\n" << gp;
        EXPECT_TRUE(has(gp, c.range)) << c.args << "\n" << gp;
    }
}
