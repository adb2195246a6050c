// Warnings on stderr, the screen unchanged: a model stopped at its step
// limit before its surface, and a step limit or divisor cut to 32767.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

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
    Outcome r = runargs("sweep --code 10 --from 1e14 --to 1e17 --models 4 --steps 2000");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "tolveri sweep: 1 of 4 models stopped at the step limit of 2000 before their "
                     "surface; a larger --steps or a smaller --divisor lets them reach it\n");
    EXPECT_EQ(count(r.out, "  step limit\n"), 1) << r.out;
    EXPECT_EQ(count(r.out, "  surface\n"), 3) << r.out;
}
