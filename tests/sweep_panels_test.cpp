// What the picture draws beside the curves: for neutron stars the pulsars'
// masses as bands, the X-ray radii as boxes and a third panel of tidal
// deformability with the merger's, for white dwarfs the three measured
// dwarfs and the law's limiting mass, each label stating its confidence
// level; the user's own measurements; unstable models hollow; a radius
// axis over the neutron stars that names the stars it leaves out, or the
// ranges asked for.
#include <gtest/gtest.h>

#include <cmath>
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

// The script from the radius panel's margins to its plot.
std::string radiussetup(const std::string &gp)
{
    std::size_t plot = gp.find("plot datafile index 0 using 4:3");
    std::size_t from = gp.rfind("set lmargin", plot);
    return gp.substr(from, plot - from);
}

// The interval of the x axis a panel's setup gives.
void xrange(const std::string &setup, double &lo, double &hi)
{
    std::size_t at = setup.find("set xrange [");
    ASSERT_NE(at, std::string::npos) << setup;
    lo = std::strtod(setup.c_str() + at + 12, nullptr);
    hi = std::strtod(setup.c_str() + setup.find(':', at) + 1, nullptr);
}

// What the picture says of a measurement named `name`: its label beside
// it, or its line in the legend; empty when it says nothing.
std::string said(const std::string &gp, const std::string &name)
{
    for (const char *quote : {"set label \"", "title '"}) {
        std::size_t at = gp.find(quote + name);
        if (at == std::string::npos)
            continue;
        std::size_t from = at + std::string(quote).size();
        return gp.substr(from, gp.find(quote[std::string(quote).size() - 1], from) - from);
    }
    return "";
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
        EXPECT_EQ(count(gp, "plot datafile index 0"), c.panels) << c.args;
        EXPECT_EQ(has(gp, "set ylabel \"tidal deformability Λ\""), c.panels == 3) << c.args;
        // PSR J0740+6620 2.08 +- 0.07 and PSR J0348+0432 2.01 +- 0.04 solar
        // masses, bands across the panel.
        for (const char *band : {"from graph 0, first 2.01 to graph 1, first 2.15",
                                 "from graph 0, first 1.97 to graph 1, first 2.05"})
            EXPECT_EQ(has(gp, band), c.pulsars) << c.args << ": " << band;
        // The X-ray radii: PSR J0030+0451 12.71 km at 1.34 and 13.02 km at
        // 1.44 solar masses, PSR J0740+6620 12.39 km at 2.072 and 13.7 km at
        // 2.08, PSR J0437-4715 11.36 km at 1.418.
        for (const char *point :
             {"at first 12.71, first 1.34 point", "at first 13.02, first 1.44 point",
              "at first 12.39, first 2.072 point", "at first 13.7, first 2.08 point",
              "at first 11.36, first 1.418 point"})
            EXPECT_EQ(has(gp, point), c.pulsars) << c.args << ": " << point;
        // GW170817's 190 +390/-120 at 1.4 solar masses: from 70 to 580.
        EXPECT_EQ(has(gp, "set arrow from first 1.4, first 70 to first 1.4, first 580 heads"),
                  c.pulsars && c.panels == 3)
            << c.args;
        // Sirius B 1.018 +- 0.011 solar masses at 0.008098 solar radii.
        EXPECT_EQ(has(gp, "first 1.007 to first"), c.dwarfs) << c.args;
        for (const char *dwarf : {"Sirius B", "40 Eridani B", "Procyon B"})
            EXPECT_EQ(said(gp, dwarf) == std::string(dwarf) + ", 68 %", c.dwarfs)
                << c.args << ": " << dwarf << " " << said(gp, dwarf);
    }
}

