#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "run/answers.h"

struct WordCase {
    const char *word;
    double number;
};

TEST(Answers, WordValueIsTheLongestDecimalPrefix)
{
    const WordCase cases[] = {
        {"0", 0.0},
        {"1", 1.0},
        {"-5", -5.0},
        {"+2.5", 2.5},
        {"5.0e8", 5.0e8},
        {"1.1e20", 1.1e20},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e5x", 1e5},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2.9abc", 2.9},
        {"abc", 0.0},
        {"", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"nan", 0.0},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"0x1A", 0.0},
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"1e-400", 0.0},
    };
    for (const WordCase &c : cases)
        EXPECT_EQ(wordvalue(c.word), c.number) << "word \"" << c.word << "\"";
}

TEST(Answers, LongWordKeepsItsWholeValue)
{
    std::string word(80, '1');
    EXPECT_EQ(wordvalue(word), 1.1111111111111111e79);
}

struct IntCase {
    double v;
    std::int16_t i;
};

TEST(Answers, IntegersTruncateTowardZeroAndClamp)
{
    const IntCase cases[] = {
        {15.9, 15}, {-0.5, 0}, {-1.9, -1}, {2.9, 2}, {7.5, 7},  {70000, 32767},
        {32767, 32767}, {32767.9, 32767}, {-32768, -32768}, {-32768.9, -32768},
        {-1e300, -32768}, {DBL_MAX, 32767}, {-DBL_MAX, -32768},
    };
    for (const IntCase &c : cases)
        EXPECT_EQ(toint(c.v), c.i) << "answer " << c.v;
}
