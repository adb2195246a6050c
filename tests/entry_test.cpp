// The entry dialogue: banner, main menu, options, legend and model entry,
// as a user sees them with an answer file on stdin.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

// Output is compared byte for byte from its first character, so spacing and line breaks here
// count. The menu's last part comes from the harness.
const std::string banner =
    "\n"
    "PELLINVASTRUM LIMIT SETS        Rev: 11/30/99  Quillmarsh\n"
    "for Windows 3.1/95/98/NT        Programmer:    Halvesten\n"
    "White dwarfs: 40 Eri B,  M = 0.45 solar masses STELLAR STRUCTURE CODE\n"
    "              Sirius B,  M = 1.05 solar masses        - TOLVERI -\n"
    "              Procyon B, M = 0.65 solar masses\n"
    "              10**6 < Central densities < 10**11 gr/cm**3\n"
    "Pulsars:      0531+21[Crab]          30.21  Hz    NEUTRON STARS\n"
    "              0833-45[Vela]          11.21  Hz\n"
    "              0525+21                0.267  Hz\n"
    "              1913+16[binary pulsar] 16.949 Hz\n"
    "              1859+54                1.526  Hz\n"
    "              0329+54                1.3996 Hz\n"
    "              1929+10                4.415  Hz\n"
    "              10**13 < Central densities < 10**16 gr/cm**3\n"
    "Main Sequence: Sun, M= 1 solar mass, use gamma = 4/3.\n"
    "Basic results for the models you define are written to tolveri.txt.\n"
    "Structure variables from the center to the surface are written\n"
    " to rororiri.txt, should you choose to record this extra data.\n"
    "THESE FILES ARE REWRITTEN when tolveri.exe is executed, so save files.\n"
    "Enter 0 for white dwarf model calculations,\n"
    "      1 for supernova core or neutron object model calculations,\n"
    "      2 for restart from interrupted execution of old model set,\n"
    "      3 to list typical Main Sequence stars.\n" +
    mainmenutail;

// Kept apart from the step table because the heading is shown for every menu answer tested, the
// table only for 0 and 1.
const std::string optionshead =
    "ADAPTIVE STEP WIDTH CONDITIONS FOR INTEGRATION\n"
    "Default pre-selected radial step divisor   = 5.\n"
    "Radial step adaptive.\n"
    "  Typical neutron star radius = 45 km\n"
    "  Typical white dwarf radius =  3331 km\n";

const std::string steptable =
    "   For          ro < 10**9,  dr = 10.0 km/(step divisor).\n"
    "   For 10**9  < ro < 10**10, dr =  5.0 km/(step divisor).\n"
    "   For 10**10 < ro < 10**12, dr = 5.0 km/(step divisor).\n"
    "   For 10**12 < ro < 10**13, dr = 2.0 km/(step divisor).\n"
    "   For 10**13 < ro < 10**14, dr = 2.0 km/(step divisor).\n"
    "   For 10**14 < ro < 10**15, dr = 0.5 km/(step divisor).\n"
    "   For 10**15 < ro < 10**17, dr = 0.1 km/(step divisor).\n"
    "   For 10**17 < ro < 10**19, dr = 0.1 km/(step divisor).\n"
    "   For 10**19 < ro,          dr = 0.05 km/(step divisor).\n";

// The tests answer 0 to go straight on to the quark question, or 1 to be asked for a new limit and
// a step divisor.
const std::string modifyquestion =
    "Limiting number of radial steps per model = 2001.\n"
    "Enter 1 to modify, else 0 for the recommended default: ";

const std::string quarkquestion =
    "Enter 1 for limiting with quark-model EOS, else 0 regulation default: "
    "\n\n"
    "Rotating models used. ";

