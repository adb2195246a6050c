/*
 * Checks the JSON entry that sequence::lawsummary builds for one law by dumping it to text,
 * parsing the text and comparing the result with the live objects. A helper solves the sequence
 * and looks up its stars; the first test passes these on with the sequence's own maxima, the
 * second passes a hand-made maximum and empty lists. Doubles are compared for exact equality, so
 * the dump must write enough digits to restore them. The expected counts and positions belong to
 * this density grid and may move with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "laws/load.h"
#include "sequence/columns.h"
#include "sequence/summary.h"

namespace {

using sequence::Model;
using sequence::Sequence;

// SLy from 1e14 to 3e15 g/cm^3 at 60 models, its 1.4 solar-mass star and
// a mass above its maximum.
struct Solved {
    std::shared_ptr<const Sequence> sequence;
    // Order matters: the tests take index 0 as the 1.4 entry and index 1 as the 2.5 one.
    std::vector<sequence::AtMass> stars;
};

Solved sly()
{
    laws::Loaded l = laws::loadlaw("sly", false);
    std::vector<double> densities;
    // Even steps in the logarithm: k = 0 gives 1e14, k = 59 gives 30 times that, 3e15, and
    // neighbours differ by a factor of 30^(1/59), about 1.06.
    for (int k = 0; k < 60; ++k)
        densities.push_back(1e14 * std::pow(30.0, k / 59.0));
    sequence::Built b = Sequence::solve(Model(l.law, Solve()), densities);
    EXPECT_TRUE(b.sequence) << b.error;
    Solved run{b.sequence, {}};
    for (double m : {1.4, 2.5})
        for (const sequence::AtMass &a : b.sequence->atmass(m))
            run.stars.push_back(a);
    return run;
}

// The entry, written as text and read back by the same library: every key
// of the layout, and every number the same double as the sequence's.
TEST(Summary, TheEntryReadsBackWithEveryKeyAndTheSameDoubles)
{
    Solved run = sly();
    const Sequence &s = *run.sequence;
    // One entry for each mass: 2.5 is not dropped for want of a star but returns an entry that
    // carries a reason.
    ASSERT_EQ(run.stars.size(), 2u);
    std::vector<sequence::ListedMaximum> maxima = sequence::listedmaxima(s);
    nlohmann::json back = nlohmann::json::parse(
        sequence::lawsummary("sly", s, run.stars, maxima, {"a warning"}).dump());

    // Presence is tested before the values are read, because operator[] on a non-const json object
    // inserts a null under a key it does not find.
    for (const char *key : {"law", "constants", "densities_g_cm3", "maxima", "branches", "at_mass",
                            "causal_limit", "warnings"})
        EXPECT_TRUE(back.contains(key)) << key;
    EXPECT_EQ(back["law"], "sly");
    EXPECT_EQ(back["warnings"], nlohmann::json::array({"a warning"}));
    laws::Constants k = s.model().constants();
    EXPECT_EQ(back["constants"]["gravitational_constant_cm3_g_s2"].get<double>(), k.g);
    EXPECT_EQ(back["constants"]["speed_of_light_cm_s"].get<double>(), k.c);
    EXPECT_EQ(back["constants"]["solar_mass_g"].get<double>(), k.msolar);
    EXPECT_EQ(back["densities_g_cm3"]["from"].get<double>(), s.densities().front());
    EXPECT_EQ(back["densities_g_cm3"]["to"].get<double>(), s.densities().back());
    EXPECT_EQ(back["densities_g_cm3"]["models"], 60);

    // The envelope giant of the crust fit, then the neutron stars' maximum.
    ASSERT_EQ(back["maxima"].size(), maxima.size());
    ASSERT_EQ(maxima.size(), 2u);
    EXPECT_EQ(back["maxima"][0]["kind"], "envelope");
    const nlohmann::json &top = back["maxima"][1];
    EXPECT_EQ(top["kind"], "maximum");
    EXPECT_EQ(top["solver"], "converged");
    EXPECT_EQ(top["mass_msun"].get<double>(), s.heaviest()->result.mass);
    EXPECT_EQ(top["density_g_cm3"].get<double>(), s.heaviest()->density);
    EXPECT_EQ(top["radius_km"].get<double>(), s.heaviest()->result.radius);
    EXPECT_EQ(top["stable_below"], true);
    EXPECT_EQ(top["stable_above"], false);

    ASSERT_EQ(back["branches"].size(), 1u);
    const sequence::Branch &b = s.branches().front();
    EXPECT_EQ(back["branches"][0]["from_density_g_cm3"].get<double>(), b.fromdensity);
    EXPECT_EQ(back["branches"][0]["to_density_g_cm3"].get<double>(), b.todensity);
    EXPECT_EQ(back["branches"][0]["min_mass_msun"].get<double>(), b.minmass);
    EXPECT_EQ(back["branches"][0]["max_mass_msun"].get<double>(), b.maxmass);

    const nlohmann::json &found = back["at_mass"][0];
    EXPECT_EQ(found["mass_msun"].get<double>(), 1.4);
    // Branch numbers count from 1, so this is the entry at index 0 of "branches".
    EXPECT_EQ(found["branch"], 1);
    const sequence::Star &star = *run.stars[0].star;
    // Walking the column table ties the JSON keys to the column names, so an added column is
    // checked too. Columns of another kind are tested here for presence only.
    for (const sequence::StarColumn &c : sequence::starcolumns()) {
        ASSERT_TRUE(found["star"].contains(c.name)) << c.name;
        if (c.kind == sequence::StarColumn::number) {
            EXPECT_EQ(found["star"][c.name].get<double>(), c.value(star)) << c.name;
        }
    }
    EXPECT_EQ(found["star"]["converged_causal"], true);
    EXPECT_EQ(found["star"]["converged_stable"], true);
    EXPECT_EQ(found["star"]["converged_ending"], "surface");

    const nlohmann::json &none = back["at_mass"][1];
    EXPECT_EQ(none["mass_msun"].get<double>(), 2.5);
    EXPECT_TRUE(none["branch"].is_null());
    EXPECT_FALSE(none.contains("star"));
    EXPECT_EQ(none["reason"], run.stars[1].reason);

    // The grid reaches SLy's acausal centres.
    ASSERT_TRUE(s.causallimit());
    EXPECT_EQ(back["causal_limit"]["density_g_cm3"].get<double>(), s.causallimit()->star.density);
    EXPECT_EQ(back["causal_limit"]["mass_msun"].get<double>(), s.causallimit()->star.result.mass);
}

// The caller's maxima replace the sequence's, with a stability not known
// as null; a number takes the digits that read back as its double, 17
// where it needs them.
TEST(Summary, TheCallersMaximaAndEveryDigit)
{
    Solved run = sly();
    // 0.1 + 0.2 is the double just above 0.3, so it prints as 0.30000000000000004. The nullopt is
    // the stability below the maximum, the true the one above.
    std::vector<sequence::ListedMaximum> maxima = {
        {0.1 + 0.2, 1e15, 12.0, std::nullopt, true, "joint", "prescribed"}};
    nlohmann::ordered_json entry = sequence::lawsummary("sly", *run.sequence, {}, maxima, {});
    std::string text = entry.dump();
    EXPECT_NE(text.find("\"mass_msun\":0.30000000000000004"), std::string::npos) << text;
    nlohmann::json back = nlohmann::json::parse(text);
    ASSERT_EQ(back["maxima"].size(), 1u);
    EXPECT_EQ(back["maxima"][0]["kind"], "joint");
    EXPECT_EQ(back["maxima"][0]["solver"], "prescribed");
    EXPECT_TRUE(back["maxima"][0]["stable_below"].is_null());
    EXPECT_EQ(back["maxima"][0]["stable_above"], true);
    // Empty lists are written as empty arrays, neither null nor left out.
    EXPECT_EQ(back["at_mass"], nlohmann::json::array());
    EXPECT_EQ(back["warnings"], nlohmann::json::array());
}

} // namespace
