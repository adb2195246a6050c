// The stars of given masses and the summary file of a sweep: each star the
// converged solver's own at the central density found, the fixed-step
// integration's within its accuracy, a star on each stable branch of a
// third family, the reason where a mass has none, and a summary that reads
// back as JSON with every key of its layout and the doubles of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "converged/converged.h"
#include "csv.h"
#include "harness.h"
#include "lawtables.h"
#include "laws/load.h"
#include "rk4star.h"
#include "sequence/columns.h"
#include "thirdfamily.h"
#include "usage.h"

namespace {

using Json = nlohmann::json;

double relative(double a, double b) { return std::fabs(a / b - 1.0); }

std::vector<std::string> words(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The lines of stderr, each without the program's name before it.
std::vector<std::string> warned(const std::string &err)
{
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(startswith(line, "tolveri sweep: ")) << line;
        out.push_back(line.substr(std::string("tolveri sweep: ").size()));
    }
    return out;
}

std::string atline(double mass, int branch, const ConvergedResult &r, double density)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "At %.6f solar masses, stable branch %d: radius %.6e km, Lambda %.6e, k2 %.6e, "
                  "I %.6e g cm^2, central density %.6e g/cm^3.\n",
                  mass, branch, r.radius, r.lambda, r.k2, r.moment, density);
    return text;
}

// Every key the layout names, at every level.
void holdseverykey(const Json &doc)
{
    for (const char *key : {"program", "version", "command", "laws"})
        ASSERT_TRUE(doc.contains(key)) << key;
    ASSERT_EQ(doc["laws"].size(), 1u);
    const Json &law = doc["laws"][0];
    for (const char *key : {"law", "constants", "densities_g_cm3", "maxima", "branches", "at_mass",
                            "causal_limit", "warnings"})
        EXPECT_TRUE(law.contains(key)) << key;
    for (const char *key :
         {"gravitational_constant_cm3_g_s2", "speed_of_light_cm_s", "solar_mass_g"})
        EXPECT_TRUE(law["constants"][key].is_number()) << key;
    for (const Json &m : law["maxima"]) {
        for (const char *key :
             {"mass_msun", "density_g_cm3", "radius_km", "stable_below", "stable_above", "kind"})
            EXPECT_TRUE(m.contains(key)) << key;
        EXPECT_TRUE(m["kind"] == "maximum" || m["kind"] == "envelope" || m["kind"] == "joint" ||
                    m["kind"] == "shell_width" || m["kind"] == "step_error")
            << m["kind"];
    }
    for (const Json &b : law["branches"])
        for (const char *key :
             {"from_density_g_cm3", "to_density_g_cm3", "min_mass_msun", "max_mass_msun"})
            EXPECT_TRUE(b[key].is_number()) << key;
    for (const Json &a : law["at_mass"]) {
        EXPECT_TRUE(a["mass_msun"].is_number());
        EXPECT_TRUE(a.contains("branch"));
        if (a["branch"].is_null()) {
            EXPECT_TRUE(a["reason"].is_string());
            continue;
        }
        for (const char *key : {"density_g_cm3", "converged_mass_msun", "converged_radius_km",
                                "converged_lambda", "converged_k2", "converged_moment_g_cm2"})
            EXPECT_TRUE(a["star"][key].is_number()) << key;
    }
    const Json &causal = law["causal_limit"];
    EXPECT_TRUE(causal.is_null() || (causal["density_g_cm3"].is_number() &&
                                     causal["mass_msun"].is_number()));
    EXPECT_TRUE(law["warnings"].is_array());
}

const std::string sly = "sweep --eos sly --from 1e14 --to 3e15";

