// Every table is checked as a law of cold matter before it is solved. SLy,
// written in the units of today's tables (nb in fm^-3, e and p in
// MeV/fm^3), is read; the same numbers under a wrong unit, or without the
// rest-mass energy, are refused at the row that shows it, with the likely
// mistake, or, where the rows cannot tell, warned of. Rows the
// interpolation cannot carry are refused before it sees them; coarse rows
// and kinks are named for the caller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "harness.h"
#include "lawtables.h"
#include "laws/words.h"
#include "laws/load.h"
#include "laws/piecewise.h"
#include "laws/polytrope.h"
#include "laws/presets.h"
#include "usage.h"

namespace {

const double light2 = 2.99792458e10 * 2.99792458e10;
const double mevfm3 = 1.602176634e-6 / 1e-39;                // erg/cm^3 in an MeV/fm^3
const double neutron = 939.56542 * 1.602176634e-6 / light2; // g

laws::Piecewise sly() { return laws::piecewise(laws::presets().laws.front().core); }

// SLy from 1e5 to 2e15 g/cm^3, 20 rows a decade.
std::vector<Sample> slyrows() { return samples(sly(), 1e5, 2e15, 20); }

std::string nb(const Sample &s) { return exact(s.rho / neutron * 1e-39) + " "; }
std::string mev(double v) { return exact(v / mevfm3); }

// The energy density in MeV/fm^3, with its rest mass or without.
std::string total(const Sample &s) { return mev(s.e * light2); }
std::string internal(const Sample &s) { return mev((s.e - s.rho) * light2); }

struct Case {
    const char *head;
    bool restmass;     // e is the total energy density
    const char *error; // how the error at the first row starts, after "file:3:COLUMN: "
    const char *hint;  // the likely mistake it names
    const char *warns; // without an error, the start of the one warning after "file:LINE: "
};

const char *const restmass = "is e the total energy density, rest mass included, and are the units right?";
const char *const units = "are the units of p and e right?";

const Case cases[] = {
    {"nb[1/fm3] e[MeV/fm3] p[MeV/fm3]", true, "", "", ""},
    {"nb[1/fm3] e[erg/cm3] p[MeV/fm3]", true,
     "the energy density 6.24157e-29 g/cm^3 is below the rest-mass density 100000 g/cm^3", restmass, ""},
    {"nb[1/fm3] e[g/cm3] p[MeV/fm3]", true,
     "the energy density 5.60964", restmass, ""},
    {"nb[1/fm3] e[MeV/fm3] p[MeV/fm3]", false,
     "the energy density 0.97102", restmass, ""},
    {"e[erg/cm3] p[MeV/fm3]", true, "the pressure 5.09883e+20 dyn/cm^2 is above the energy density", units, ""},
    {"e[g/cm3] p[MeV/fm3]", true, "the pressure 5.09883e+20 dyn/cm^2 is above the energy density", units, ""},
    {"e[MeV/fm3] p[dyn/cm2]", true, "", "", "the highest pressure is "},
    {"e[MeV/fm3] p[MeV/fm3]", false, "", "",
     "at the lowest row the pressure is 0.58425 of the energy density: is e the total energy density, "
     "rest mass included?"},
};

std::string written(const Case &c)
{
    bool density = std::string(c.head).rfind("nb", 0) == 0;
    return tablefile("k.txt", c.head, slyrows(), [&](const Sample &s) {
        return (density ? nb(s) : "") + (c.restmass ? total(s) : internal(s)) + " " + mev(s.p) + "\n";
    });
}

} // namespace

// The first row holds 1e5 g/cm^3, 5.6096e-8 MeV/fm^3 of energy density
// and 5.0988e20 dyn/cm^2 of pressure (the crust fit's 6.80110e-9 c^2
// rho^1.58425): its energy density in MeV/fm^3 taken for erg/cm^3 is that
// number over c^2 in g/cm^3, taken for g/cm^3 the number itself, and
// without the rest mass 9.7e-6 of 1e5 g/cm^3 (P / (0.58425 c^2)); all
// below the rest-mass density. Without densities the first two leave the
// pressure above the energy density. A pressure in MeV/fm^3 taken for
// dyn/cm^2, and an energy density without its rest mass and without
// densities to hold it against, may be meant: they are warned of.
TEST(LawsChecks, WrongUnitsAndAMissingRestMassAreToldAtTheirRow)
{
    for (const Case &c : cases) {
        std::string file = written(c);
        laws::Loaded l = laws::loadlaw(file, false);
        if (*c.error) {
            EXPECT_FALSE(l.law) << c.head;
            EXPECT_EQ(l.error.rfind(file + ":3:", 0), 0u) << l.error;
            std::size_t at = l.error.find(": ", file.size());
            EXPECT_EQ(l.error.find(c.error), at + 2) << l.error;
            EXPECT_NE(l.error.find(c.hint), std::string::npos) << l.error;
            continue;
        }
        ASSERT_TRUE(l.law) << c.head << ": " << l.error;
        if (*c.warns) {
            std::string warning;
            for (const std::string &w : l.warnings)
                if (w.find(std::string(": ") + c.warns) != std::string::npos)
                    warning = w;
            EXPECT_NE(warning, "") << c.head;
            if (std::string(c.warns) == "the highest pressure is ") {
                // SLy's P/epsilon at 2e15 g/cm^3, taken 1.602e33 times too small.
                Sample top = slyrows().back();
                EXPECT_NE(warning.find(c.warns + laws::shown(top.p / (top.e * light2) / mevfm3) +
                                       " of the energy density, too little to hold up any star: is "
                                       "the unit of p right?"),
                          std::string::npos)
                    << warning;
            }
        } else {
            EXPECT_TRUE(l.warnings.empty()) << l.warnings.front();
        }
    }
}

