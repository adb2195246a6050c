// Warnings on stderr, the screen unchanged: a model stopped at its step
// limit before its surface, and a step limit or divisor cut to 32767; a
// sweep's models with too few shells or beyond Buchdahl's limit.
#include <gtest/gtest.h>

#include <string>

#include "constants.h"
#include "csv.h"
#include "harness.h"

namespace {

// What helps a sweep's model that stopped at a step limit below 32767.
const std::string belowlimit = "a larger --steps lets them reach their surface (a larger "
                               "--divisor does not; a smaller one reaches it in fewer, coarser "
                               "shells)";

const std::string shortof = " before its surface; a larger step limit or a smaller step divisor "
                            "lets it reach it\n";

struct Case {
    const char *answers;
    std::string err;
};

// A carbon white dwarf of 1e6 g/cm^3 is 5429 steps of 2 km deep, one of
// 1e11 g/cm^3 650 steps of 1 km.
const Case cases[] = {
    {"0 0 0  1e11 0 6 12 0 0 0", ""},
    {"0 1 200 5 0  1e6 0 6 12 0 0 0",
     "tolveri: model 0 (central density 1.000000e+06 g/cm^3, code 0) stopped at the step limit "
     "of 200" + shortof},
    {"0 1 700 5 0  1e11 0 6 12 0 0 1  1e6 0 6 12 1 0 0",
     "tolveri: model 1 (central density 1.000000e+06 g/cm^3, code 1) stopped at the step limit "
     "of 700" + shortof},
    {"0 1 32767 5 0  1e11 0 6 12 0 0 0", ""},
    {"0 1 40000 5 0  1e11 0 6 12 0 0 0",
     "tolveri: step limit 40000 is above 32767 and is cut to 32767\n"},
    {"0 1 2000 1e5 0  1e11 0 6 12 0 0 0",
     "tolveri: step divisor 100000 is above 32767 and is cut to 32767\n"
     "tolveri: model 0 (central density 1.000000e+11 g/cm^3, code 0) stopped at the step limit "
     "of 2000" + shortof},
};

} // namespace

TEST(Warnings, TheDialogueWarnsOnStderrOnly)
{
    for (const Case &c : cases) {
        Outcome r = runtolveri(c.answers);
        EXPECT_EQ(r.status, 0) << c.answers;
        EXPECT_EQ(r.err, c.err) << c.answers;
        Outcome literal = runtolveri(c.answers, "", TOLVERI_LITERAL_EXE);
        EXPECT_EQ(r.out, literal.out);
    }
}

TEST(Warnings, ASweepCountsItsModelsCutShort)
{
    // A Harrison-Wheeler star of 1e14 g/cm^3 needs more than 2000 steps of
    // 0.4 km, the denser ones fewer.
    Outcome r = runargs("sweep --code 10 --from 1e14 --to 1e16 --models 3 --steps 2000");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "tolveri sweep: 1 of 3 models stopped at the step limit of 2000 before their "
                     "surface; " + belowlimit + "\n");
    EXPECT_EQ(count(r.out, "  step limit\n"), 1) << r.out;
    EXPECT_EQ(count(r.out, "  surface\n"), 2) << r.out;
}

namespace {

// One Harrison-Wheeler or Baym-Bethe-Pethick model and how the sweep marks
// it in the table's ending, the CSV file and on stderr.
struct Marked {
    const char *args;
    const char *ending;    // the table's end column
    bool coarse, compact;  // the CSV's coarse and beyond_buchdahl
    std::string err;
};

// At 1e14 g/cm^3 a Harrison-Wheeler star is about 26 km deep (converged):
// at divisor 1 its 2 km shells reach a false surface in 5, at divisor 3 it
// takes 28067 of 0.67 km, at divisor 5 it needs more than 32767 of 0.4 km.
// Baym-Bethe-Pethick at 1.65e16 g/cm^3 puts 1.13 solar masses within 3.6 km.
const Marked marked[] = {
    {"--code 10 --from 1e14 --divisor 1", "surface, coarse", true, false,
     "tolveri sweep: 1 of 1 models reached their surface in fewer than 100 shells (coarse): "
     "their numbers are not resolved; --solver converged gives their structure\n"},
    {"--code 10 --from 1e14 --divisor 3", "surface", false, false, ""},
    {"--code 10 --from 1e14", "step limit", false, false,
     "tolveri sweep: 1 of 1 models stopped at the step limit of 32767 before their surface; "
     "--steps is at its limit, so only a smaller --divisor (fewer, coarser shells) or --solver "
     "converged remain\n"},
    {"--code 12 --from 1.65e16", "surface, beyond Buchdahl", false, true,
     "tolveri sweep: 1 of 1 models are beyond Buchdahl: 2GM/Rc^2 above 8/9, more compact than "
     "any static star; the prescribed relativistic equations allow it, --solver converged gives "
     "their TOV stars\n"},
};

} // namespace

TEST(Warnings, AModelThatIsNoStarIsMarkedWhereverItIsShown)
{
    for (const Marked &m : marked) {
        Outcome r = runargs(std::string("sweep ") + m.args + " --csv c.csv");
        EXPECT_EQ(r.status, 0) << m.args;
        EXPECT_TRUE(endswith(r.out, std::string("  ") + m.ending + "\n")) << r.out;
        EXPECT_EQ(r.err, m.err) << m.args;
        auto rows = readcsv(r.file("c.csv"));
        ASSERT_EQ(rows.size(), 1u) << m.args;
        auto &row = rows[0];
        EXPECT_EQ(row["coarse"], m.coarse ? "1" : "0") << m.args;
        EXPECT_EQ(row["beyond_buchdahl"], m.compact ? "1" : "0") << m.args;
        if (row["ending"] != "surface")
            continue;
        EXPECT_EQ(std::stoi(row["steps"]) < 100, m.coarse) << m.args;
        // 2GM/Rc^2 of the upper-bound mass within the polar radius.
        double compactness = 2 * g * std::stod(row["mass_upper_msun"]) * msolar /
                             (std::stod(row["polar_radius_km"]) * 1e5 * c * c);
        EXPECT_EQ(compactness > 8.0 / 9.0, m.compact) << m.args << ": " << compactness;
    }
}
