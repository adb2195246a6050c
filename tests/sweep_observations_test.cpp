// The published measurements the program carries: the numbers of the
// pulsars, the merger and the white dwarfs as published, each with its
// source and its confidence level; and the reader, which says where a
// line of the file is wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sweep/observations.h"

using sweep::Measured;
using sweep::Observation;

namespace {

// White-dwarf radii are published in nominal solar radii (IAU 2015 B3).
constexpr double rsun = 695700.0;

// Looks a measurement up by its exact name, taking the first match and giving a null pointer when
// there is none. The pointer leads into the list that sweep::observations() gives, so that list
// has to outlive the call.
const Observation *named(const std::string &name)
{
    for (const Observation &o : sweep::observations())
        if (o.name == name)
            return &o;
    return nullptr;
}

} // namespace

// Checks the number of carried measurements first, then finds each row of the table by name and
// compares it field by field. A measurement changed, added or dropped in the program needs the
// same change in the table.
TEST(Observations, TheCarriedFileHoldsThePublishedNumbers)
{
    struct Case {
        const char *name;
        bool neutron;
        Measured what;
        // Radii are in kilometres, so those of the white dwarfs are multiplied out: Sirius B is
        // 0.008098 * 695700 = 5633.78 km. Errors are positive sizes on both sides, and what a row
        // does not measure stands at 0, as the radius of a pulsar known by its mass alone.
        double mass, below, above, radius, radiusbelow, radiusabove;
        // The error below comes before the one above: 190 +390/-120 is written here as 190, 120,
        // 390.
        double lambda, lambdabelow, lambdaabove, level;
        const char *source; // the start of the line's source
    };
    const Case cases[] = {
        {"PSR J0740+6620", true, Measured::mass, 2.08, 0.07, 0.07, 0, 0, 0, 0, 0, 0, 68,
         "Fonseca et al. 2021, ApJL 915, L12"},
        {"PSR J0348+0432", true, Measured::mass, 2.01, 0.04, 0.04, 0, 0, 0, 0, 0, 0, 68,
         "Antoniadis et al. 2013, Science 340"},
        {"J0030 Riley+19", true, Measured::radius, 1.34, 0.16, 0.15, 12.71, 1.19, 1.14, 0, 0, 0, 68,
         "Riley et al. 2019, ApJL 887, L21"},
        {"J0030 Miller+19", true, Measured::radius, 1.44, 0.14, 0.15, 13.02, 1.06, 1.24, 0, 0, 0,
         68, "Miller et al. 2019, ApJL 887, L24"},
        // The X-ray radii of PSR J0740+6620 and of PSR J0437-4715.
        {"J0740 Riley+21", true, Measured::radius, 2.072, 0.066, 0.067, 12.39, 0.98, 1.30, 0, 0, 0,
         68, "Riley et al. 2021, ApJL 918, L27"},
        {"J0740 Miller+21", true, Measured::radius, 2.08, 0.07, 0.07, 13.7, 1.5, 2.6, 0, 0, 0, 68,
         "Miller et al. 2021, ApJL 918, L28"},
        {"J0437 Choudhury+24", true, Measured::radius, 1.418, 0.037, 0.037, 11.36, 0.63, 0.95, 0, 0,
         0, 68, "Choudhury et al. 2024, ApJL 971, L20"},
        // The reanalysis of GW170817: 190 +390/-120 at 1.4 solar masses.
        {"GW170817", true, Measured::lambda, 1.4, 0, 0, 0, 0, 0, 190, 120, 390, 90,
         "Abbott et al. 2018, PRL 121, 161101"},
        {"Sirius B", false, Measured::radius, 1.018, 0.011, 0.011, 0.008098 * rsun, 0.000046 * rsun,
         0.000046 * rsun, 0, 0, 0, 68, "Bond et al. 2017, ApJ 840, 70"},
        {"40 Eridani B", false, Measured::radius, 0.573, 0.018, 0.018, 0.01308 * rsun,
         0.00020 * rsun, 0.00020 * rsun, 0, 0, 0, 68, "Bond, Bergeron and Bedard 2017"},
        {"Procyon B", false, Measured::radius, 0.592, 0.006, 0.006, 0.01232 * rsun, 0.00032 * rsun,
         0.00032 * rsun, 0, 0, 0, 68, "Bond et al. 2015, ApJ 813, 106"},
    };
    // With equal sizes and every name of the table found below, no carried measurement can be left
    // out of the comparison.
    EXPECT_EQ(sweep::observations().size(), sizeof cases / sizeof *cases);
    for (const Case &c : cases) {
        const Observation *o = named(c.name);
        // ASSERT, not EXPECT: the lines below dereference the pointer, so a missing name has to
        // end the test here.
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(o->neutron, c.neutron) << c.name;
        EXPECT_EQ(o->what, c.what) << c.name;
        EXPECT_DOUBLE_EQ(o->mass, c.mass) << c.name;
        EXPECT_DOUBLE_EQ(o->massbelow, c.below) << c.name;
        EXPECT_DOUBLE_EQ(o->massabove, c.above) << c.name;
        EXPECT_DOUBLE_EQ(o->radius, c.radius) << c.name;
        EXPECT_DOUBLE_EQ(o->radiusbelow, c.radiusbelow) << c.name;
        EXPECT_DOUBLE_EQ(o->radiusabove, c.radiusabove) << c.name;
        EXPECT_DOUBLE_EQ(o->lambda, c.lambda) << c.name;
        EXPECT_DOUBLE_EQ(o->lambdabelow, c.lambdabelow) << c.name;
        EXPECT_DOUBLE_EQ(o->lambdaabove, c.lambdaabove) << c.name;
        EXPECT_DOUBLE_EQ(o->level, c.level) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the table may give a source cut short.
        EXPECT_EQ(o->source.rfind(c.source, 0), 0u) << c.name << ": " << o->source;
        EXPECT_EQ(sweep::levelname(*o), c.level == 68 ? "68 %" : "90 %") << c.name;
    }
}

