// A sweep marks each converged star stable where its fundamental radial
// mode has omega0^2 > 0. The squared frequency of a mode passes through 0
// exactly where the mass along the sequence turns, so the marks are checked
// against the turning points of the masses alone: between the white-dwarf
// maximum and the neutron-star minimum the envelope giants are unstable,
// the neutron stars are stable up to the heaviest, and past a transition
// whose energy-density jump is above Seidov's limit the falling branch is
// unstable and the third family stable from its lightest star to its
// heaviest.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "laws/load.h"
#include "thirdfamily.h"
#include "usage.h"

namespace {

using Fields = std::map<std::string, std::string>;

double number(const Fields &row, const std::string &name) { return std::stod(row.at(name)); }

// The mark of a row against the sign of its own fundamental.
void markedbyitsfundamental(const std::vector<Fields> &rows)
{
    for (const Fields &row : rows) {
        ASSERT_NE(row.at("converged_radial_omega2_s2"), "") << row.at("model");
        bool positive = number(row, "converged_radial_omega2_s2") > 0;
        EXPECT_EQ(row.at("converged_stable"), positive ? "1" : "0") << row.at("model");
        EXPECT_EQ(row.at("converged_radial_f0_khz").empty(), !positive) << row.at("model");
    }
}

// Within a tenth of the density of a turning point the sample may lie on
// either side of it.
bool nearturn(double density, const std::vector<double> &turns)
{
    for (double t : turns)
        if (std::fabs(std::log10(density / t)) < std::log10(1.1))
            return true;
    return false;
}

TEST(SweepModes, SlyIsMarkedByTheSignOfEachFundamental)
{
    Outcome r = runargs("sweep --eos sly --from 1e13 --to 3e15 --models 60 --max --csv c.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Fields> rows = readcsv(r.file("c.csv"));
    ASSERT_EQ(rows.size(), 60u);
    markedbyitsfundamental(rows);

    // The neutron stars' lightest and heaviest samples, from the masses.
    std::size_t lightest = 0, heaviest = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        double rho = number(rows[k], "density_g_cm3"), m = number(rows[k], "converged_mass_msun");
        if (rho > 1.5e14 && (lightest == 0 || m < number(rows[lightest], "converged_mass_msun")))
            lightest = k;
        if (m > number(rows[heaviest], "converged_mass_msun"))
            heaviest = k;
    }
    ASSERT_LT(lightest, heaviest);
    ASSERT_LT(heaviest + 1, rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        double rho = number(rows[k], "density_g_cm3");
        std::string expected = rho >= 8e13 && rho <= 1.5e14 ? "0"
                               : k > lightest && k < heaviest ? "1"
                               : k > heaviest                 ? "0"
                                                              : "";
        if (!expected.empty()) {
            EXPECT_EQ(rows[k].at("converged_stable"), expected) << "model " << k;
        }
        EXPECT_EQ(rows[k].at("in_transition_gap"), "0") << "model " << k;
    }
    // An extremum never has a stable branch on both sides, nor a stable
    // branch above a maximum.
    EXPECT_EQ(count(r.out, "the one above stable"), 0) << r.out;
    EXPECT_EQ(count(r.out, "Stable below it, unstable above it: the heaviest stable star"), 1)
        << r.out;
}

TEST(SweepModes, AThirdFamilyIsStableFromItsLightestToItsHeaviestStar)
{
    ThirdFamilyTable t = thirdfamilytable();
    laws::Loaded l = laws::loadlaw(t.file, false);
    ASSERT_TRUE(l.law) << l.error;
    ThirdFamily f = thirdfamily(*l.law, t);
    ASSERT_LT(f.highest + 1, f.mass.size()) << "no third family";
    double lowest = f.density[f.lowest], highest = f.density[f.highest];

    Outcome r = runargs("sweep --eos " + t.file + " --from 3e14 --to 1e16 --models 60 --csv c.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Fields> rows = readcsv(r.file("c.csv"));
    ASSERT_EQ(rows.size(), 60u);
    markedbyitsfundamental(rows);
    int ingap = 0;
    for (const Fields &row : rows) {
        double rho = number(row, "density_g_cm3");
        bool gap = rho > t.lighter && rho < t.denser;
        ingap += gap ? 1 : 0;
        EXPECT_EQ(row.at("in_transition_gap"), gap ? "1" : "0") << rho;
        if (gap || nearturn(rho, {t.lighter, t.denser, lowest, highest}))
            continue;
        bool stable = rho < t.lighter || (rho > lowest && rho < highest);
        EXPECT_EQ(row.at("converged_stable"), stable ? "1" : "0") << rho;
    }
    EXPECT_GT(ingap, 0);
}

// --grid pressure: central pressures even in log10 from the law's at --from
// to its at --to, none of them inside the transition's gap.
TEST(SweepModes, AGridInPressureIsEvenInItsLogarithmAndMissesTheGap)
{
    ThirdFamilyTable t = thirdfamilytable();
    laws::Loaded l = laws::loadlaw(t.file, false);
    ASSERT_TRUE(l.law) << l.error;
    const int models = 40;
    Outcome r = runargs("sweep --eos " + t.file + " --from 3e14 --to 1e16 --models " +
                        std::to_string(models) + " --grid pressure --no-modes --csv c.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Fields> rows = readcsv(r.file("c.csv"));
    ASSERT_EQ(rows.size(), std::size_t(models));
    double lo = std::log10(l.law->pressure(3e14)), hi = std::log10(l.law->pressure(1e16));
    for (int k = 0; k < models; ++k) {
        const Fields &row = rows[static_cast<std::size_t>(k)];
        double p = std::log10(number(row, "converged_central_pressure_dyn_cm2"));
        EXPECT_NEAR(p, lo + (hi - lo) * k / (models - 1), 1e-9) << k;
        double rho = number(row, "density_g_cm3");
        EXPECT_FALSE(rho > t.lighter && rho < t.denser) << rho;
        EXPECT_EQ(row.at("in_transition_gap"), "0") << k;
    }
    Outcome code = runargs("sweep --code 12 --solver converged --from 1e15 --to 1e16 --grid pressure");
    expectusage(code, "tolveri sweep: --grid");
}

// The profile's fundamental: at the centre, where the star is compressed
// uniformly, Delta P / P = -3 Gamma xi with the law's own Gamma = (e + P)/P
// dP/de, here from the profile's first two points; the mode's columns end
// where its points do, before the surface. Without the modes the profile
// has none.
TEST(SweepModes, TheProfileHoldsTheFundamentalsEigenfunction)
{
    for (bool modes : {true, false}) {
        Outcome r = runargs(std::string("sweep --eos sly --from 1e15 --profile prof") +
                            (modes ? "" : " --no-modes"));
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream profile(r.file("prof/model-0000.csv"));
        std::string line;
        std::getline(profile, line);
        std::vector<std::string> head = csvfields(line);
        ASSERT_EQ(head.size(), modes ? 9u : 7u) << line;
        if (!modes)
            continue;
        EXPECT_EQ(head[7], "xi");
        EXPECT_EQ(head[8], "deltap_over_p");
        std::vector<std::vector<std::string>> points;
        while (std::getline(profile, line))
            points.push_back(csvfields(line));
        ASSERT_GT(points.size(), 10u);
        auto at = [&points](std::size_t k, std::size_t field) {
            return std::stod(points[k][field]);
        };
        double p = at(0, 2), e = at(0, 3); // dyn/cm^2 and erg/cm^3
        double gamma = (e + p) / p * (at(1, 2) - at(0, 2)) / (at(1, 3) - at(0, 3));
        EXPECT_NEAR(at(0, 8) / at(0, 7), -3 * gamma, 0.05 * 3 * gamma) << gamma;
        EXPECT_EQ(points.back()[7], "") << "the surface lies beyond the mode's points";
    }
}

} // namespace