// Printed once, right before the first model's density prompt; a search that begins with it is
// therefore tied to model 0.
const std::string legend =
    "The structure file is RORORIRI.TXT\n"
    "\n 0 - Newtonian gravity, unscreened electron gas. "
    "   CONDITION CODES\n"
    " 1 - General relativistic gravity only.\n"
    " 2 - Newtonian, es-screened,         3 - Gen Rel, es-screened\n"
    " 4 - Newtonian,neutronization,       5 - Gen Rel, neutronization,\n"
    " 6 - Newtonian,neutroniz.&screening. 7 - Gen Rel, neut.& screening\n"
    " 7 - General relativity, neutroniz. & elec. screening.\n"
    " 8 - General relativity, pure Fermi neutron gas.\n"
    " 9 - Harrison-Wheeler, Newtonian gravity\n"
    "10 - Harrison-Wheeler EOS, general relativity\n"
    "11 - Harrison-Wheeler EOS, general rel., screening.\n"
    "12 - Baym-Bethe-Pethick EOS, lin.approx.,gen. relativity.\n"
    "13 - Bowers&Deeming nonrel. degen. neutron gas, GR.\n"
    "14 - Bowers&Deeming nonrel. degen. n. gas, GR, & quark limit\n"
    "15 - Neutron object as non-charge-screened D-Quark gas.\n"
    "16 - Neutron object as charge-screened D-quark gas.\n"
    "17 - Relativistic Neutron gas with Tolveri-like eos.\n"
    "For each line: Enter central density, conditioncode,"
    " structurecal = 1 or 0\n"
    "             1 to continue, 0 to stop series\n"
    "Structure cal = 0, -> TOLVERI.TXT,"
    " = 1 -> RORORIRI.TXT,TOLVERI.TXT\n"
    "Enter list of central densities, limit 100. \n"
    "Typical WD to Neutron star densities: 1.0e7 < ro < 1.0e16 gr/cm**3\n"
    "Solar central density = 7.635e1 gr/cm**3. Try dwarf 5.0e8 gr/cm**3\n";

// Asked for each model. Codes 15 and 16 concern the D-quark gas; the test that enters 15.9 expects
// the alpha prompt directly after this text.
const std::string codequestion =
    "ENTER condition code, [0 is the original used by Pellinvastrum]\n"
    "0=unscreened with Newtonian gravity, ignores elec. pressure screening,\n"
    "1=unscreened with General Relativistic gravity,\n"
    "2=pressure electrostatically screened and using Newtonian gravity,\n"
    "3=pressure electrostatically screened using General Relativity,\n"
    "4 = Newtonian, with neutronization,   5 = GR, with neutronization,\n"
    "6 = Newtonian, with electrostatic screening and neutronization,\n"
    "7 = GR, with electrostatic screening and neutronization,\n"
    "8 = GR, with purely neutrons,\n"
    "9 = Harrison-Wheeler, with Newtonian gravitation.\n"
    "10 = Harrison-Wheeler EOS, general relativistic gravitation.\n"
    "11 = Harrison-Wheeler, GR gravity, with elect. pressure screening.\n"
    "12 = Baym-Bethe Equation Of State,\n"
    "13 = Bowers & Deeming non-relativistic degenerate neutron gas,\n"
    "14 = Bowers & Deeming non-rel. degen. neutron gas with quark limit,\n"
    "15 = Neutron object as a non-screened D-Quark gas\n"
    "16 = Neutron object as U-quark-screened D-Quark gas\n"
    "17 = Relativistic Neutron gas with Tolveri-like Eqn. Of State,\n"
    "Defined condition codes include 0-17 [try 0]: "
    "\n";

// Prompt and echo of one density. Models count from 0, and `entered` is the number as the program
// prints it, not as typed: 1e6 comes back as 1.000000e+06. Answers come from a file, so no typed
// text or newline stands between prompt and echo.
std::string densityprompt(int k, const char *entered)
{
    return "Enter the central density for model=" + std::to_string(k) +
           " in scientific notation:entered " + entered + ".\n";
}

std::string rotationprompt(const char *revs, const char *rads)
{
    return std::string("Enter floating-point rotation in revolutions/sec [try 0.0]: ") +
           "entered " + revs + " rev/sec\n" + "        " + rads + " rad/sec\n";
}

// The two nuclear questions, expected only when the main menu was answered 0. A is echoed with six
// decimals, so both 56 and 56.0 would read 56.000000.
std::string chemistry(int z, const char *a)
{
    return "Chemistry Select: Z[C,Mg,Si,S,Fe] = 6,12,14,16,26\n"
           "Enter integer typical nuclear Z for this white dwarf model:  "
           "       entered Z = " +
           std::to_string(z) +
           " for Wigner-Seitz corr.\n"
           "Chemistry, atomic number A[C,Mg,Si,S,Fe] = 12.0,24.0,26.0,30.0,56.0\n"
           "Enter floating-point nuclear A for white dwarf model:  "
           "       entered A = " +
           a + " \n";
}

