// The Eddington standard model of the polytrope section: the four
// chemistries, the mass and radius, and the results of an n = 3 polytrope.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "sketch_screens.h"

using namespace sketch;

namespace {

// Main-menu choice 4, straight on to the polytrope section, one model, then out.
Outcome model(const std::string &chemistry)
{
    // `chemistry` carries every answer of the model, not only the choice: "1 50 15" is chemistry
    // 1, mass 50 and radius 15. The 0 answers the closing question and the 7 leaves the menu.
    return runtolveri("4\n6\n" + chemistry + "\n0\n7\n");
}

// Takes the numbers as the program echoes them, with six decimals: "1.000000" for an answer of 1.
std::string massradius(const char *mass, const char *radius)
{
    return std::string("\nEnter the mass ratio M/Msun for this star : Entered M/Msun = ") + mass +
           ".\n\nEnter the radius  R/Rsun for this star  : Entered R/Rsun = " + radius + "\n\n";
}

// Also serves as the sign that a model was computed, since a refused model never gets this far.
const std::string resultshead =
    "\n\n\n\nPOLYTROPIC DUDI VAROZU RESULTS - Eddington Standard Model, n=3.\n\n";

} // namespace

TEST(Eddington, TheSunWithSchwarzschildChemistry)
{
    Outcome r = model("1 1 1");
    std::string s = dialogue(r);
    // The weight is a stored figure: 1/mu = 2X + 0.75Y + 0.5Z would give 1/1.6825, shown as
    // 0.594354.
    EXPECT_TRUE(has(s, chemistrymenu + "\n Molecular weight mu = 0.594350\n" +
                           massradius("1.000000", "1.000000") + resultshead +
                           "Chemistry: X = 0.750000,  Y = 0.230000,  Z = 0.020000 .\n"
                           "Molecular weight = mu = 0.594350.  Polytropic gamma = 4/3.\n"
                           "R/Rsun = 1.000000,  R = 6.960000e+08 meters.\n"
                           "M/Msun = 1.000000,  Mass = 1.990000e+30 kg.\n\n"
                           "Averge density = "));
    EXPECT_NEAR(numberafter(s, "Averge density = "), 1.41e3, 5e0);
    // The text between two numbers includes the exponent of the first, so the order of magnitude
    // and the unit are checked as text and only the digits by tolerance.
    EXPECT_TRUE(has(s, "e+03 kg/m**3.\nCentral density= "));
    // 54.1825 times the mean density, about 7.64e4, within the mean's own rounding.
    EXPECT_NEAR(numberafter(s, "Central density= "), 7.64e4, 1e2);
    EXPECT_TRUE(has(s, "e+04 kg/m**3.\nCentral total pressure = "));
    EXPECT_NEAR(numberafter(s, "Central total pressure = "), 1.25e16, 5e13);
    EXPECT_TRUE(has(s, "e+16 kg/m**2.\n[1 - beta]/beta**4 = "));
    EXPECT_NEAR(numberafter(s, "[1 - beta]/beta**4 = "), 3.93e-4, 5e-7);
    EXPECT_TRUE(has(s, "e-04.\nBeta = "));
    // The scan's nearest step: twelve steps of 1/30000 below 1.
    double beta = numberafter(s, "Beta = ");
    // Twelve steps give beta = 0.9996 and (1 - beta)/beta**4 = 4.006e-4; eleven give 3.672e-4,
    // farther from the 3.93e-4 sought. The tolerance is far below one step of 3.3e-5, so a
    // neighbouring step fails.
    EXPECT_NEAR(beta, 1 - 4e-4, 1e-7);
    EXPECT_TRUE(has(s, "e-01. Pgas = beta*Ptotal, Pradiation = (1-beta)*Ptotal.\n"
                       "Pradiation/Ptotal = "));
    EXPECT_NEAR(numberafter(s, "Pradiation/Ptotal = "), 4e-4, 1e-9);
    EXPECT_TRUE(has(s, "e-04. \nPgas/Ptotal = "));
    // The gas share is beta itself, printed in the same form, so the two numbers read back must be
    // equal.
    EXPECT_EQ(numberafter(s, "Pgas/Ptotal = "), beta);
    EXPECT_NEAR(numberafter(s, "Pradiation/Pgas = "), 4e-4, 1e-6);
    EXPECT_NEAR(numberafter(s, "Tcentral = "), 1.18e7, 5e4);
    EXPECT_TRUE(has(s, "e+07 degrees Kelvin.\nStellar gravitational binding energy =  "));
    // For n = 3 the energy is -3/(5 - n) = -1.5 times G M^2 / R, about -5.7e41 for the Sun.
    EXPECT_NEAR(numberafter(s, "binding energy =  "), -5.69e41, 5e38);
    EXPECT_TRUE(has(s, "e+41 Joules.\n" + closingquestion + basicmenu + exitline));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(wrotenofile(r));
}

