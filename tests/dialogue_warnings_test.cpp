// Answers the dialogue takes as it always has though no star has them: one
// line on stderr each says what became of them, and the screen and the
// files stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "warning_texts.h"

namespace {

// Nothing of a warning is on the screen.
void expectscreenalone(const Outcome &r, const std::string &what)
{
    EXPECT_EQ(r.out.find("tolveri:"), std::string::npos) << what;
}

// The line of an answer whose word is not the number it gives.
std::string taken(const std::string &quoted, const std::string &why, const std::string &as)
{
    return "tolveri: the answer \"" + quoted + "\" " + why + ": taken as " + as + "\n";
}

// A word where a number is asked: the run is the one of the number it is
// taken as, with one more line on stderr, first of its own.
TEST(DialogueWarnings, AWordThatIsNoNumberIsTakenAsItsNumberAndSaidSo)
{
    const std::string notnumber = "is not a number";
    const struct {
        const char *what;
        std::string typed, meant; // answer files alike but for one word
        std::string line;
    } cases[] = {
        {"a rotation", "1\n0\n0\n1e6 abc 18 0 0\n", "1\n0\n0\n1e6 0 18 0 0\n",
         taken("abc", notnumber, "0")},
        {"the decimal prefix of a word", "1\n0\n0\n1e6 2.5rev 18 0 0\n",
         "1\n0\n0\n1e6 2.5 18 0 0\n", taken("2.5rev", notnumber, "2.5")},
        {"an exponent without digits", "1\n0\n0\n1e6 1e 18 0 0\n", "1\n0\n0\n1e6 1 18 0 0\n",
         taken("1e", notnumber, "1")},
        {"a parallax", "4\n1 x 0 7\n", "4\n1 0 0 7\n", taken("x", notnumber, "0")},
        {"the continue answer", "1\n0\n0\n1e6 0 18 0 no\n", "1\n0\n0\n1e6 0 18 0 0\n",
         taken("no", notnumber, "0")},
        {"beyond the range of doubles", "1\n0\n0\n1e6 1e400 18 0 0\n",
         "1\n0\n0\n1e6 1.7976931348623157e308 18 0 0\n",
         taken("1e400", "is beyond the range of numbers", "1.79769e+308")},
        {"below the smallest double", "1\n0\n0\n1e-400 0 18 0 0\n", "1\n0\n0\n0 0 18 0 0\n",
         taken("1e-400", "is below the smallest number above 0", "0")},
        // Control characters are shown, not sent to the terminal; a long
        // word is cut.
        {"an escape sequence", "1\n0\n0\n1e6 \x1b[2J 18 0 0\n", "1\n0\n0\n1e6 0 18 0 0\n",
         taken("\\x1b[2J", notnumber, "0")},
        {"a long word", "1\n0\n0\n1e6 " + std::string(60, 'w') + " 18 0 0\n",
         "1\n0\n0\n1e6 0 18 0 0\n", taken(std::string(40, 'w') + "...", notnumber, "0")},
    };
    for (const auto &c : cases) {
        Outcome typed = runtolveri(c.typed);
        Outcome meant = runtolveri(c.meant);
        EXPECT_EQ(typed.err, c.line + meant.err) << c.what;
        EXPECT_EQ(typed.out, meant.out) << c.what;
        EXPECT_EQ(typed.status, meant.status) << c.what;
        for (const char *name : resultfiles)
            EXPECT_EQ(typed.file(name), meant.file(name)) << c.what << ": " << name;
    }
}

// The model line of a value entry takes as typed.
std::string typedline(int model, const std::string &value, const std::string &then)
{
    return "tolveri: model " + std::to_string(model) + ": " + value + ": taken as typed; " + then +
           "\n";
}

const std::string nostar = "the model is no star";
const std::string unresumable =
    "no nucleus has it, and a resume of this set from restart.txt refuses it";

// Each such answer is said once, where it is typed or where its model is
// run; the screen goes on from the prompt after it as ever.
TEST(DialogueWarnings, AnswersNoStarHasAreTakenAndSaidOnStderr)
{
    const std::string rotation = "Enter floating-point rotation in revolutions/sec [try 0.0]: ";
    const std::string chemistry = "Chemistry, atomic number A";
    const std::string code = "ENTER condition code";
    const struct {
        const char *what;
        const char *answers;
        std::string err;
        std::string screen; // the screen where the line is said
    } cases[] = {
        {"a negative density", "1\n0\n0\n-1e6 0 0 0 0\n",
         typedline(0, "central density -1e+06 g/cm^3 is not above 0", nostar),
         "entered -1.000000e+06.\n" + rotation},
        {"a density of 0", "1\n0\n0\n0 0 18 0 0\n",
         typedline(0, "central density 0 g/cm^3 is not above 0", nostar) + nocode(0),
         "entered 0.000000e+00.\n" + rotation},
        {"Z of 0", "0\n0\n0\n1e8 0 0 12 18 0 0\n", typedline(0, "Z 0 is not above 0", unresumable) +
         nocode(0), "       entered Z = 0 for Wigner-Seitz corr.\n" + chemistry},
        {"Z of -3 and A of 0", "0\n0\n0\n1e8 0 -3 0 18 0 0\n",
         typedline(0, "Z -3 is not above 0", unresumable) +
             typedline(0, "A 0 is not above 0", unresumable) + nocode(0),
         "       entered A = 0.000000 \n" + code},
        {"an A of the second model", "0\n0\n0\n1e8 0 6 12 18 0 1\n1e8 0 6 -12 18 0 0\n",
         typedline(1, "A -12 is not above 0", unresumable) + nocodes(0, 2),
         "       entered A = -12.000000 \n" + code},
        {"a rotation of infinite rad/s", "1\n0\n0\n1e6 1e308 18 0 0\n",
         typedline(0, "rotation 1e+308 rev/sec is infinite in rad/sec", nostar) + nocode(0),
         "        inf rad/sec\n" + code},
        {"a rotation of minus infinite rad/s", "1\n0\n0\n1e6 -1e308 18 0 0\n",
         typedline(0, "rotation -1e+308 rev/sec is infinite in rad/sec",
                   nostar + ", and a resume of this set from restart.txt refuses it") +
             nocode(0),
         "        -inf rad/sec\n" + code},
        {"condition code 99 of a rotating model", "1\n0\n0\n1e15 0.5 99 1 0\n", nocode(0, 99),
         "Cond.code = 99\n"},
        {"condition code -3", "1\n0\n0\n1e15 0 -3 0 0\n", nocode(0, -3), "Cond.code = -3\n"},
        {"a D-quark mass whose law has no pressure", "1\n0\n0\n1e15 0 15 1e-300 0 0\n",
         "tolveri: model 0 (central density 1.000000e+15 g/cm^3, code 15) is no star: its law "
         "has no finite pressure at the centre; its internal thermal energy is not a number in "
         "the report\n",
         "Thermal energy = -nan\n"},
        {"a negative parallax", "4\n1 -0.3 0 7\n",
         "tolveri: parallax -0.3 seconds of arc is below 0: taken as typed, so the distances "
         "below are too\n",
         "seconds of arc: \nparallax = -3.000000e-01 seconds"},
        {"X and Y above 1", "4\n6\n3 0.8 0.5 1 1 0\n7\n",
         "tolveri: X 0.8 and Y 0.5 add up to more than 1: taken as typed, and mu is computed "
         "with Z = 1 - X - Y = -0.3\n",
         "Entered 0.500000\n\nAssume heavy element abundance 1 - X - Y = -0.300000\n"},
    };
    for (const auto &c : cases) {
        Outcome r = runtolveri(c.answers);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_NE(r.out.find(c.screen), std::string::npos) << c.what;
        expectscreenalone(r, c.what);
    }
}

// A step limit of 0 or below lets no model take a step: each model says
// it stopped at the limit, whichever of them was typed.
TEST(DialogueWarnings, StepLimitNotAboveZeroStopsEveryModelAtIt)
{
    for (const char *limit : {"0", "-5", "abc"}) {
        std::string answers = std::string("1\n1 ") + limit + " 5\n0\n1e15 0 10 0 1\n1e8 0 1 0 0\n";
        Outcome r = runtolveri(answers);
        std::string said = limit == std::string("abc") ? "0" : limit;
        std::string err = limit == std::string("abc") ? taken("abc", "is not a number", "0") : "";
        err += "tolveri: step limit " + said +
               " is not above 0: taken as typed; no model takes a step\n";
        for (const char *model : {"0 (central density 1.000000e+15 g/cm^3, code 10)",
                                  "1 (central density 1.000000e+08 g/cm^3, code 1)"})
            err += std::string("tolveri: model ") + model + " stopped at the step limit of " +
                   said + " before its surface; a larger step limit or a smaller step divisor "
                          "lets it reach it\n";
        EXPECT_EQ(r.status, 0) << limit;
        EXPECT_EQ(r.err, err) << limit;
        EXPECT_EQ(count(r.out, "Steps = 0\n"), 2) << limit;
        expectscreenalone(r, limit);
    }
}

} // namespace