// Each measurement drawn is named with its confidence level, beside it
// where it has room, else in the legend; in a large figure the labels
// beside the pulsars' bands give their masses too.
TEST(SweepPanels, EveryMeasurementIsNamedWithItsConfidenceLevel)
{
    const struct {
        const char *name, *level;
    } shipped[] = {
        {"PSR J0740+6620", "68 %"},     {"PSR J0348+0432", "68 %"}, {"J0030 Riley+19", "68 %"},
        {"J0030 Miller+19", "68 %"},    {"J0740 Riley+21", "68 %"}, {"J0740 Miller+21", "68 %"},
        {"J0437 Choudhury+24", "68 %"}, {"GW170817", "90 %"},
    };
    for (const char *size : {"", "--panels mass-radius,lambda-mass --size 1400,700 "}) {
        Outcome r = runargs("sweep --eos sly --from 3e14 --to 3e15 --models 20 " +
                            std::string(size) + "--plot p.svg");
        std::string gp = r.file("p.svg.gp");
        for (const auto &m : shipped) {
            std::string text = said(gp, m.name);
            EXPECT_TRUE(endswith(text, std::string(", ") + m.level))
                << size << m.name << ": '" << text << "'";
        }
        if (*size != '\0') {
            EXPECT_EQ(said(gp, "PSR J0740+6620"), "PSR J0740+6620 2.08 ± 0.07 M☉, 68 %") << gp;
        }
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
}

// A radius axis in the logarithm where the models span more than a decade,
// linear over a neutron-star branch, and the ranges asked for.
TEST(SweepPanels, AxesThatShowTheStars)
{
    struct Case {
        const char *args;
        bool logradius;
        double lo, hi, least; // the radius axis within lo to hi, up to least at least; or 0
    };
    const Case cases[] = {
        // The neutron stars of 6 to 9 km beside the X-ray radii up to
        // 13.7 + 2.6 km, with or without the lighter stars before them.
        {"sweep --code 12 --from 1e15 --to 3e16 --models 15 --solver converged", false, 4, 18,
         16.3},
        {"sweep --code 12 --from 1e14 --to 3e16 --models 15 --solver converged", false, 4, 18,
         16.3},
        {"sweep --code 12 --from 1e14 --to 3e16 --models 15 --radius-range 8:16", false, 8, 16, 16},
        {"sweep --code 12 --from 1e15 --to 3e16 --models 5 --radius-range 10:1000", true, 10, 1000,
         1000},
        {"sweep --code 0 --from 1e5 --to 1e12 --models 8 --solver converged", true, 0, 0, 0},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(std::string(c.args) + " --plot p.svg");
        std::string setup = radiussetup(r.file("p.svg.gp"));
        EXPECT_EQ(has(setup, "set logscale x"), c.logradius) << c.args << "\n" << setup;
        if (c.hi > 0) {
            double lo, hi;
            xrange(setup, lo, hi);
            EXPECT_GE(lo, c.lo) << c.args;
            EXPECT_LE(hi, c.hi) << c.args;
            EXPECT_GE(hi, c.least) << c.args;
        }
    }
    for (const char *mass : {"--solver converged --panels lambda-mass", "--panels mass-radius"}) {
        Outcome r = runargs(neutron + "--mass-range 0.5:2.5 --plot p.svg " + mass);
        EXPECT_TRUE(
            has(r.file("p.svg.gp"),
                std::string(has(mass, "lambda") ? "set xrange" : "set yrange") + " [0.5:2.5]\n"))
            << mass;
    }
}

// SLy from 1e14 g/cm^3: its first stars are envelope giants of thousands
// of km, then come light stars of tens and hundreds; the radius axis is
// linear over the neutron stars, about 8 to 16 km, and a line under the
// picture counts the stars it leaves out, the giants apart.
TEST(SweepPanels, TheNeutronStarWindowNamesTheStarsItLeavesOut)
{
    Outcome r =
        runargs("sweep --eos sly --from 1e14 --to 3e15 --models 40 --csv c.csv --plot p.svg");
    std::string gp = r.file("p.svg.gp"), setup = radiussetup(gp);
    EXPECT_FALSE(has(setup, "set logscale x")) << setup;
    double lo, hi;
    xrange(setup, lo, hi);
    EXPECT_GE(lo, 7);
    EXPECT_LE(lo, 9);
    EXPECT_GE(hi, 16.3);
    EXPECT_LE(hi, 20);
    // The giants: central density 1e4 times the mean and more.
    int giants = 0, others = 0;
    for (const auto &row : readcsv(r.file("c.csv"))) {
        double rho = std::stod(row.at("density_g_cm3")),
               m = std::stod(row.at("converged_mass_msun"));
        double km = std::stod(row.at("converged_radius_km"));
        double mean = m * 1.98847e33 / (4.0 / 3.0 * M_PI * std::pow(km * 1e5, 3));
        if (km < lo || km > hi)
            ++(rho / mean > 1e4 ? giants : others);
        // The neutron stars above a solar mass are all shown.
        if (m > 1 && rho > 5e14) {
            EXPECT_TRUE(km >= lo && km <= hi) << km;
        }
    }
    ASSERT_GT(giants, 0);
    ASSERT_GT(others, 0);
    std::size_t at = gp.find("set label '" + std::to_string(giants) + " envelope giants of ");
    ASSERT_NE(at, std::string::npos) << gp;
    std::string footnote = gp.substr(at + 11, gp.find('\'', at + 11) - at - 11);
    EXPECT_TRUE(has(footnote, " km and " + std::to_string(others) + " stars of ")) << footnote;
    EXPECT_TRUE(endswith(footnote, " km not shown; --radius-range to show them")) << footnote;
    EXPECT_TRUE(has(gp.substr(at), "' at screen 0.5, screen ")) << "under the picture";
    // Asked for the whole range, it names none.
    Outcome all = runargs("sweep --eos sly --from 1e14 --to 3e15 --models 40 --radius-range 5:5000 "
                          "--plot p.svg");
    EXPECT_FALSE(has(all.file("p.svg.gp"), "not shown")) << all.file("p.svg.gp");
}

// The envelope giants' maximum is drawn as such, apart from the list of
// maxima, which holds the neutron stars' one with its mass.
TEST(SweepPanels, TheEnvelopeGiantsMaximumIsDrawnAsSuch)
{
    Outcome r = runargs("sweep --eos sly --from 1e14 --to 3e15 --models 40 --max --plot p.svg");
    std::string gp = r.file("p.svg.gp");
    std::size_t at = r.out.find("Converged maximum: ");
    ASSERT_NE(at, std::string::npos) << r.out;
    char heaviest[32];
    std::snprintf(heaviest, sizeof heaviest, "%.4f", std::strtod(r.out.c_str() + at + 19, nullptr));
    EXPECT_NE(r.out.find("An envelope giant"), std::string::npos) << r.out;
    // In the mass-density panel, where both are seen.
    std::string first = gp.substr(0, gp.find("using 4:3"));
    EXPECT_EQ(count(first, "title 'maximum " + std::string(heaviest) + " M☉'"), 1) << first;
    EXPECT_EQ(count(first, "with points pt 12 ps 1.8 lw 1.5 lc rgb '#909090' title 'envelope "
                           "giants'' maximum'"),
              1)
        << first;
    EXPECT_EQ(count(gp, "title 'maximum 0."), 0) << gp;
}

// A file of the user's own in the format of the shipped one is drawn with
// its labels; a line that is wrong is refused before any model runs.
TEST(SweepPanels, TheUsersOwnMeasurements)
{
    std::string dir =
        dirwith("mine.txt", "# my measurements\n"
                            "neutron | ellipse-km | My star | 1.6 0.1 12.5 0.7 | 95 % | "
                            "my own fit\n"
                            "neutron | lambda-max | My bound | 1.4 500 | 90 % | mine\n");
    for (const char *shipped : {"", "--no-observations "}) {
        Outcome r = runargs("sweep --eos sly --from 3e14 --to 3e15 --models 12 --observations "
                            "mine.txt " +
                                std::string(shipped) + "--plot p.svg",
                            dir);
        std::string gp = r.file("p.svg.gp");
        // An ellipse about 12.5 km and 1.6 solar masses, its rightmost point
        // first.
        EXPECT_TRUE(has(gp, "set object polygon from first 13.2, first 1.6 to ")) << gp;
        EXPECT_EQ(said(gp, "My star"), "My star, 95 %") << gp;
        EXPECT_TRUE(endswith(said(gp, "My bound"), ", 90 %")) << gp;
        EXPECT_TRUE(has(gp, "#   My star: my own fit (95 %)\n")) << gp;
        EXPECT_EQ(has(gp, "PSR J0740+6620"), *shipped == '\0') << shipped;
    }
    const struct {
        const char *file, *text, *says;
    } bad[] = {
        {"mine.txt", "neutron | ellipse-km | Bad | 1.6 0.1 12.5 | 95 % | me\n",
         "tolveri sweep: --observations mine.txt:1:30: expected 4 numbers: M dM R dR\n"},
        {"mine.txt", "\n# nothing\n",
         "tolveri sweep: --observations mine.txt holds no measurement\n"},
        {"", "",
         "tolveri sweep: --observations mine.txt: cannot be read: No such file or directory\n"},
    };
    for (const auto &b : bad) {
        std::string d = *b.file ? dirwith(b.file, b.text) : freshdir();
        Outcome r = runargs("sweep --eos sly --from 3e14 --to 3e15 --models 12 --observations "
                            "mine.txt --csv c.csv --plot p.svg",
                            d);
        EXPECT_EQ(r.status, 2) << b.text;
        EXPECT_EQ(r.err, b.says);
        EXPECT_EQ(r.out, "") << "no model ran";
        EXPECT_FALSE(r.has("c.csv"));
        EXPECT_FALSE(r.has("p.svg.gp"));
    }
}

// The white-dwarf curve approaches its law's limiting mass, drawn dashed
// and labelled: Chandrasekhar's 4 pi omega3 (K / (pi G))^(3/2) of the
// pressure K rho^(4/3) the electron gas tends to, omega3 = 2.01824.
TEST(SweepPanels, TheWhiteDwarfsLimitingMass)
{
    const double omega3 = 2.01824;
    auto limit = [omega3](double k, double g, double msun) {
        return 4 * M_PI * omega3 * std::pow(k / (M_PI * g), 1.5) / msun;
    };
    // Code 0: 2 pi 1.9107636e22 (rho^(1/3) / 125.24955)^4 far above x = 1,
    // in the program's rounded pi and its constants.
    double code0 = limit(2 * 3.14159 * 1.9107636e22 / std::pow(125.24955, 4), 6.67e-8, 1.9892e33);
    // The electron gas of mu_e = 2 in today's constants: K = (3 pi^2)^(1/3)
    // hbar c / (4 (mu_e m_u)^(4/3)).
    const double h = 6.62607015e-27, c = 2.99792458e10, g = 6.67430e-8, mu = 1.66053906660e-24;
    double k = std::cbrt(3 * M_PI * M_PI) * h / (2 * M_PI) * c / (4 * std::pow(2 * mu, 4.0 / 3.0));
    double electron = limit(k, g, 1.3271244e26 / g);
    EXPECT_NEAR(electron, 1.45630, 1e-5);
    const struct {
        const char *args;
        double mass; // 0: no line
    } cases[] = {
        {"--code 0 --from 1e5 --to 1e12 --models 8", code0},
        {"--code 0 --from 1e5 --to 1e12 --models 8 --solver converged", code0},
        {"--eos electron:mu_e=2 --from 1e5 --to 1e10 --models 8", electron},
        // Neutronization softens the law: no limit of the electron gas.
        {"--code 4 --from 1e5 --to 1e12 --models 8", 0},
        {"--code 12 --from 1e15 --to 3e16 --models 5", 0},
    };
    for (const auto &cs : cases) {
        Outcome r = runargs(std::string("sweep ") + cs.args + " --plot p.svg");
        std::string gp = r.file("p.svg.gp");
        std::size_t at = gp.find("set arrow from graph 0, first ");
        EXPECT_EQ(at != std::string::npos, cs.mass > 0) << cs.args << gp;
        if (cs.mass == 0 || at == std::string::npos)
            continue;
        EXPECT_NEAR(std::strtod(gp.c_str() + at + 30, nullptr), cs.mass, 1e-5 * cs.mass) << cs.args;
        EXPECT_TRUE(has(gp.substr(at, gp.find('\n', at) - at), "nohead dashtype 2")) << cs.args;
        char label[64];
        std::snprintf(label, sizeof label, "limiting mass of the law, %.4f M☉", cs.mass);
        EXPECT_EQ(said(gp, "limiting mass"), label) << cs.args;
    }
}