// SLy's star of 1.4 solar masses is the solver's star at the central
// density found, the same doubles, its mass within 1e-10 of 1.4; the
// fixed-step integration in radius agrees with it within the accuracy it
// shows against itself at half its step. No stable star weighs 3 solar
// masses. The run prints what --max prints and then a line a mass, and
// its summary holds every key, the maximum of the --max line and the
// CSV file's densities.
TEST(SweepAtMass, TheStarOfAMassIsTheSolversAndTheSummaryHoldsTheRun)
{
    const std::string asked = sly + " --at-mass 1.4,3 --summary s.json --csv c.csv";
    Outcome r = runargs(asked);
    ASSERT_EQ(r.status, 0) << r.err;
    Json doc = Json::parse(r.file("s.json"));
    holdseverykey(doc);
    std::vector<std::string> command = words(asked);
    command.insert(command.begin(), "tolveri");
    EXPECT_EQ(doc["program"], "tolveri");
    EXPECT_EQ(doc["command"], Json(command));
    Outcome version = runargs("--version");
    EXPECT_EQ("tolveri " + doc["version"].get<std::string>() + "\n", version.out);
    const Json &law = doc["laws"][0];
    EXPECT_EQ(law["law"], "sly");

    laws::Loaded l = laws::loadlaw("sly", false);
    ASSERT_TRUE(l.law) << l.error;
    const Json &found = law["at_mass"][0];
    EXPECT_EQ(found["mass_msun"].get<double>(), 1.4);
    EXPECT_EQ(found["branch"], 1);
    const Json &star = found["star"];
    double density = star["density_g_cm3"].get<double>();
    ConvergedResult again = solvelaw(*l.law, density, Solve());
    for (const sequence::StarColumn &c : sequence::starcolumns())
        if (c.kind == sequence::StarColumn::number) {
            EXPECT_EQ(star[c.name].get<double>(), c.value({density, again})) << c.name;
        }
    EXPECT_EQ(star["converged_stable"], true);
    EXPECT_LT(relative(again.mass, 1.4), 1e-10);

    Rk4Star coarse = rk4star(*l.law, density, 5e-4);
    Rk4Star fine = rk4star(*l.law, density, 2.5e-4);
    const struct {
        const char *name;
        double solver, fine, coarse, within;
    } rows[] = {
        {"radius", again.radius, fine.radius, coarse.radius, 1e-5},
        {"lambda", again.lambda, fine.lambda, coarse.lambda, 1e-3},
        {"k2", again.k2, fine.k2, coarse.k2, 1e-3},
        {"moment", again.moment, fine.moment, coarse.moment, 1e-7},
    };
    for (const auto &row : rows) {
        EXPECT_LT(relative(row.fine, row.coarse), row.within) << row.name;
        EXPECT_LT(relative(row.solver, row.fine), row.within) << row.name;
    }

    // The stable branch ends at the heaviest star, found twice: by --max's
    // grids and by the sequence's search, to well within the solver's 1e-8.
    ASSERT_EQ(law["branches"].size(), 1u);
    double top = law["branches"][0]["max_mass_msun"].get<double>();
    char heaviest[120];
    std::snprintf(heaviest, sizeof heaviest, "above the heaviest stable star, %.7g Msun", top);
    const Json &none = law["at_mass"][1];
    EXPECT_EQ(none["mass_msun"].get<double>(), 3.0);
    EXPECT_TRUE(none["branch"].is_null());
    EXPECT_FALSE(none.contains("star"));
    EXPECT_EQ(none["reason"], heaviest);

    Outcome max = runargs(sly + " --max");
    ASSERT_EQ(max.status, 0) << max.err;
    EXPECT_EQ(r.out, max.out + atline(1.4, 1, again, density) +
                         "At 3.000000 solar masses, no star: " + heaviest + ".\n");
    const Json &m = law["maxima"][0];
    char line[200];
    std::snprintf(line, sizeof line,
                  "\nConverged maximum: %.6e solar masses (gravitational, TOV) at a central "
                  "density of %.6e g/cm^3, radius %.6e km;",
                  m["mass_msun"].get<double>(), m["density_g_cm3"].get<double>(),
                  m["radius_km"].get<double>());
    EXPECT_NE(max.out.find(line), std::string::npos) << line;
    EXPECT_EQ(m["kind"], "maximum");
    EXPECT_EQ(m["stable_below"], true);
    EXPECT_EQ(m["stable_above"], false);
    EXPECT_LT(relative(m["mass_msun"].get<double>(), top), 1e-8);

    std::vector<std::map<std::string, std::string>> csv = readcsv(r.file("c.csv"));
    ASSERT_EQ(csv.size(), 50u);
    const Json &densities = law["densities_g_cm3"];
    auto csvdensity = [](const std::map<std::string, std::string> &row) {
        return std::strtod(row.at("density_g_cm3").c_str(), nullptr);
    };
    EXPECT_EQ(densities["from"].get<double>(), csvdensity(csv.front()));
    EXPECT_EQ(densities["to"].get<double>(), csvdensity(csv.back()));
    EXPECT_EQ(densities["models"], 50);
    EXPECT_EQ(law["warnings"], Json(warned(r.err)));
}