// Each kind of line gives its numbers in its own fields; an ellipse's one
// semi-axis is its error either side.
TEST(Observations, EachKindOfLineAndItsNumbers)
{
    // The level is read with or without a space before its per cent sign: 95 % and 68% both stand
    // here. The three lines also cover both star types and both units of an ellipse.
    std::string text = "neutron | ellipse-km | E | 1.5 0.1 12 0.8 | 95 % | A\n"
                       "dwarf | ellipse-rsun | W | 0.6 0.02 0.0125 0.0003 | 68% | B\n"
                       "neutron | lambda-max | L | 1.4 800 | 90 % | C\n";
    std::vector<Observation> all = sweep::readobservations(text, "f");
    // The indices below need all three entries, so a wrong count stops the test.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].what, Measured::ellipse);
    EXPECT_DOUBLE_EQ(all[0].massbelow, 0.1);
    EXPECT_DOUBLE_EQ(all[0].massabove, 0.1);
    EXPECT_DOUBLE_EQ(all[0].radiusabove, 0.8);
    EXPECT_DOUBLE_EQ(all[0].level, 95);
    // The ellipse-rsun kind is converted on reading, the centre and the semi-axis alike: 0.0125
    // becomes 8696.25 km and 0.0003 becomes 208.71 km.
    EXPECT_DOUBLE_EQ(all[1].radius, 0.0125 * rsun);
    EXPECT_DOUBLE_EQ(all[1].radiusbelow, 0.0003 * rsun);
    EXPECT_FALSE(all[1].neutron);
    EXPECT_EQ(all[2].what, Measured::lambdamax);
    EXPECT_DOUBLE_EQ(all[2].lambda, 800);
}