TEST(Eddington, AMassiveStarHasRadiationPressureToo)
{
    std::string s = dialogue(model("1 50 15"));
    EXPECT_TRUE(has(s, massradius("50.000000", "15.000000")));
    // This quantity grows with the square of the mass and does not depend on the radius: 2500
    // times the Sun's 3.93e-4 is 0.98.
    EXPECT_NEAR(numberafter(s, "[1 - beta]/beta**4 = "), 0.98, 5e-3);
    EXPECT_NEAR(numberafter(s, "Beta = "), 0.73, 5e-3);
}

TEST(Eddington, HeliumRichChemistry)
{
    std::string s = dialogue(model("2 1 1"));
    // The stored 0.6525285 lies just below halfway and shows as 0.652528.
    EXPECT_TRUE(has(s, "\n Molecular weight mu = 0.652528\n" + massradius("1.000000", "1.000000") +
                           resultshead +
                           "Chemistry: X = 0.630000,  Y = 0.350000,  Z = 0.020000 .\n"
                           "Molecular weight = mu = 0.652528.  Polytropic gamma = 4/3.\n"));
}

// One chemistry typed in by hand, with the dialogue it must lead to. `unphysical` counts the
// warnings in the whole run, and `mu` is the weight as printed, which must come back unchanged
// among the results.
struct OwnChemistry {
    const char *answers; // X, Y, M/Msun, R/Rsun
    std::string dialogue;
    int unphysical;
    std::string chemistryline; // empty when one fraction is exactly 0
    std::string mu;
};