// The warnings of the summary are those the run printed: a table's doubts
// found on loading, the counts of models the prescribed integrators left
// coarse.
TEST(SweepAtMass, TheSummaryHoldsEveryWarningPrinted)
{
    const std::string table = std::string(TOLVERI_SOURCE_DIR) + "/examples/eos/sly.txt";
    for (const std::string &args :
         {"--eos " + table + " --from 1e14 --to 3e15 --models 20",
          std::string("--code 10 --from 1e15 --to 1e18 --models 20 --solver both")}) {
        Outcome r = runargs("sweep " + args + " --summary s.json");
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
        Json doc = Json::parse(r.file("s.json"));
        holdseverykey(doc);
        EXPECT_EQ(doc["laws"][0]["warnings"], Json(warned(r.err))) << args;
    }
}

// A mass between the third family's lightest star and the lower of the
// two maxima, both by the fixed-step integration, has a star on each
// stable branch, the hadronic one below the transition's gap and the
// hybrid one where the third family rises, each of that mass.
TEST(SweepAtMass, AThirdFamilyGivesAStarOnEachStableBranch)
{
    ThirdFamilyTable t = thirdfamilytable();
    laws::Loaded l = laws::loadlaw(t.file, false);
    ASSERT_TRUE(l.law) << l.error;
    ThirdFamily f = thirdfamily(*l.law, t);
    ASSERT_LT(f.highest + 1, f.mass.size()) << "no third family";
    double lightest = f.mass[f.lowest], heaviest = std::fmin(f.mass[f.highest], f.hadronic);
    ASSERT_LT(lightest, heaviest);
    double mass = 0.5 * (lightest + heaviest);

    Outcome r = runargs("sweep --eos " + t.file + " --from 1e14 --to 1e16 --models 60 --at-mass " +
                        exact(mass) + " --summary s.json");
    ASSERT_EQ(r.status, 0) << r.err;
    const Json law = Json::parse(r.file("s.json"))["laws"][0];
    ASSERT_EQ(law["branches"].size(), 2u);
    const Json &stars = law["at_mass"];
    ASSERT_EQ(stars.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const Json &s = stars[k];
        ASSERT_EQ(s["branch"], k + 1) << s;
        double density = s["star"]["density_g_cm3"].get<double>();
        ConvergedResult again = solvelaw(*l.law, density, Solve());
        EXPECT_EQ(s["star"]["converged_mass_msun"].get<double>(), again.mass) << k;
        EXPECT_LT(relative(again.mass, mass), 1e-10) << k;
        EXPECT_NE(r.out.find(atline(mass, k + 1, again, density)), std::string::npos) << k;
    }
    EXPECT_LT(stars[0]["star"]["density_g_cm3"].get<double>(), t.lighter);
    EXPECT_GT(stars[1]["star"]["density_g_cm3"].get<double>(), f.density[f.lowest]);
    EXPECT_LT(stars[1]["star"]["density_g_cm3"].get<double>(), f.density[f.highest]);
}

// A value that is no list of masses, and a sweep that cannot give the
// stars, are usage errors: one line naming the option, status 2, nothing
// written.
TEST(SweepAtMass, ABadValueOrSweepIsAUsageError)
{
    const struct {
        std::string args, option;
    } cases[] = {
        {sly + " --at-mass x", "--at-mass"},
        {sly + " --at-mass 1.4,", "--at-mass"},
        {sly + " --at-mass ,1.4", "--at-mass"},
        {sly + " --at-mass 1.4,,2", "--at-mass"},
        {sly + " --at-mass 0", "--at-mass"},
        {sly + " --at-mass -1.4", "--at-mass"},
        {sly + " --at-mass inf", "--at-mass"},
        {sly + " --at-mass nan", "--at-mass"},
        {sly + " --at-mass=", "--at-mass"},
        {sly + " --at-mass", "--at-mass"},
        {"sweep --code 10 --from 1e15 --to 1e17 --at-mass 1.4", "--at-mass"},
        {sly + " --part 1/2 --at-mass 1.4", "--at-mass"},
        {"sweep --code 10 --from 1e15 --to 1e17 --summary s.json", "--summary"},
        {sly + " --part 1/2 --summary s.json", "--summary"},
        {sly + " --models 2 --summary s.json", "--summary"},
        {sly + " --summary nowhere/s.json", "--summary"},
        {sly + " --summary s.json --csv s.json", "--summary"},
    };
    for (const auto &c : cases) {
        Outcome r = runargs(c.args);
        expectusage(r, "tolveri sweep: --", c.args);
        EXPECT_NE(r.err.find(c.option), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_FALSE(r.has("s.json")) << c.args;
    }
}

} // namespace
