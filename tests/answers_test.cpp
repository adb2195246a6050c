/*
 * Checks how typed answers become numbers. Words go through wordvalue and are compared as exact
 * doubles, with no tolerance, so a result one bit off fails; toint is checked separately for the
 * narrowing to 16 bits. One test instead runs the program itself through a shell, to see a huge
 * word refused and the next one taken as the following answer.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "harness.h"
#include "shell.h"
#include "state/answers.h"

struct WordCase {
    const char *word;
    double number;
};

TEST(Answers, WordValueIsTheLongestDecimalPrefix)
{
    // An exponent mark without digits is left out of the prefix, so "1e+" gives 1. "0x1A" stops
    // after its 0, and words without a leading number give 0. Overflow clamps to DBL_MAX with the
    // sign kept, never infinity.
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

TEST(Answers, DigitsBeyondTheKeptOnesStillDecideTheRounding)
{
    // 1 + 2^-53 lies halfway between 1 and the next double, 1 + 2^-52, and
    // rounds to the even 1; anything above it, however far down, rounds up.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    // Twice the kept count puts a digit appended after these zeros beyond the kept ones.
    const std::string zeros(2 * Decimal::kept, '0');
    // In the leading-zeros case, n zeros make 5 x 10^-(n+1); the exponent n+5 brings that to 5 x
    // 10^4 = 50000.
    const struct {
        std::string word;
        double number;
    } cases[] = {
        {half, 1.0},
        {half + zeros, 1.0},
        {half + zeros + "1", 1.0000000000000002},
        {half + zeros + "1e0", 1.0000000000000002},
        // Leading zeros of any number only move the point.
        {"0." + zeros + "5e" + std::to_string(zeros.size() + 5), 50000.0},
        {"1" + zeros + "e-" + std::to_string(zeros.size()), 1.0},
        {"-" + std::string(Decimal::kept + 1, '9') + ".5x", -DBL_MAX},
        {"0." + std::string(Decimal::kept + 1, '3'), 1.0 / 3},
        {"1e99999999999999999999", DBL_MAX},
        {"1e-99999999999999999999", 0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wordvalue(c.word), c.number) << "word of " << c.word.size() << " bytes";
}

TEST(Answers, WordOfAnyLengthIsReadWholeInBoundedMemory)
{
    // A density of 10^8 digits, larger than any double, is read as the
    // largest double and refused; the next word is the next answer. Peak
    // memory grows by far less than the word.
    auto density = [](const std::string &digits) {
        // The density is printed without a newline, so the space before 1e6 is what ends the word.
        return "{ printf '1\\n0\\n0\\n'; " + digits +
               "; printf ' 1e6 0 18 0 0\\n'; } | \"$TOLVERI\" > screen";
    };
    std::string small = freshdir(), large = freshdir();
    Ended a = runshell(small, density("printf 9"));
    Ended b = runshell(large, density("head -c 100000000 /dev/zero | tr '\\0' 9"));
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_NE(readfile(large + "/screen")
                  .find("in scientific notation:entered 1.797693e+308.\n\n"
                        "Error: enter a density < 1.1e20 \n"
                        "Enter the central density for model=0 in scientific notation:"
                        "entered 1.000000e+06.\n"),
              std::string::npos);
    // The one-digit run is the baseline for the program's own memory. The bound is 16 MiB, while
    // the word takes about 95 MiB, so storing it whole would fail.
    EXPECT_LT(b.peakkb - a.peakkb, 16 * 1024) << a.peakkb << " KiB, then " << b.peakkb;
}

struct IntCase {
    double v;
    std::int16_t i;
};

TEST(Answers, IntegersTruncateTowardZeroAndClamp)
{
    // 70000 must clamp to 32767; wrapping to 16 bits would give 4464.
    const IntCase cases[] = {
        {15.9, 15}, {-0.5, 0}, {-1.9, -1}, {2.9, 2}, {7.5, 7},  {70000, 32767},
        {32767, 32767}, {32767.9, 32767}, {-32768, -32768}, {-32768.9, -32768},
        {-1e300, -32768}, {DBL_MAX, 32767}, {-DBL_MAX, -32768},
    };
    for (const IntCase &c : cases)
        EXPECT_EQ(toint(c.v), c.i) << "answer " << c.v;
}
