// The calculators of the menu of basic stellar variables: distance from the
// parallax, luminosity with and without the bolometric correction, the
// radius, and the spectral-type table.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "sketch_screens.h"

using namespace sketch;

namespace {

// Ends at the prompt with no echo after it: this calculator shows the parallax typed only in its
// result line, unlike the others, which print "Entered ..." after each input.
const std::string parallaxhead = "\nCOMPUTE DISTANCE FROM PARALLAX.\n\n"
                                 " Parallax to typical stars:\n"
                                 " Sirius         -> 0.377 seconds of arc.\n"
                                 " Alpha Centauri -> 0.753 seconds of arc.\n"
                                 "\nEnter the floating-point parallax in seconds of arc: ";
// Has no newline in front, because the result and the refusal of this calculator both end in an
// empty line of their own.
const std::string parallaxclose = "ENTER 0 to return, or 1 to continue computing parallaxes: ";

const std::string withbchead = "\nCOMPUTE L/Lsun, M/Msun,& absolute magnitude M\n"
                               "from r in light-years and the visual magnitude m, including\n"
                               "the bolometric correcton BC for atmospheric absorption.\n\n";
const std::string withoutbchead = "\nCOMPUTE L/Lsun, M/Msun,& absolute magnitude M\n"
                                  "from r in parsecs and the visual magnitude m, WITHOUT\n"
                                  "the bolometric correction for atmospheric absorption.\n\n";
const std::string distancemagnitude =
    "Enter the floating-point distance to the star in light-years: "
    "Entered 32.600000 light-years.\n"
    "\nEnter the floating-point visual magnitude m on the charts: Entered m = 4.830000\n";
const std::string withbcclose =
    "\nENTER 1 to continue calc from r, m, & Tsurface or 0 to return: ";
// Differs from the question of the corrected calculator only in "and" for "&"; the two stay apart
// so that each calculator is held to its own wording.
const std::string withoutbcclose =
    "\nENTER 1 to continue calc from r, m, and Tsurface or 0 to return: ";

const std::string radiushead = "\nCOMPUTE R/Rsun stellar radius from Tsurface and L/Lsun.\n\n"
                               "Enter floating-point Tsurface in degrees Kelvin : ";
const std::string radiusclose = "\nEnter 1 to continue R/Rsun calc, or 0 to return: ";

// The answers of one pass through calculator `choice`, then `closing`.
Outcome calculate(const std::string &choice, const std::string &inputs,
                  const std::string &closing)
{
    // 4 opens the menu of basic variables and 7 leaves it. The 7 reaches the menu only if `inputs`
    // holds exactly the answers the calculator reads and `closing` returns from it. Several inputs
    // may share a line, as in "32.6 4.83 5770" for three prompts.
    return runtolveri("4\n" + choice + "\n" + inputs + "\n" + closing + "\n7\n");
}

} // namespace

TEST(Calculators, DistanceFromParallaxOfOneAndOfSirius)
{
    // Two passes in one visit: parallax 1, then 1 to go on, then 0.377, then 2, which returns just
    // as 0 does.
    Outcome r = runtolveri("4\n1\n1\n1\n0.377\n2\n7\n");
    std::string s = dialogue(r);
    EXPECT_TRUE(has(s, basicmenu + parallaxhead + "\nparallax = 1.000000e+00 seconds, r = "));
    // Each distance is found by the unit of the parallax printed before it: light-years follow the
    // seconds, parsecs the degrees and meters the radians.
    EXPECT_NEAR(numberafter(s, "seconds, r = "), 3.26, 5e-3);
    EXPECT_NEAR(numberafter(s, "degrees, r = "), 1.00, 5e-3);
    EXPECT_NEAR(numberafter(s, "radians. r = "), 3.09e16, 5e13);
    // One second of arc is 1/3600 of a degree, 2.78e-4, and 4.85e-6 radians.
    EXPECT_NEAR(numberafter(s, "light-years.\n         = "), 2.78e-4, 5e-7);
    EXPECT_NEAR(numberafter(s, "parsecs.\n         = "), 4.85e-6, 5e-9);
    EXPECT_TRUE(has(s, " meters.\n\n" + parallaxclose + "Entered 1 .\n\n" + parallaxhead +
                           "\nparallax = 3.770000e-01 seconds, r = "));
    // The last argument skips the first match, so this reads the second pass: 1/0.377 is 2.65
    // parsecs, or 8.65 light-years.
    EXPECT_NEAR(numberafter(s, "seconds, r = ", 1), 8.65, 5e-3);
    EXPECT_NEAR(numberafter(s, "degrees, r = ", 1), 2.65, 5e-3);
    EXPECT_TRUE(endswith(s, parallaxclose + "Entered 2 .\n\n" + basicmenu + exitline));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(wrotenofile(r));
}