const std::string structurequestion =
    "Enter 1 to make a big structure file, else 0 for tolveri.txt only: \n";

// The running estimate after n models. The expected hours fit n x step limit / 300: 3 x 2001 / 300
// = 20.01, or 3 x 100 / 300 = 1 at a limit of 100. The minutes fit 0.549725 times the hours, so
// 20.01 hours give 10.999997.
std::string estimate(int n, const char *hours, const char *minutes)
{
    return "TOLVERI can process a maximum of 100 models per run.\n"
           "Number of Models = " +
           std::to_string(n) + ", Approximate worst 80386 runtime = " + hours +
           " hours.\n"
           "Use modern laptop. Approximate 233Mhz Pentium runtime = " +
           minutes +
           " min.\n\n"
           "A 233Mhz Pentium machine runs TOLVERI in a blur with a barely\n"
           "discernable loop counter for < 4 min. x number_models_in_list.\n\n";
}

// Closes the questions of each model; what comes next is another density prompt, the notice of a
// full set, or the save.
const std::string continuequestion =
    "Enter 1 to continue data entry for next model star, else 0: \n\n";

// What follows the entry: the restart file is saved at model 0.
const std::string savedat0 = "BUILDING RESTART SAVE FILE at model 0 of ";

} // namespace

// After the three option answers each model takes seven: density, rotation, Z, A, code, structure
// flag, and 1 to go on. The typed 56 and 12.0 show that A is accepted with or without a decimal
// point.
TEST(Entry, WhiteDwarfSetOfThreeAsksChemistryForEveryModel)
{
    // Code 18 runs no integrator, so the set ends at once after entry.
    Outcome r = runtolveri("0\n0\n0\n"
                       "1e6 0 6 12.0 18 0 1\n"
                       "5e8 1.5 12 24.0 18 0 1\n"
                       "2e10 0 26 56 18 1 0\n");
    // Built in screen order, so a missing, extra or misplaced question fails the comparison as
    // surely as a wrong word.
    std::string want = banner + optionshead + steptable + modifyquestion + quarkquestion +
                       legend;
    want += densityprompt(0, "1.000000e+06") +
            rotationprompt("0.000000e+00", "0.000000e+00") + chemistry(6, "12.000000") +
            codequestion + structurequestion + estimate(1, "6.670000", "3.666666") +
            continuequestion;
    want += densityprompt(1, "5.000000e+08") +
            rotationprompt("1.500000e+00", "9.424770e+00") + chemistry(12, "24.000000") +
            codequestion + structurequestion + estimate(2, "13.340000", "7.333331") +
            continuequestion;
    want += densityprompt(2, "2.000000e+10") +
            rotationprompt("0.000000e+00", "0.000000e+00") + chemistry(26, "56.000000") +
            codequestion + structurequestion + estimate(3, "20.010000", "10.999997") +
            continuequestion;
    // On failure the output is shown for 200 characters beyond the expected length, enough to see
    // where it parts from it.
    EXPECT_TRUE(startswith(r.out, want + savedat0)) << r.out.substr(0, want.size() + 200);
    EXPECT_EQ(r.status, 0);
    // The third model is number 2 in the result file too, with its own density and code.
    EXPECT_NE(r.file("tolveri.txt").find("model 2   ro0 = 2.000000e+10, condition_code = 18 "),
              std::string::npos);
}

// Without Z and A a model takes five answers. If chemistry were asked here, the code 18 would be
// taken as Z and the rest of the answers would shift.
TEST(Entry, NeutronSetShowsStepTableAndAsksNoChemistry)
{
    Outcome r = runtolveri("1\n0\n0\n1e15 0 18 0 0\n");
    std::string want = banner + optionshead + steptable + modifyquestion + quarkquestion +
                       legend + densityprompt(0, "1.000000e+15") +
                       rotationprompt("0.000000e+00", "0.000000e+00") + codequestion +
                       structurequestion + estimate(1, "6.670000", "3.666666") +
                       continuequestion;
    EXPECT_TRUE(startswith(r.out, want + savedat0)) << r.out.substr(0, want.size() + 200);
    EXPECT_EQ(r.status, 0);
}

