// The DUDI VAROZU's menus: the star list of main-menu choice 3, the menu of
// basic stellar variables and the polytrope section of choice 4, their exits
// and their answer to a closed stdin.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "sketch_screens.h"

using namespace sketch;

namespace {

const std::string basicpause = "Enter 1 continue: ";
const std::string chemistrypause = "Enter 1 to continue: ";
const std::string basicerror = "Entry Error. Defaulting to 6 = on to polytrope modeling.\n";

struct Road {
    const char *answers;  // from the main menu on
    std::string screen;   // everything after the main menu
    std::string err = ""; // what is said of a menu answer that is no number
};

// The line of a menu answer that is no number; a pause says nothing of its word.
std::string noanswer(const std::string &word)
{
    return "tolveri: the answer \"" + word + "\" is not a number: taken as 0\n";
}

void expectroads(const Road *roads, int n)
{
    for (int k = 0; k < n; ++k) {
        Outcome r = runtolveri(roads[k].answers);
        EXPECT_EQ(dialogue(r), roads[k].screen) << "answers \"" << roads[k].answers << "\"";
        EXPECT_EQ(r.status, 0) << "answers \"" << roads[k].answers << "\"";
        EXPECT_EQ(r.err, roads[k].err) << "answers \"" << roads[k].answers << "\"";
        EXPECT_TRUE(wrotenofile(r)) << "answers \"" << roads[k].answers << "\"";
    }
}

} // namespace

TEST(Menus, StarListRepeatsUntilZeroEndsTheProgram)
{
    const std::string list = startable + starlistquestion;
    const Road roads[] = {
        {"3\n0\n", list + exitline},
        {"3\n2\n0\n", list + list + exitline},
        {"3\n-7 9.5 0\n", list + list + list + exitline},
        // Truncation toward zero and text both choose 0.
        {"3\n-0.5\n", list + exitline},
        {"3\nnone\n", list + exitline, noanswer("none")},
        // Answer 1 runs the DUDI VAROZU; leaving its polytrope section shows the list again.
        {"3\n1\n6\n5\n0\n", list + basicmenu + chemistrymenu + list + exitline},
    };
    expectroads(roads, sizeof roads / sizeof roads[0]);
}

TEST(Menus, BasicMenuChoicesAndItsDefault)
{
    const Road roads[] = {
        {"4\n7\n", basicmenu + exitline},
        {"4\n7.5\n", basicmenu + exitline},
        // 0 and text list the stars, pause, and show the menu again.
        {"4\n0\n1\nabc\nx\n7\n",
         basicmenu + startable + basicpause + basicmenu + startable + basicpause + basicmenu +
             exitline,
         noanswer("abc")},
        // Out of range goes on to the polytrope section, as 6 does.
        {"4\n8\n7\n", basicmenu + basicerror + chemistrymenu + exitline},
        {"4\n-1\n7\n", basicmenu + basicerror + chemistrymenu + exitline},
        {"4\n6\n7\n", basicmenu + chemistrymenu + exitline},
        {"4\n6\n7.5\n", basicmenu + chemistrymenu + exitline},
        // 5 leaves the polytrope section; main starts the DUDI VAROZU again.
        {"4\n6\n5\n7.5\n", basicmenu + chemistrymenu + basicmenu + exitline},
    };
    expectroads(roads, sizeof roads / sizeof roads[0]);
}

TEST(Menus, ChemistrySixListsTheStarsAsZeroDoes)
{
    const std::string list = startable + chemistrypause;
    const Road roads[] = {
        {"4\n6\n0\nx\n6\n0\n7\n",
         basicmenu + chemistrymenu + list + chemistrymenu + list + chemistrymenu + exitline},
        {"4\n6\nmu\n1\n7\n", basicmenu + chemistrymenu + list + chemistrymenu + exitline,
         noanswer("mu")},
    };
    expectroads(roads, sizeof roads / sizeof roads[0]);
}

TEST(Menus, ClosingQuestionAfterAModel)
{
    // Any answer but 0 gives another pass of the polytrope section.
    Outcome r = runtolveri("4\n6\n1\n1\n1\n2\n1\n1\n1\n0\n7\n");
    std::string s = dialogue(r);
    EXPECT_EQ(count(s, chemistrymenu), 2);
    EXPECT_EQ(count(s, "POLYTROPIC DUDI VAROZU RESULTS"), 2);
    EXPECT_NE(s.find(closingquestion + chemistrymenu), std::string::npos);
    // 0 returns from the section: from choice 4 the basic menu comes back.
    EXPECT_EQ(count(s, basicmenu), 2);
    EXPECT_TRUE(endswith(s, closingquestion + basicmenu + exitline));
    EXPECT_EQ(r.status, 0);

    // From the star list, the list and its question come back.
    r = runtolveri("3\n1\n6\n1\n1\n1\n0\n0\n");
    s = dialogue(r);
    EXPECT_TRUE(endswith(s, closingquestion + startable + starlistquestion + exitline));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(wrotenofile(r));
}

struct Cut {
    const char *answers; // the answer file, ending before the next answer
    const char *prompt;  // the last text on the screen
};

TEST(Menus, EndOfInputEndsTheProgramWithStatusOne)
{
    const Cut cuts[] = {
        {"3\n", "      1 to do a basic stellar variable or polytropic sketch:"},
        {"3\n2\n", "      1 to do a basic stellar variable or polytropic sketch:"},
        {"4\n", "      7 to abort : "},
        {"4\n0\n", "Enter 1 continue: "},
        {"4\n1\n", "\nEnter the floating-point parallax in seconds of arc: "},
        {"4\n1\n1\n", "ENTER 0 to return, or 1 to continue computing parallaxes: "},
        {"4\n2\n32.6\n", "\nEnter the floating-point visual magnitude m on the charts: "},
        {"4\n2\n32.6 4.83 5770\n", "or 0 to return: "},
        {"4\n3\n32.6 4.83\n", "\nEnter floating-point Tsurface in degrees Kelvin : "},
        {"4\n4\n", "ENTER 1 to continue: "},
        {"4\n5\n5770\n", "Enter L/Lsun : "},
        {"4\n8\n", "  7 to abort: "},
        {"4\n6\n0\n", "Enter 1 to continue: "},
        {"4\n6\n3\n", "Enter hydrogen abundance X by weight, 0 - 1 : "},
        {"4\n6\n3\n0.7\n", "\nEnter helium abundance by weight, < 1 - X = 0.300000 :  "},
        {"4\n6\n4\n", "Enter the molecular weight :  "},
        {"4\n6\n1\n1\n", "\nEnter the radius  R/Rsun for this star  : "},
        {"4\n6\n1\n1\n1\n", " 1 to do another polytrope: "},
    };
    for (const Cut &c : cuts) {
        Outcome r = runtolveri(c.answers);
        EXPECT_EQ(r.status, 1) << "answers \"" << c.answers << "\"";
        EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
        EXPECT_TRUE(endswith(r.out, c.prompt)) << "answers \"" << c.answers << "\"";
        EXPECT_EQ(r.out.find(exitline), std::string::npos);
        EXPECT_TRUE(wrotenofile(r));
    }
}