TEST(Calculators, SunAtTenParsecsWithTheCorrection)
{
    Outcome r = calculate("2", "32.6 4.83 5770", "0");
    std::string s = dialogue(r);
    // With the correction the luminosity comes out as exactly one Sun, which makes the mass and
    // the radius 1 as well, whatever the exponent x.
    EXPECT_TRUE(has(s, basicmenu + withbchead + distancemagnitude +
                           "\nEnter Tsurface in deg. Kelvin for bolometric correction: "
                           "Entered 5.770000e+03 Kelvin.\n"
                           "\nL/Lsun = 1.000000e+00.  Bolometric correction BC = "));
    EXPECT_NEAR(numberafter(s, "Bolometric correction BC = "), -6.88e-2, 5e-5);
    // 4.83 with the correction of about -0.0688 added gives 4.761176, so this line also holds the
    // correction to six decimals.
    EXPECT_TRUE(has(s, "\n1.000000 < M/Msun < 1.000000,  3 < x < 4.\n"
                       "M/Msun = 1.000000 , x = 3.409000  best mass-luminosity chart fit.\n"
                       "R/Rsun = 1.000000e+00\n"
                       "Visual magnitude   m = 4.830000\n"
                       "Absolute magnitude with bolometric correction M + B.C. = 4.761176\n"
                       "r = 3.260000e+01 light-years = 1.000000e+01 parsecs.\n" +
                           withbcclose + "Entered 0\n" + basicmenu + exitline));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(wrotenofile(r));
}

TEST(Calculators, SunAtTenParsecsWithoutTheCorrectionLooksFainter)
{
    Outcome r = calculate("3", "32.6 4.83 5770", "0");
    std::string s = dialogue(r);
    EXPECT_TRUE(has(s, basicmenu + withoutbchead + distancemagnitude +
                           "\nEnter floating-point Tsurface in degrees Kelvin : "
                           "Entered 5.770000e+03 Kelvin.\n\n"
                           "\nL/Lsun = "));
    // Leaving out the correction of -0.0688 magnitudes lowers the luminosity to 10^(-0.4 *
    // 0.0688), about 0.94.
    EXPECT_NEAR(numberafter(s, "\nL/Lsun = "), 0.94, 5e-3);
    // Fainter than the Sun: the bound for x = 4, printed first, is the larger.
    double first = numberafter(s, "e-01.\n");
    // The first bound is found by the end of the luminosity, "e-01.", which holds only while
    // L/Lsun lies between 0.1 and 1; the second follows the inequality sign.
    double second = numberafter(s, " < M/Msun < ");
    // The fourth root of 0.94 is 0.985 and the cube root 0.980. Both pass the two checks below, so
    // only this comparison notices bounds printed in the wrong order.
    EXPECT_GT(first, second);
    EXPECT_NEAR(first, 0.98, 1e-2);
    EXPECT_NEAR(second, 0.98, 1e-2);
    EXPECT_TRUE(has(s, ",   3 < x < 4.\nM/Msun = "));
    EXPECT_NEAR(numberafter(s, "\nM/Msun = "), 0.98, 5e-3);
    EXPECT_TRUE(has(s, " , x = 3.409000 , best mass-luminosity chart fit.\nR/Rsun = "));
    // At the Sun's temperature the radius is the square root of the luminosity: the root of 0.94
    // is 0.97.
    EXPECT_NEAR(numberafter(s, "R/Rsun = "), 0.97, 5e-3);
    EXPECT_TRUE(has(s, "\nVisual magnitude   m = 4.830000, absolute magnitude M = 4.830000\n"
                       "r = 3.260000e+01 light-years = 1.000000e+01 parsecs.\n" +
                           withoutbcclose + "Entered 0\n" + basicmenu + exitline));
    EXPECT_EQ(r.status, 0);
}

TEST(Calculators, RadiusOfAHotterBrighterStar)
{
    // 11540 is twice 5770, so the radius is the root of 100 times (1/2) squared, 10 * 0.25 = 2.5.
    Outcome r = calculate("5", "11540 100", "0");
    EXPECT_TRUE(has(dialogue(r), basicmenu + radiushead +
                                     "Entered 1.154000e+04 Kelvin.\n\n"
                                     "Enter L/Lsun : Entered L/Lsun = 1.000000e+02\n"
                                     "\nR/Rsun = 2.500000e+00\n" +
                                     radiusclose + "Entered 0\n" + basicmenu + exitline));
    EXPECT_EQ(r.status, 0);
}