TEST(Observations, ABadLineIsNamedWithItsColumnAndWhatWasExpected)
{
    // A valid line that follows the bad one in the text; the reader has to throw for the bad line
    // all the same.
    const std::string good = "neutron | mass | PSR X | 2.0 -0.1 +0.1 | 68 % | A. Author 2020\n";
    struct Case {
        const char *line;
        const char *where; // file:line:column, the column where the field begins
        const char *expected;
    };
    // Columns count from 1. In "dwarf | mass | X | 2.0 -0.1 +0.1" the numbers begin at columns 20,
    // 24 and 29, and a bad number is reported at its own column. A wrong count of numbers is
    // reported at the first of them, a wrong count of fields at column 1, an empty field just
    // after its bar, and a quote in a name at the quote itself.
    const Case cases[] = {
        {"neutron | mass | PSR X | 2.0 -0.1 +0.1 | S", "f:2:1:", "six fields"},
        {"star | mass | PSR X | 2.0 -0.1 +0.1 | 68 % | S",
         "f:2:1:", "neutron or dwarf, not 'star'"},
        {"dwarf | heavy | X | 2.0 -0.1 +0.1 | 68 % | S", "f:2:9:", "the kind mass, radius-km"},
        {"dwarf | mass |  | 2.0 -0.1 +0.1 | 68 % | S", "f:2:15:", "the name"},
        {"dwarf | mass | Sirius \"B\" | 2.0 -0.1 +0.1 | 68 % | S", "f:2:23:", "without quotes"},
        {"dwarf | mass | X | 2.0 -0.1 | 68 % | S", "f:2:20:", "3 numbers: M -dM +dM"},
        {"dwarf | mass | X | 2.0 0.1 +0.1 | 68 % | S", "f:2:24:", "below the mass, with its minus"},
        {"dwarf | mass | X | 2.0 -0.1 0.1 | 68 % | S", "f:2:29:", "above the mass, with its plus"},
        {"dwarf | mass | X | -2.0 -0.1 +0.1 | 68 % | S",
         "f:2:20:", "a mass in solar masses above 0"},
        {"dwarf | mass | X | 2.0x -0.1 +0.1 | 68 % | S", "f:2:20:", "not '2.0x'"},
        {"dwarf | mass | X | 2.0 -2.5 +0.1 | 68 % | S", "f:2:24:", "smaller than the number"},
        {"dwarf | radius-km | X | 1 -0.1 +0.1 0 -1 +1 | 68 % | S", "f:2:37:", "a radius above 0"},
        {"dwarf | ellipse-km | X | 1 0.1 12 | 68 % | S", "f:2:26:", "4 numbers: M dM R dR"},
        {"dwarf | ellipse-km | X | 1 -0.1 12 1 | 68 % | S", "f:2:28:", "semi-axis in mass"},
        {"neutron | lambda-max | X | 1.4 | 90 % | S", "f:2:28:", "2 numbers: M L"},
        {"neutron | lambda-max | X | 1.4 -800 | 90 % | S", "f:2:32:", "deformability above 0"},
        {"neutron | lambda | X | 1.4 190 -200 +390 | 90 % | S",
         "f:2:32:", "smaller than the number"},
        {"dwarf | mass | X | 2.0 -0.1 +0.1 | 68 | S", "f:2:36:", "confidence level in per cent"},
        {"dwarf | mass | X | 2.0 -0.1 +0.1 | 100 % | S", "f:2:36:", "below 100"},
        {"dwarf | mass | X | 2.0 -0.1 +0.1 | 68 % |  ", "f:2:42:", "the source"},
    };
    for (const Case &c : cases) {
        try {
            // The comment line put in front makes the bad line the second, which shows that
            // skipped lines still count in the reported line number.
            sweep::readobservations("# a comment\n" + std::string(c.line) + "\n" + good, "f");
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.line << ": read without complaint";
        } catch (const std::runtime_error &e) {
            std::string what = e.what();
            // The position must open the message. The colon that ends the expected text keeps
            // column 2 from passing for column 20.
            EXPECT_EQ(what.rfind(c.where, 0), 0u) << c.line << ": " << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << c.line << ": " << what;
        }
    }
    // Blank lines and comments, even indented ones, give no entry and no error, so the good line
    // alone is counted.
    EXPECT_EQ(sweep::readobservations("\n  # blank and comment lines\n" + good, "f").size(), 1u);
}