// A pressure in MeV/fm^3 taken for dyn/cm^2 beside the densities: e/rho
// rises by 1e-3 where the first law asks 1.6e33 times less of such
// pressures.
TEST(LawsChecks, APressureInTheWrongUnitBreaksTheFirstLaw)
{
    std::string file = tablefile("k.txt", "nb[1/fm3] e[MeV/fm3] p[dyn/cm2]", slyrows(), [](const Sample &s) {
        return nb(s) + total(s) + " " + mev(s.p) + "\n";
    });
    laws::Loaded l = laws::loadlaw(file, false);
    EXPECT_FALSE(l.law);
    EXPECT_EQ(l.error.rfind(file + ":", 0), 0u) << l.error;
    EXPECT_NE(l.error.find(": e/rho rises by 0.001"), std::string::npos) << l.error;
    EXPECT_NE(l.error.find(" from the first row to this one, 1.602"), std::string::npos) << l.error;
    EXPECT_NE(l.error.find("e+33 times what the pressures give by the first law"), std::string::npos) << l.error;
}

// On the command line: one line naming the row, status 2.
TEST(LawsChecks, TheCommandLineSaysItInOneLine)
{
    std::string file = written(cases[1]);
    Outcome r = runargs("sweep --eos k.txt --from 1e15 --csv s.csv", file.substr(0, file.rfind('/')));
    expectusage(r, "tolveri sweep: --eos k.txt:3:");
    EXPECT_NE(r.err.find(restmass), std::string::npos) << r.err;
    EXPECT_FALSE(r.has("s.csv"));
}

// What the interpolation cannot carry is refused before it sees it: a
// pressure that overflows once converted, and rises of one double, which
// would make two logarithms one (GSL aborts on them).
TEST(LawsChecks, RowsTheInterpolationCannotCarryAreRefused)
{
    auto rows = [](double p2, double e2, double rho2) {
        return "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n" + exact(rho2) + " " + exact(e2) +
               " " + exact(p2) + "\n1e12 1.001e12 1e30\n1e13 1.01e13 1e31\n";
    };
    const struct {
        std::string text, says;
    } bad[] = {
        {"rho[g/cm3] e[g/cm3] p[g/cm3]\n1e10 1.00001e10 1e6\n1e11 1.0001e11 1e300\n1e12 1.001e12 1e9\n"
         "1e13 1.01e13 1e10\n",
         ":3:16: the pressure overflows a double once converted to dyn/cm^2: is its unit right?"},
        {rows(std::nextafter(1e28, 1e30), 1.0001e11, 1e11),
         ":3:: the pressure rises from the row before by less than 1e-9 of itself, too little for the "
         "interpolation to carry"},
        {rows(1e29, std::nextafter(1.00001e10, 1e11), 1e11),
         ":3:: the energy density rises from the row before by less than 1e-9 of itself"},
        {rows(1e29, 1.0001e11, std::nextafter(1e10, 1e11)),
         ":3:1: the density rises from the row before by less than 1e-9 of itself"},
    };
    for (const auto &b : bad) {
        std::string file = dirwith("t.txt", b.text) + "/t.txt";
        laws::Loaded l = laws::loadlaw(file, false);
        EXPECT_FALSE(l.law) << b.says;
        std::string says = b.says;
        std::size_t gap = says.find("::");
        if (gap != std::string::npos) { // the column is the number's, whatever its digits
            EXPECT_EQ(l.error.rfind(file + says.substr(0, gap + 1), 0), 0u) << l.error;
            EXPECT_NE(l.error.find(says.substr(gap + 1)), std::string::npos) << l.error;
        } else {
            EXPECT_EQ(l.error.rfind(file + says, 0), 0u) << l.error;
        }
    }
}