// Answers outside 0 to 3 lead into the same entry as a neutron set, minus the step table. No Z or
// A is asked, yet the result file must still name a nucleus: 26 and 56.
TEST(Entry, OtherMenuAnswerSkipsStepTableAndChemistryAndKeepsIron)
{
    for (const char *menu : {"7", "-1", "70000"}) {
        Outcome r = runtolveri(std::string(menu) + "\n0\n0\n1e8 0 18 0 0\n");
        std::string want = banner + optionshead + modifyquestion + quarkquestion + legend +
                           densityprompt(0, "1.000000e+08") +
                           rotationprompt("0.000000e+00", "0.000000e+00") + codequestion +
                           structurequestion + estimate(1, "6.670000", "3.666666") +
                           continuequestion;
        EXPECT_TRUE(startswith(r.out, want + savedat0)) << "menu " << menu;
        EXPECT_EQ(r.status, 0) << "menu " << menu;
        EXPECT_NE(r.file("tolveri.txt").find(" Z = 26, A = 56.000000 \n"), std::string::npos)
            << "menu " << menu;
    }
}

// The limit itself is refused and the value just below it accepted; there is no lower bound, as -5
// goes through.
TEST(Entry, DensityFromLimitUpIsRefusedAndAskedAgain)
{
    Outcome r = runtolveri("1\n0\n0\n1.1e20 1.0999999e20 0 18 0 1\n-5 0 18 0 0\n");
    // Both echoes read 1.100000e+20 because 1.0999999e20 rounds to that at six decimals. What
    // tells the two apart is the error between them and the rotation question after the second.
    std::string want = densityprompt(0, "1.100000e+20") +
                       "\nError: enter a density < 1.1e20 \n" +
                       densityprompt(0, "1.100000e+20");
    EXPECT_NE(r.out.find(legend + want + "Enter floating-point rotation"), std::string::npos);
    // One refusal over both models, so neither 1.0999999e20 nor -5 caused another.
    EXPECT_EQ(count(r.out, "Error: enter a density"), 1);
    EXPECT_NE(r.out.find(densityprompt(1, "-5.000000e+00") + "Enter floating-point rotation"),
              std::string::npos);
    EXPECT_NE(r.file("tolveri.txt").find("model 0   ro0 = 1.100000e+20, "), std::string::npos);
    EXPECT_NE(r.file("tolveri.txt").find("model 1   ro0 = -5.000000e+00, "), std::string::npos);
}

// The answers 1, 100 and 5 choose to modify, set the limit and keep the usual divisor; three
// models follow.
TEST(Entry, ChangedLoopLimitDrivesTheEstimate)
{
    Outcome r = runtolveri("1\n1 100 5\n0\n1e6 0 18 0 1\n1e6 0 18 0 1\n1e6 0 18 0 0\n");
    EXPECT_NE(r.out.find("Default loop limit is 2001. Enter new limit: "
                         "\nEnter radial step integer divisor, 1,2,3,4,5,... "
                         "\nSuggested value is 5: \n\n" +
                         quarkquestion),
              std::string::npos);
    // With the limit at 100 instead of 2001 the hours fall from 20.01 to 3 x 100 / 300 = 1.
    EXPECT_NE(r.out.find(estimate(3, "1.000000", "0.549725") + continuequestion + savedat0),
              std::string::npos);
    EXPECT_NE(r.file("tolveri.txt").find("\nLooplim = 100\n"), std::string::npos);
}

// Only the value 1 goes on. The 0.9 must not be rounded up to 1, and a word that is no number
// counts as a stop instead of being asked again.
TEST(Entry, ContinueAnswersOtherThanOneEndTheEntry)
{
    for (const char *stop : {"0", "2", "x", "0.9"}) {
        Outcome r = runtolveri(std::string("1\n0\n0\n1e6 0 18 0 ") + stop + "\n");
        EXPECT_EQ(count(r.out, "Enter the central density"), 1) << "answer " << stop;
        // The save line follows the question directly and ends in the size of the set, here 1.
        EXPECT_NE(r.out.find(continuequestion + savedat0 + "1.\n"), std::string::npos)
            << "answer " << stop;
        EXPECT_EQ(r.status, 0);
    }
}

