// The published measurements the program carries: the numbers of the
// pulsars, the merger and the white dwarfs as published, each with its
// source; and the reader, which says where a line of the file is wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sweep/observations.h"

using sweep::Measured;
using sweep::Observation;

namespace {

// White-dwarf radii are published in nominal solar radii (IAU 2015 B3).
constexpr double rsun = 695700.0;

// Finds the first observation, in list order, whose name begins with `name`, or null if there is
// none. The prefix must therefore tell entries apart: the two for PSR J0030+0451 are asked for up
// to the word after the parenthesis. The pointer goes into the list that observations() returns,
// so that list has to outlive this call.
const Observation *named(const std::string &name)
{
    // rfind with position 0 can match at the start of the name only.
    for (const Observation &o : sweep::observations())
        if (o.name.rfind(name, 0) == 0)
            return &o;
    return nullptr;
}

} // namespace

TEST(Observations, TheCarriedFileHoldsThePublishedNumbers)
{
    struct Case {
        const char *name;
        bool neutron;
        Measured what;
        // Masses are in solar masses, radii in km: 0.008098 * rsun is about 5634 km. Both error
        // bars are positive sizes, the lower one too. A 0 stands for a number that the kind of
        // measurement lacks, and it is compared like the others.
        double mass, below, above, radius, radiusbelow, radiusabove, lambda;
    };
    const Case cases[] = {
        {"PSR J0740+6620", true, Measured::mass, 2.08, 0.07, 0.07, 0, 0, 0, 0},
        {"PSR J0348+0432", true, Measured::mass, 2.01, 0.04, 0.04, 0, 0, 0, 0},
        {"PSR J0030+0451 (Riley", true, Measured::radius, 1.34, 0.16, 0.15, 12.71, 1.19, 1.14, 0},
        {"PSR J0030+0451 (Miller", true, Measured::radius, 1.44, 0.14, 0.15, 13.02, 1.06, 1.24, 0},
        {"GW170817", true, Measured::lambdamax, 1.4, 0, 0, 0, 0, 0, 800},
        {"Sirius B", false, Measured::radius, 1.018, 0.011, 0.011, 0.008098 * rsun,
         0.000046 * rsun, 0.000046 * rsun, 0},
        {"40 Eridani B", false, Measured::radius, 0.573, 0.018, 0.018, 0.01308 * rsun,
         0.00020 * rsun, 0.00020 * rsun, 0},
        {"Procyon B", false, Measured::radius, 0.592, 0.006, 0.006, 0.01232 * rsun,
         0.00032 * rsun, 0.00032 * rsun, 0},
    };
    // With the lookups below, the equal count means that an entry added to the carried file fails
    // here until it has its row.
    EXPECT_EQ(sweep::observations().size(), sizeof cases / sizeof *cases);
    for (const Case &c : cases) {
        const Observation *o = named(c.name);
        // Stops the test before a null pointer is read.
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
        EXPECT_GT(o->source.size(), 10u) << c.name << ": every number has its source";
    }
}

TEST(Observations, ABadLineIsNamedWithItsColumnAndWhatWasExpected)
{
    // A valid line, put after each bad one, so that the complaint can only come from the bad line;
    // the last check shows that it reads by itself.
    const std::string good = "neutron | mass | PSR X | 2.0 -0.1 +0.1 | A. Author 2020\n";
    struct Case {
        const char *line;
        // The closing colon keeps column 2 from matching 20 or 29.
        const char *where; // file:line:column, the column where the field begins
        const char *expected;
    };
    // Columns count from 1. In "dwarf | mass | X | 2.0 0.1 +0.1 | S" the mass begins at 20 and the
    // unsigned 0.1 at 24, the column told. An empty field is placed right after its bar, as 15 for
    // the missing name.
    const Case cases[] = {
        {"neutron | mass | PSR X | 2.0 -0.1 +0.1", "f:2:1:", "five fields"},
        {"star | mass | PSR X | 2.0 -0.1 +0.1 | S", "f:2:1:", "neutron or dwarf, not 'star'"},
        {"dwarf | heavy | X | 2.0 -0.1 +0.1 | S", "f:2:9:", "the kind mass, radius-km"},
        {"dwarf | mass |  | 2.0 -0.1 +0.1 | S", "f:2:15:", "the name"},
        {"dwarf | mass | Sirius \"B\" | 2.0 -0.1 +0.1 | S", "f:2:23:", "without quotes"},
        {"dwarf | mass | X | 2.0 -0.1 | S", "f:2:20:", "3 numbers: M -dM +dM"},
        {"dwarf | mass | X | 2.0 0.1 +0.1 | S", "f:2:24:", "below the mass, with its minus"},
        {"dwarf | mass | X | 2.0 -0.1 0.1 | S", "f:2:29:", "above the mass, with its plus"},
        {"dwarf | mass | X | -2.0 -0.1 +0.1 | S", "f:2:20:", "a mass in solar masses above 0"},
        {"dwarf | mass | X | 2.0x -0.1 +0.1 | S", "f:2:20:", "not '2.0x'"},
        {"dwarf | radius-km | X | 1 -0.1 +0.1 0 -1 +1 | S", "f:2:37:", "a radius above 0"},
        {"neutron | lambda-max | X | 1.4 | S", "f:2:28:", "2 numbers: M L"},
        {"neutron | lambda-max | X | 1.4 -800 | S", "f:2:32:", "deformability above 0"},
        {"dwarf | mass | X | 2.0 -0.1 +0.1 |  ", "f:2:35:", "the source"},
    };
    for (const Case &c : cases) {
        try {
            // The comment line ahead makes the bad line the second, so skipped lines must be
            // counted too.
            sweep::readobservations("# a comment\n" + std::string(c.line) + "\n" + good, "f");
            ADD_FAILURE() << c.line << ": read without complaint";
        } catch (const std::runtime_error &e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind(c.where, 0), 0u) << c.line << ": " << what;
                        EXPECT_NE(what.find(c.expected), std::string::npos) << c.line << ": " << what;
        }
    }
    // Blank and indented comment lines give no observation, which leaves one.
    EXPECT_EQ(sweep::readobservations("\n  # blank and comment lines\n" + good, "f").size(), 1u);
}