// One input at or past the edge of what a calculator can compute. `before`, `line` and `close` are
// compared as one run of text, which shows that nothing else is printed between them; with an
// empty `line` neither `before` nor `close` is looked at.
struct Undefined {
    const char *choice;
    const char *inputs;
    std::string before; // the end of the last echo
    std::string line;   // printed in place of the results; empty when they are computed
    std::string close;  // the closing question that follows
};

TEST(Calculators, InputsWithoutAResultPrintOneLine)
{
    const std::string nodistance = "\nNo distance: a parallax of 0 seconds of arc.\n\n";
    // The corrected calculator needs the logarithm of Tsurface, so a negative temperature is
    // refused here as well as 0.
    const std::string noluminosity = "\nNo result: the distance and Tsurface must be above 0.\n";
    // Without the correction Tsurface enters only squared, so just 0 is refused, and the row with
    // -5770 below expects results.
    const std::string noluminosity2 =
        "\nNo result: the distance must be above 0 and Tsurface not 0.\n";
    // The radius divides by Tsurface squared and takes the root of L/Lsun; a luminosity of 0 is
    // therefore still allowed and gives a radius of 0.
    const std::string noradius = "\nNo result: Tsurface must not be 0 and L/Lsun not below 0.\n";
    const Undefined cases[] = {
        {"1", "0", parallaxhead, nodistance, parallaxclose},
        {"1", "-1", parallaxhead, "", parallaxclose},
        {"2", "0 4.83 5770", "Kelvin.\n", noluminosity, withbcclose},
        {"2", "-32.6 4.83 5770", "Kelvin.\n", noluminosity, withbcclose},
        {"2", "32.6 4.83 0", "Kelvin.\n", noluminosity, withbcclose},
        {"2", "32.6 4.83 -5770", "Kelvin.\n", noluminosity, withbcclose},
        {"3", "0 4.83 5770", "Kelvin.\n\n", noluminosity2, withoutbcclose},
        {"3", "-32.6 4.83 5770", "Kelvin.\n\n", noluminosity2, withoutbcclose},
        {"3", "32.6 4.83 0", "Kelvin.\n\n", noluminosity2, withoutbcclose},
        {"3", "32.6 4.83 -5770", "Kelvin.\n\n", "", withoutbcclose},
        {"5", "0 100", "L/Lsun = 1.000000e+02\n", noradius, radiusclose},
        {"5", "5770 -1", "L/Lsun = -1.000000e+00\n", noradius, radiusclose},
        {"5", "5770 0", "L/Lsun = 0.000000e+00\n", "", radiusclose},
    };
    for (const Undefined &c : cases) {
        Outcome r = calculate(c.choice, c.inputs, "0");
        std::string s = dialogue(r);
        std::string where = std::string("choice ") + c.choice + ", answers " + c.inputs;
        if (!c.line.empty()) {
            EXPECT_TRUE(has(s, c.before + c.line + c.close + "Entered 0")) << where;
            // These labels belong to results alone. The refusal says "a parallax of 0", without
            // the equals sign, and so does not match.
            EXPECT_FALSE(has(s, "R/Rsun = ")) << where;
            EXPECT_FALSE(has(s, "parallax = ")) << where;
        } else {
            // Every refusal begins with "No ", so this one search covers all of them.
            EXPECT_FALSE(has(s, "No ")) << where;
            // Either label will do, since the parallax calculator prints no radius and the others
            // print no parallax.
            EXPECT_TRUE(has(s, "R/Rsun = ") || has(s, "parallax = ")) << where;
        }
        EXPECT_EQ(r.status, 0) << where;
        EXPECT_TRUE(wrotenofile(r)) << where;
    }
    // A negative Tsurface squares away in the radius of either calculator.
    EXPECT_NEAR(numberafter(dialogue(calculate("3", "32.6 4.83 -5770", "0")), "R/Rsun = "), 0.97,
                5e-3);
    // The ratio 5770 / -11540 is -0.5 and its square 0.25, the same 2.5 as for the positive
    // temperature.
    EXPECT_TRUE(has(dialogue(calculate("5", "-11540 100", "0")), "\nR/Rsun = 2.500000e+00\n"));
    EXPECT_TRUE(has(dialogue(calculate("5", "5770 0", "0")), "\nR/Rsun = 0.000000e+00\n"));
}