// The answers after the rotation are code 15.9, alphas 0, -1 and 0.5, then the structure flag and
// the stop. Code 15.9 has its fraction dropped, since rounding to 16 would still ask for alpha but
// the wrong code. A limit of 10 steps bounds the run.
TEST(Entry, QuarkCodesAskForAnAlphaAboveZero)
{
    Outcome r = runtolveri("1\n1 10 5\n0\n1e15 0 15.9 0 -1 0.5 0 0\n");
    const std::string prompt = "Enter alpha for D-Quark mass = alpha x neutron_mass: ";
    const std::string refused = "\nError: enter an alpha > 0 \n";
    // Each refusal repeats the prompt, and the structure question follows only once 0.5 is taken.
    EXPECT_NE(r.out.find(codequestion + prompt + refused + prompt + refused + prompt + "\n" +
                         structurequestion),
              std::string::npos);
    EXPECT_NE(r.file("tolveri.txt").find("D-quark alpha = 0.500000\n"), std::string::npos);
}

// The step table divides its widths by this number, so 0 has no meaning and a negative one would
// step backwards. Here 0 and -3 are refused and 2 is kept.
TEST(Entry, StepDivisorBelowOneIsRefused)
{
    Outcome r = runtolveri("1\n1 100 0 -3 2\n0\n1e6 0 18 0 0\n");
    const std::string ask = "\nEnter radial step integer divisor, 1,2,3,4,5,... "
                            "\nSuggested value is 5: ";
    const std::string refused = "\nError: enter a step divisor of 1 or more \n";
    // The limit of 100 is not asked for again; only the divisor question repeats.
    EXPECT_NE(r.out.find("Enter new limit: " + ask + refused + ask + refused + ask + "\n\n"),
              std::string::npos);
    EXPECT_NE(r.file("tolveri.txt").find("Step divisor = 2, rotate = 1\n"), std::string::npos);
}

// A reader that cut the word at some width would take its tail as the rotation and push every
// later answer one place on.
TEST(Entry, LongWordIsOneAnswer)
{
    // A 59-character density word: nothing of it is left for the rotation.
    std::string word = "1.0000000000000000000000000000000000000000000000000000000e6";
    Outcome r = runtolveri("1\n0\n0\n" + word + " 2 18 0 0\n");
    EXPECT_NE(r.out.find(densityprompt(0, "1.000000e+06")), std::string::npos);
    // The 2 reaches the rotation question, which shows that the whole word was used up by the
    // density.
    EXPECT_NE(r.out.find("entered 2.000000e+00 rev/sec\n"), std::string::npos);
    EXPECT_EQ(r.status, 0);
}

// Input stops before the first question, after the menu, in the middle of a model, and after a
// finished model that promised another. In each case the run reports one line and saves nothing,
// not even the model already entered.
TEST(Entry, EndOfInputEndsWithStatusOne)
{
    const char *cut[] = {"", "1\n", "1\n0\n0\n1e6 0", "1\n0\n0\n1e6 0 18 0 1\n"};
    for (const char *answers : cut) {
        Outcome r = runtolveri(answers);
        EXPECT_EQ(r.status, 1) << "answers \"" << answers << "\"";
        EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
        EXPECT_EQ(r.out.find("BUILDING RESTART"), std::string::npos);
        EXPECT_FALSE(r.has("restart.txt"));
    }
    // The last prompt is the last thing on the screen.
    Outcome r = runtolveri("1\n0\n0\n1e6 0 18 0 1\n");
    // Model 0 was complete, so the run was waiting for the density of model 1; the echo that would
    // follow an answer is absent.
    const std::string prompt = "Enter the central density for model=1 in scientific notation:";
    EXPECT_EQ(r.out.substr(r.out.size() - prompt.size()), prompt);
}

// The hundredth model still answers 1 to go on, so it is the full set, not the answer, that ends
// the entry.
TEST(Entry, SetIsFullAtOneHundredModels)
{
    std::string answers = "1\n0\n0\n";
    for (int k = 0; k < 100; ++k)
        answers += "1e6 0 18 0 1\n";
    answers += "1e6 0 18 0 1\n"; // never read: the set is full
    Outcome r = runtolveri(answers);
    // A 101st prompt would mean that the extra line had been read.
    EXPECT_EQ(count(r.out, "Enter the central density"), 100);
    // The continue question is put even after the last model, and its answer of 1 is met by the
    // notice. The estimate stands at 100 x 6.67 = 667 hours.
    EXPECT_NE(r.out.find(estimate(100, "667.000000", "366.666575") + continuequestion +
                         "The model set is full: 100 models.\n\n" + savedat0 + "100.\n"),
              std::string::npos);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.file("tolveri.txt").find("INITIAL SETUP. 100 models in the set.\n"),
              std::string::npos);
}
