// tolveri sweep --eos: the usual polytropic test star, the named
// parametrised laws' maxima, the SLy law again from a table and from a
// CompOSE pair of the project's making, the columns and the title, the
// warnings, and rows that do not depend on the workers or the shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "lawtables.h"

namespace {

const std::string source = TOLVERI_SOURCE_DIR;

// Today's constants: the length GM/c^2 of a solar mass, km.
const double light = 2.99792458e10, light2 = light * light;
const double gmsun = 1.3271244e26;
const double solarlength = gmsun / light2 / 1e5;

double number(const std::map<std::string, std::string> &row, const std::string &name)
{
    return std::strtod(row.at(name).c_str(), nullptr);
}

// The first row of a one-model sweep's CSV file.
std::map<std::string, std::string> star(const std::string &args, const std::string &dir = "")
{
    Outcome r = runargs("sweep --csv star.csv " + args, dir);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    std::vector<std::map<std::string, std::string>> rows = readcsv(r.file("star.csv"));
    EXPECT_EQ(rows.size(), 1u) << args;
    return rows.empty() ? std::map<std::string, std::string>{} : rows[0];
}

// The converged maximum the sweep prints, solar masses; 0 without one.
double maximum(const std::string &args)
{
    Outcome r = runargs("sweep --max " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    std::size_t at = r.out.find("Converged maximum: ");
    EXPECT_NE(at, std::string::npos) << args << ": " << r.out;
    return at == std::string::npos ? 0 : std::strtod(r.out.c_str() + at + 19, nullptr);
}

// The radius of the 1.4-solar-mass star, km, between the two models of the
// sweep whose masses bracket it, linear in the mass.
double radius14(const std::string &given)
{
    Outcome r = runargs("sweep --eos " + given + " --from 6e14 --to 1.2e15 --models 121 --csv r.csv");
    EXPECT_EQ(r.status, 0) << given << ": " << r.err;
    std::vector<std::map<std::string, std::string>> rows = readcsv(r.file("r.csv"));
    for (std::size_t k = 1; k < rows.size(); ++k) {
        double m0 = number(rows[k - 1], "converged_mass_msun"), m1 = number(rows[k], "converged_mass_msun");
        if (m0 <= 1.4 && m1 > 1.4) {
            double r0 = number(rows[k - 1], "converged_radius_km"), r1 = number(rows[k], "converged_radius_km");
            return r0 + (r1 - r0) * (1.4 - m0) / (m1 - m0);
        }
    }
    ADD_FAILURE() << given << ": no model crosses 1.4 solar masses";
    return 0;
}

// The test star's law, P = 100 rho^2 and e = rho + P/c^2 in the units
// where G = c = Msun = 1, as a table of e and p in CGS, 50 rows a decade
// from 1e8 to 1e16 g/cm^3; its density comes from the first law.
std::string testtable()
{
    std::string text = "# P = 100 rho^2 where G = c = Msun = 1\ne[g/cm3] p[dyn/cm2]\n";
    for (int k = 400; k <= 800; ++k) {
        Sample s = polytrope100(std::pow(10.0, k / 50.0));
        text += exact(s.e) + " " + exact(s.p) + "\n";
    }
    return text;
}

} // namespace

// At 1.28e-3 in the units of G = c = Msun = 1: gravitational mass 1.400,
// baryon mass 1.506, areal radius 9.586 GM/c^2 = 14.15 km; by the law and
// by a table of it.
TEST(SweepEos, TheUsualPolytropicTestStar)
{
    std::string dir = dirwith("test.txt", testtable());
    for (const char *given : {"polytrope:K=100,gamma=2", "test.txt"}) {
        auto row = star(std::string("--eos ") + given + " --from 7.90506e14", dir);
        EXPECT_NEAR(number(row, "converged_mass_msun"), 1.400, 5e-4) << given;
        EXPECT_NEAR(number(row, "converged_baryon_mass_msun"), 1.506, 5e-4) << given;
        EXPECT_NEAR(number(row, "converged_radius_km") / solarlength, 9.586, 5e-4) << given;
        EXPECT_NEAR(number(row, "converged_radius_km"), 14.15, 5e-3) << given;
        EXPECT_EQ(row.at("converged_ending"), "surface");
    }
    // The law's heaviest star, 1.637 solar masses.
    EXPECT_NEAR(maximum("--eos polytrope:K=100,gamma=2 --from 1e15 --to 5e15 --models 30"), 1.637, 5e-4);
}

// Each fit's maximum within about 1 % of the tabulated law's it was fitted
// to; SLy's within 1 % over 60 models from 1e14 to 3e15 g/cm^3.
TEST(SweepEos, TheNamedLawsReachTheirPublishedMaxima)
{
    EXPECT_NEAR(maximum("--eos sly --from 1e14 --to 3e15 --models 60") / 2.049, 1.0, 0.01);
    const struct {
        const char *name;
        double mass;
    } laws[] = {{"sly", 2.049},  {"apr4", 2.213}, {"mpa1", 2.461}, {"h4", 2.032},
                {"ms1", 2.767},  {"eng", 2.240},  {"wff1", 2.133}, {"fps", 1.799},
                {"alf2", 1.990}, {"gnh3", 1.96}};
    for (const auto &l : laws)
        EXPECT_NEAR(maximum(std::string("--eos ") + l.name + " --from 5e14 --to 4e15 --models 30") /
                        l.mass,
                    1.0, 0.015)
            << l.name;
}

// The same law as the 50-rows-a-decade table and the CompOSE pair of
// examples/eos/ (the pair on the crust fit): the same maximum and the
// same 1.4-solar-mass radius within 5e-4; and the same moments of inertia
// and tidal deformabilities.
TEST(SweepEos, TheSlyTablesGiveTheLawsStars)
{
    std::string sweep = " --from 1e14 --to 3e15 --models 60";
    double mass = maximum("--eos sly" + sweep), radius = radius14("sly");
    // The neutron stars of the law, from 1 solar mass to the heaviest,
    // central density by central density: their moment of inertia within
    // 5e-4 and their tidal deformability within 5e-3 by the tables.
    std::string stars = " --from 5e14 --to 2e15 --models 16 --csv s.csv";
    std::vector<std::map<std::string, std::string>> law =
        readcsv(runargs("sweep --eos sly" + stars).file("s.csv"));
    ASSERT_EQ(law.size(), 16u);
    for (const std::string &given :
         {source + "/examples/eos/sly.txt", source + "/examples/eos/sly-compose --crust sly"}) {
        EXPECT_NEAR(maximum("--eos " + given + sweep) / mass, 1.0, 5e-4) << given;
        EXPECT_NEAR(radius14(given) / radius, 1.0, 5e-4) << given;
        std::vector<std::map<std::string, std::string>> table =
            readcsv(runargs("sweep --eos " + given + stars).file("s.csv"));
        ASSERT_EQ(table.size(), law.size()) << given;
        for (std::size_t k = 0; k < law.size(); ++k) {
            if (number(law[k], "converged_mass_msun") < 1.0)
                continue;
            for (const auto &[column, within] :
                 {std::pair<const char *, double>{"converged_moment_g_cm2", 5e-4},
                  {"converged_lambda", 5e-3}})
                EXPECT_NEAR(number(table[k], column) / number(law[k], column), 1.0, within)
                    << given << ": " << column << " of model " << k;
        }
    }
}

// The example tables are the ones the project's script makes.
TEST(SweepEos, TheExampleTablesAreTheScriptsOwn)
{
    std::string dir = freshdir();
    ASSERT_EQ(std::system(("bash '" + source + "/scripts/eostables.sh' '" + dir + "'").c_str()), 0);
    for (const char *file : {"sly.txt", "sly-compose/eos.thermo", "sly-compose/eos.nb"})
        EXPECT_TRUE(readfile(dir + "/" + file) == readfile(source + "/examples/eos/" + file)) << file;
}

// The columns of a converged sweep of a relativistic code, and a title
// that names the law.
TEST(SweepEos, TheCsvAndThePictureAreAConvergedSweepsNamingTheLaw)
{
    auto header = [](const Outcome &r) { return r.file("s.csv").substr(0, r.file("s.csv").find('\n')); };
    Outcome code = runargs("sweep --code 10 --solver converged --from 1e15 --csv s.csv");
    const struct {
        const char *args, *title;
    } cases[] = {
        {"--eos sly", "equation of state sly"},
        {"--eos polytrope:K=100,gamma=2", "equation of state polytrope K = 100, gamma = 2"},
        {"--eos piecewise:logp1=34.384,gamma1=3.005,gamma2=2.988,gamma3=2.851",
         "equation of state piecewise logp1 = 34.384, gammas 3.005, 2.988, 2.851"},
        {"--solver converged --eos sly", "equation of state sly"},
    };
    for (const auto &c : cases) {
        Outcome r = runargs(std::string("sweep --from 1e15 --csv s.csv --plot s.svg ") + c.args);
        EXPECT_EQ(header(r), header(code)) << c.args;
        EXPECT_NE(r.file("s.svg.gp").find(std::string("title '") + c.title + "'"), std::string::npos)
            << c.args << ": " << r.file("s.svg.gp");
    }
    std::string dir = freshdir();
    std::system(("cp -r '" + source + "/examples/eos/sly-compose' '" + dir + "/'").c_str());
    Outcome r = runargs("sweep --eos sly-compose --crust sly --from 1e15 --plot s.svg", dir);
    EXPECT_NE(r.file("s.svg.gp").find("title 'equation of state sly-compose on the SLy crust fit'"),
              std::string::npos);
}

// A sound speed above c is a warning naming its row; a table whose stars
// end above 1e25 dyn/cm^2 is told of the crust, and one on the crust
// where it meets it; none stops the sweep.
TEST(SweepEos, TheWarningsOfATable)
{
    const std::string head = "# a table\nrho[g/cm3] e[g/cm3] p[g/cm3]\n";
    const struct {
        const char *rows, *args, *says;
    } cases[] = {
        {"1e3 1e3 1\n1e4 1e4 2\n1e15 1.2e15 3e13\n1e16 1.3e16 2e14\n", "", ""},
        {"1e3 1e3 1\n1e4 1e4 2\n1e15 1.2e15 3e13\n1e16 1.3e16 3e16\n", "",
         "t.txt:6: the sound speed exceeds c from the row before to this one"},
        {"1e14 1.01e14 1e11\n2e14 2.1e14 1e12\n1e15 1.1e15 1e13\n1e16 1.3e16 1e14\n", "",
         "t.txt: the lowest pressure is 8.987552e+31 dyn/cm^2, where its stars end; --crust sly "
         "gives them a crust"},
        {"1e14 1.01e14 1e11\n2e14 2.1e14 1e12\n1e15 1.1e15 1e13\n1e16 1.3e16 1e14\n", " --crust sly",
         "t.txt: joined to the SLy crust fit where the two cross in P(rho), at "},
    };
    for (const auto &c : cases) {
        std::string dir = dirwith("t.txt", head + c.rows);
        // With --table-error, which these four rows a table need, in place
        // of the note that suggests it.
        Outcome r = runargs(std::string("sweep --eos t.txt --from 5e15 --table-error --csv w.csv") +
                                c.args,
                            dir);
        EXPECT_EQ(r.status, 0) << c.rows;
        // Four rows make no neutron star, which a line of its own may say.
        std::string err;
        std::istringstream lines(r.err);
        for (std::string l; std::getline(lines, l);)
            if (l.find("gives no neutron star") == std::string::npos)
                err += l + "\n";
        if (*c.says) {
            EXPECT_EQ(count(err, "\n"), 1) << r.err;
            EXPECT_EQ(err.rfind("tolveri sweep: " + std::string(c.says), 0), 0u) << r.err;
        } else {
            EXPECT_EQ(err, "") << c.rows;
        }
        EXPECT_TRUE(r.has("w.csv"));
    }
}

// Rows identical with one worker and with seven, and three shares that
// merge, sorted by model, to the whole sweep. A star's fundamental mode
// gives its stability in a share too; without the modes the stability,
// which a share cannot tell without the whole curve, is left empty in them.
TEST(SweepEos, RowsDoNotDependOnWorkersOrShares)
{
    for (bool modes : {true, false}) {
        std::string sweep = "sweep --eos " + source +
                            "/examples/eos/sly.txt --from 1e14 --to 3e15 --models 41 --csv s.csv" +
                            (modes ? "" : " --no-modes");
        std::string one = runargs(sweep + " --jobs 1").file("s.csv");
        EXPECT_EQ(runargs(sweep + " --jobs 7").file("s.csv"), one);
        std::map<int, std::map<std::string, std::string>> merged;
        for (const char *part : {"1/3", "2/3", "3/3"})
            for (const auto &row : readcsv(runargs(sweep + " --part " + part).file("s.csv")))
                merged[std::stoi(row.at("model"))] = row;
        std::vector<std::map<std::string, std::string>> whole = readcsv(one);
        ASSERT_EQ(merged.size(), whole.size());
        for (auto row : whole) {
            if (!modes) {
                EXPECT_EQ(merged.at(std::stoi(row.at("model"))).at("converged_stable"), "");
                row["converged_stable"] = "";
            }
            EXPECT_EQ(merged.at(std::stoi(row.at("model"))), row) << modes;
        }
    }
}

// A table with a first-order phase transition at 5e14 g/cm^3, where the
// density jumps by half: stars whose centre lies on either side, or in
// the mixed phase between, reach their surface.
TEST(SweepEos, StarsAcrossAPhaseTransitionReachTheirSurface)
{
    double a = 5e14, b = 1.5 * a;
    Sample lighter = polytrope100(a), start = polytrope100(b);
    std::string text = transitiontable(a, b, 1.5 * lighter.e, [&](double rho) {
        Sample s = polytrope100(rho);
        return Sample{rho, s.e - start.e + 1.5 * lighter.e, s.p - start.p + lighter.p};
    });
    Outcome r = runargs("sweep --eos pt.txt --from 1e14 --to 4e15 --models 25 --csv s.csv",
                        dirwith("pt.txt", text));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::map<std::string, std::string>> rows = readcsv(r.file("s.csv"));
    ASSERT_EQ(rows.size(), 25u);
    for (const auto &s : rows)
        EXPECT_EQ(s.at("converged_ending"), "surface") << s.at("density_g_cm3");
}