// At 40 rows a decade the whole table is one coarse stretch; at 200 a
// decade SLy is smooth but where its core meets the crust fit, at 1.46e14
// g/cm^3, and its index jumps from 1.357 to 3.005: a kink there.
TEST(LawsChecks, CoarseRowsAndKinksAreNamed)
{
    auto cgs = [](const std::vector<Sample> &rows) {
        return tablefile("c.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
            return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
        });
    };
    laws::Piecewise poly = laws::polytrope(100, 2);
    laws::Loaded coarse = laws::loadlaw(cgs(samples(poly, 1e13, 1e15, 40)), false);
    ASSERT_EQ(coarse.coarse.size(), 1u);
    EXPECT_FALSE(coarse.coarse[0].kink);
    EXPECT_EQ(coarse.coarse[0].from, 3);
    EXPECT_EQ(coarse.coarse[0].to, 3 + 80);
    EXPECT_TRUE(laws::loadlaw(cgs(samples(poly, 1e13, 1e15, 120)), false).coarse.empty());

    laws::Loaded kinked = laws::loadlaw(cgs(samples(sly(), 1e13, 1e15, 200)), false);
    ASSERT_EQ(kinked.coarse.size(), 1u);
    const laws::Coarse &k = kinked.coarse[0];
    EXPECT_TRUE(k.kink);
    EXPECT_EQ(k.to - k.from, 2);
    double light = std::sqrt(light2);
    double joinrho = std::pow(3.99874e-8 * light * light / (std::pow(10.0, 34.384) / std::pow(10.0, 14.7 * 3.005)),
                              1.0 / (3.005 - 1.35692));
    double joinp = 3.99874e-8 * light2 * std::pow(joinrho, 1.35692);
    EXPECT_LT(k.lo, joinp);
    EXPECT_GT(k.hi, joinp);
}

// The table on its even rows and on its odd rows estimates its
// interpolation's error: at 40 rows a decade, SLy's stars from 2e14 to
// 2.5e15 g/cm^3, some with their centre a row from the core's divisions,
// differ from the table's on one of its halves by more than from the law's
// at 800 rows a decade, in mass, radius and tidal deformability. A phase
// transition keeps its rows in both halves, and its joint.
TEST(LawsChecks, TheTablesHalvesEstimateItsInterpolationsError)
{
    auto cgs = [](const std::vector<Sample> &rows) {
        return tablefile("s.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
            return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
        });
    };
    laws::Loaded coarse = laws::loadlaw(cgs(samples(sly(), 1e5, 3e15, 40)), false);
    laws::Loaded fine = laws::loadlaw(cgs(samples(sly(), 1e5, 3e15, 800)), false);
    ASSERT_TRUE(coarse.law && fine.law);
    ASSERT_EQ(coarse.halves.size(), 2u);
    Solve how;
    using Of = std::pair<const char *, double ConvergedResult::*>;
    for (int k = 0; k <= 50; ++k) {
        double centre = 2e14 * std::pow(10.0, 0.022 * k);
        ConvergedResult table = solvelaw(*coarse.law, centre, how), truth = solvelaw(*fine.law, centre, how);
        ConvergedResult even = solvelaw(*coarse.halves[0], centre, how);
        ConvergedResult odd = solvelaw(*coarse.halves[1], centre, how);
        for (auto [name, of] : {Of{"mass", &ConvergedResult::mass}, Of{"radius", &ConvergedResult::radius},
                                Of{"lambda", &ConvergedResult::lambda}}) {
            double estimate = std::fmax(std::fabs(even.*of - table.*of), std::fabs(odd.*of - table.*of));
            EXPECT_GE(estimate, std::fabs(table.*of - truth.*of)) << name << " at " << centre;
        }
    }

    std::vector<Sample> rows = samples(sly(), 1e5, 5e14, 40);
    Sample top = rows.back();
    for (double f : {1.1, 1.3, 1.5})
        rows.push_back({top.rho * f, top.e * f, top.p});
    for (int k = 1; k <= 9; ++k)
        rows.push_back({rows.back().rho * 1.02, rows.back().e * 1.05, top.p * (1 + 0.1 * k)});
    laws::Loaded hybrid = laws::loadlaw(cgs(rows), false);
    ASSERT_TRUE(hybrid.law) << hybrid.error;
    std::vector<laws::Joint> joints = transitions(*hybrid.law);
    ASSERT_EQ(joints.size(), 1u);
    for (const auto &half : hybrid.halves) {
        std::vector<laws::Joint> kept = transitions(*half);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].pressure, joints[0].pressure);
        EXPECT_EQ(kept[0].lighter, joints[0].lighter);
        EXPECT_EQ(kept[0].denser, joints[0].denser);
    }
}