TEST(Eddington, OwnChemistryIsReportedAndUsedAsEntered)
{
    // The weight follows from 1/mu = 2X + 0.75Y + 0.5Z. In the first row that is 2.4 + 0.075 -
    // 0.15 = 2.325, so mu = 0.430108. X is above 1 and Y above 1 - X, which makes two warnings;
    // the negative Z draws none of its own. In the second row Y equals 1 - X and passes without a
    // warning.
    const OwnChemistry cases[] = {
        {"1.2 0.1 1 1",
         "Enter hydrogen abundance X by weight, 0 - 1 : Entered 1.200000\n"
         "Unphysical value entered.\n"
         "\nEnter helium abundance by weight, < 1 - X = -0.200000 :  "
         "Unphysical value entered.\n"
         "Entered 0.100000\n"
         "\nAssume heavy element abundance 1 - X - Y = -0.300000\n\n"
         "Molecular weight mu = 0.430108\n",
         2, "Chemistry: X = 1.200000,  Y = 0.100000,  Z = -0.300000 .\n", "0.430108"},
        {"0.5 0.5 1 1",
         "Enter hydrogen abundance X by weight, 0 - 1 : Entered 0.500000\n"
         "\nEnter helium abundance by weight, < 1 - X = 0.500000 :  Entered 0.500000\n"
         "\nAssume heavy element abundance 1 - X - Y = 0.000000\n\n"
         "Molecular weight mu = 0.727273\n",
         0, "", "0.727273"},
        // 1/mu = 4 - 15 + 9.5 below 0 as well: all three checks speak.
        {"2 -20 1 1",
         "Enter hydrogen abundance X by weight, 0 - 1 : Entered 2.000000\n"
         "Unphysical value entered.\n"
         "\nEnter helium abundance by weight, < 1 - X = -1.000000 :  "
         "Unphysical value entered.\n"
         "Entered -20.000000\n"
         "\nAssume heavy element abundance 1 - X - Y = 19.000000\n\n"
         "Unphysical value entered.\n"
         "Molecular weight mu = -0.666667\n",
         3, "Chemistry: X = 2.000000,  Y = -20.000000,  Z = 19.000000 .\n", "-0.666667"},
    };
    for (const OwnChemistry &c : cases) {
        Outcome r = model(std::string("3 ") + c.answers);
        std::string s = dialogue(r);
        EXPECT_TRUE(has(s, chemistrymenu + c.dialogue + massradius("1.000000", "1.000000") +
                               resultshead + c.chemistryline + "Molecular weight = mu = " + c.mu +
                               ".  Polytropic gamma = 4/3.\n"))
            << c.answers;
        EXPECT_EQ(count(s, "Unphysical value entered.\n"), c.unphysical) << c.answers;
        // A warning does not stop the model: even a negative weight runs through to the energy,
        // the last line of the results.
        EXPECT_TRUE(has(s, " Joules.\n" + closingquestion)) << c.answers;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(Eddington, OwnMolecularWeightPrintsNoChemistry)
{
    std::string s = dialogue(model("4 0.62 1 1"));
    // The heading is followed at once by the weight, which proves that no chemistry line stands
    // between them.
    EXPECT_TRUE(has(s, chemistrymenu + "Enter the molecular weight :  "
                                       "Entered molecular weight mu = 0.620000.\n" +
                           massradius("1.000000", "1.000000") + resultshead +
                           "Molecular weight = mu = 0.620000.  Polytropic gamma = 4/3.\n"));
    // A weight of 0 makes q = 0, whose nearest trial is the last one, 1.
    s = dialogue(model("4 0 1 1"));
    EXPECT_TRUE(has(s, "[1 - beta]/beta**4 = 0.000000e+00.\nBeta = 1.000000e+00."));
    // The central temperature is proportional to mu. A weight typed as 0 is thus computed, whereas
    // an own chemistry with 1/mu = 0 is refused.
    EXPECT_TRUE(has(s, "Tcentral = 0.000000e+00 degrees Kelvin.\n"));
}

TEST(Eddington, EveryModelStartsWithoutAChemistry)
{
    // The 1 after the first model answers the closing question and starts another without passing
    // through the menu, so fractions left over from the first would show in the second.
    Outcome r = runtolveri("4\n6\n1 1 1\n1\n4 0.62 1 1\n0\n7\n");
    std::string s = dialogue(r);
    EXPECT_EQ(count(s, resultshead), 2);
    EXPECT_EQ(count(s, "Chemistry: X = "), 1);
    // The count alone would also hold if only the second model printed the line; the order ties it
    // to the first.
    EXPECT_LT(s.find("Chemistry: X = "), s.find("Enter the molecular weight"));
}

TEST(Eddington, ChemistryOutOfRangeIsSchwarzschild)
{
    for (const char *choice : {"-1", "8", "100"}) {
        // No fractions are sent: after the error the default is taken at once, and the next two
        // answers are already the mass and the radius.
        std::string s = dialogue(model(std::string(choice) + " 1 1"));
        EXPECT_TRUE(has(s, chemistrymenu +
                               "Entry Error. Using 1 = Schwartzschild Chemistry as default.\n"
                               "\n Molecular weight mu = 0.594350\n" +
                               massradius("1.000000", "1.000000") + resultshead +
                               "Chemistry: X = 0.750000,  Y = 0.230000,  Z = 0.020000 .\n"))
            << "choice " << choice;
    }
}

TEST(Eddington, NoModelForAZeroMassRadiusOrInverseWeight)
{
    const std::string nomodel = "\nNo model: the mass, the radius and 1/mu must not be 0.\n";
    // `chemistry` again holds all the answers of the model, while `mass` and `radius` are the
    // echoes expected for the last two of them.
    struct Zero {
        const char *chemistry;
        const char *mass;
        const char *radius;
    };
    // X = 0 and Y = -2 give Z = 3 and 1/mu = 0 - 1.5 + 1.5.
    const Zero cases[] = {
        {"1 0 1", "0.000000", "1.000000"},
        {"1 1 0", "1.000000", "0.000000"},
        {"2 0 0", "0.000000", "0.000000"},
        {"3 0 -2 1 1", "1.000000", "1.000000"},
    };
    for (const Zero &c : cases) {
        Outcome r = model(c.chemistry);
        std::string s = dialogue(r);
        // The refusal comes only after the mass and the radius have been read and echoed, so a
        // refused model uses up as many answers as a computed one and the closing 0 still meets
        // its question.
        EXPECT_TRUE(has(s, massradius(c.mass, c.radius) + nomodel + closingquestion + basicmenu))
            << c.chemistry;
        EXPECT_FALSE(has(s, "POLYTROPIC DUDI VAROZU RESULTS")) << c.chemistry;
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(wrotenofile(r));
    }
}