// A calculator with one set of valid inputs. `head` is printed at the start of each pass, so
// counting it counts the passes.
struct Calculator {
    const char *choice;
    const char *inputs;
    std::string head;
};

TEST(Calculators, OnlyOneRepeatsACalculator)
{
    const Calculator calculators[] = {
        {"1", "1", parallaxhead},
        {"2", "32.6 4.83 5770", withbchead},
        {"3", "32.6 4.83 5770", withoutbchead},
        {"5", "5770 1", radiushead},
    };
    for (const Calculator &c : calculators) {
        // The answer is cut to a whole number, so 0.9 counts as 0 and returns; text that is no
        // number returns too.
        for (const char *closing : {"0", "2", "-1", "text", "0.9"}) {
            std::string s = dialogue(calculate(c.choice, c.inputs, closing));
            EXPECT_EQ(count(s, c.head), 1) << "choice " << c.choice << ", closing " << closing;
            // The menu shows once on entry and once after the return. A closing answer taken for a
            // repeat would change both counts.
            EXPECT_EQ(count(s, basicmenu), 2) << "choice " << c.choice << ", closing " << closing;
        }
        // 1.9 is cut to 1 and starts a second pass, which needs the inputs once more before the
        // closing 0.
        std::string again = std::string(c.inputs) + "\n1.9\n" + c.inputs;
        std::string s = dialogue(calculate(c.choice, again, "0"));
        EXPECT_EQ(count(s, c.head), 2) << "choice " << c.choice;
        EXPECT_TRUE(has(s, "Entered 1")) << "choice " << c.choice;
    }
}

TEST(Calculators, SpectralTableShowsOnceForAnyAnswer)
{
    // The last line waits for an answer but does not echo it, so the menu must follow directly in
    // the comparison below.
    const std::string table =
        "Spectral Type and Tsurface in degrees Kelvin (after Derezez)\n"
        "   Regular Main Sequence Stars [V]    || Giant Stars [III]\n"
        "Type  Temp    Type Temp   Type  Temp  || Type  Temp\n"
        "O5-O7 38000K  A0  10800K  K0    5240K || G5    5010K\n"
        "O8-O9 35000K  A2   9730K  K2    4780K || G8    4870K\n"
        "O9.5  31900K  A5   8620K  K5    4558K?|| K0    4720K\n"
        "              A7   8190K  K7    4410K || K2    4460K\n"
        "B0    30000K                          || K3    4210K\n"
        "B0.5  27000K  F0   7240K  M0    3920K || K4    4010K\n"
        "B1    24200K  F2   6930K  M1    3680K || K5    3780K\n"
        "B2    22100K  F5   6540K  M2    3500K || M0    3660K\n"
        "B3    18800K  F8   6200K  M3    3360K || M1    3600K\n"
        "B5    16400K              M4    3230K || M2    3500K\n"
        "B6    15400K  G0   5920K  M5    3120K || M3    3300K\n"
        "B7    14500K  G2   5780K  M6    2500K?|| M4    3100K\n"
        "B8    13400K  G5   5610K  M7    2380K?|| M5    2950K\n"
        "B9    13400K  G8   5490K  M8    2260K || M6    2800K\n"
        "Spectral Type Characteristics\n"
        "O > 25000K,          B 11000K < T < 25000K, A 7500K < T < 11000K\n"
        "F 6000K < T < 7500K, G 5000K < T < 6000K,   K 3500K < T < 5000K\n"
        "M 2200K < T < 3500K. Classes with different spectral lines are:\n"
        "S 2200K < T < 3500K, R(C) 5000K < T < 3500K,N(C) 3500 < T < 2200,\n"
        "W > 25000K,          WC > 25000K,           WN > 25000K [Wolf-Rayets]\n"
        "ENTER 1 to continue: ";
    for (const char *pause : {"1", "0", "text"}) {
        // Does not go through calculate(), which sends a closing answer after the inputs; the
        // table reads just one answer, and the menu would take the extra one as a choice.
        Outcome r = runtolveri(std::string("4\n4\n") + pause + "\n7\n");
        // The whole dialogue is compared, not searched, so a second table or a stray line fails as
        // surely as a changed entry.
        EXPECT_EQ(dialogue(r), basicmenu + table + basicmenu + exitline) << "pause " << pause;
        EXPECT_EQ(r.status, 0);
    }
}
