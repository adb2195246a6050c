// Model-set processing: the loop over the models, the checkpoint after
// each, the integrator a condition code selects and the screen block of
// every model.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "checkpoint_text.h"
#include "harness.h"
#include "modelsetup.h"
#include "report_texts.h"
#include "run/run.h"
#include "state/modelset.h"
#include "warning_texts.h"

namespace {

const std::string heading = "\n\n VAVUVOVO DATA STREAM \n\n";
const std::string rotations = "Rotations are on.\n\n";

std::string saveat(int m, int setsize, int finished)
{
    return "BUILDING RESTART SAVE FILE at model " + std::to_string(m) + " of " +
           std::to_string(setsize) + ".\n" +
           "DO NOT INTERRUPT UNTIL RESTART FILE CONSTRUCTED.\n" +
           "RESTART FILE CONSTRUCTED for model " + std::to_string(m) + " of " +
           std::to_string(finished) + ".\n";
}

// The checkpoint after code-18 model m of a set of `setsize` rotating
// models: the report's lines that are always shown, one flyapart exception
// for every finished model, and the restart file.
std::string checkpoint18(int m, int setsize)
{
    std::string s = "BUILDING TOLVERI.TXT & RESTART SAVE FILES. DO NOT INTERRUPT.\n";
    for (int k = 0; k <= m; ++k)
        s += report::flyexception;
    return s + report::closing + saveat(m, setsize, m + 1) +
           "TOLVERI.TXT REPORT FILE M SAVED, also RESTART.TXT.\n";
}

struct Model18 {
    const char *density; // as "%e" shows it
    const char *revs;    // rev/sec as "%e" shows it
    const char *revsf;   // rev/sec as "%f" shows it
    const char *rads;    // rad/sec as "%e" shows it
    int calstruc;
};

// The screen block of a code-18 model: radius and mass 1, polar axis one
// solar radius in km, no equator and so no ellipticity.
std::string block18(int m, int setsize, const Model18 &x)
{
    std::string of = std::to_string(m) + " of " + std::to_string(setsize);
    return "\n\nVAVUVOVO MODEL = " + of + " models\n" +
           "Starting density = " + x.density + "  grams per cubic cm\n" +
           "Rotational velocity = " + x.revs + " rev/sec\n" +
           "Steps = 0\n"
           "Structure file stored = " + std::to_string(x.calstruc) + "\n" +
           "Radius in solar units = 1.000000e+00\n"
           "MASS in solar units   = 1.000000e+00\n"
           "MASS lower limit      = 0.000000e+00\n"
           "Cond.code = 18\n"
           "polar axis = 6.959870e+05 km, "
           "equitorial axis = 0.000000e+00 km\n"
           "Fast rotation domain error. Ellipticity undefined.\n"
           "Binding energy = 0.000000e+00\n"
           "Thermal energy = 0.000000e+00\n"
           "Moment of inertia = 0.000000e+00\n"
           "Flyapart = 0\n"
           "Redshift = 0.000000e+00  END MODEL " + of + ".\n\n";
}

// What a checkpoint says of the set's progress.
std::string progress(const std::string &restartfile)
{
    std::vector<std::string> saved = checkpoint::known(restartfile);
    if (saved.size() != std::size_t(checkpoint::values))
        return std::to_string(saved.size()) + " lines";
    return "model " + saved[checkpoint::model] + " of " + saved[checkpoint::setsize] +
           ", video " + saved[checkpoint::video] + ", model0 " + saved[checkpoint::model0];
}

} // namespace

TEST(Process, SetOfThreeShowsEveryModelAfterItsCheckpoint)
{
    const std::vector<Model18> set = {
        {"1.000000e+06", "0.000000e+00", "0.000000", "0.000000e+00", 1},
        {"2.500000e+07", "5.000000e-01", "0.500000", "3.141590e+00", 1},
        {"3.000000e+08", "1.000000e+00", "1.000000", "6.283180e+00", 0},
    };
    Outcome r = runtolveri("1\n0\n0\n1e6 0 18 1 1\n2.5e7 0.5 18 1 1\n3e8 1 18 0 0\n");
    std::string want = "Enter 1 to continue data entry for next model star, else 0: \n\n" +
                       saveat(0, 3, 3) + heading + rotations;
    for (int k = 0; k < 3; ++k)
        want += checkpoint18(k, 3) + block18(k, 3, set[k]);
    want += report::screenhead(report::coretitle, 3);
    for (int k = 0; k < 3; ++k)
        want += report::screenblock18(k, set[k].density, set[k].revsf, set[k].rads,
                                      set[k].calstruc);
    want += report::screentrailer() + report::written + report::closing + "Series End\n";
    EXPECT_TRUE(endswith(r.out, want)) << r.out.substr(r.out.size() > want.size() ? r.out.size() - want.size() : 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, nocodes(0, 3));
    // Code 18 runs no integrator, so nothing opens the structure file.
    EXPECT_FALSE(r.has("rororiri.txt"));

    // The last checkpoint: model 2 finished, the whole set of 3.
    EXPECT_EQ(progress(r.file("restart.txt")), "model 2 of 3, video 0, model0 0");
}

TEST(Process, CheckpointAfterTheFirstModelReportsThatModelOnly)
{
    InFreshDir here;
    freshset(3, 1);
    const double densities[] = {1e6, 2e6, 3e6};
    for (int k = 0; k < 3; ++k) {
        density[k] = densities[k];
        condition[k] = 18;
    }
    std::string screen = screenof(process);

    EXPECT_EQ(screen, checkpoint18(0, 3));
    std::string file = here.file("tolveri.txt");
    EXPECT_EQ(file, report::filehead(report::coretitle, 3) +
                        report::fileblock18(0, "1.000000e+06", "0.000000", "0.000000e+00", 0) +
                        report::filetrailer() + report::inputhead(3) +
                        report::inputline(0, "1.000000e+06", 18, 0, "0.000000") +
                        report::inputline(1, "2.000000e+06", 18, 0, "0.000000") +
                        report::inputline(2, "3.000000e+06", 18, 0, "0.000000") + "\n\n");
    EXPECT_EQ(progress(here.file("restart.txt")), "model 0 of 3, video 0, model0 0");
    // Back to the whole set, with the echo on.
    EXPECT_EQ(j, 3);
    EXPECT_EQ(jsave, 3);
    EXPECT_EQ(video, 1);
    EXPECT_EQ(model0, 0);
    EXPECT_EQ(radiusratio[0], 1.0);
    EXPECT_EQ(massratio[0], 1.0);
}

TEST(Process, QuarkLineOnlyForQuarksOne)
{
    const struct {
        const char *quarks;
        std::string heading;
    } cases[] = {
        {"1", heading + "Quark model = 1\n" + rotations},
        {"0", heading + rotations},
        {"2", heading + rotations},
    };
    for (const auto &c : cases) {
        Outcome r = runtolveri(std::string("1\n0\n") + c.quarks + "\n1e6 0 18 0 0\n");
        EXPECT_NE(r.out.find(saveat(0, 1, 1) + c.heading + "BUILDING TOLVERI.TXT"),
                  std::string::npos)
            << "quarks " << c.quarks;
    }
}

TEST(Process, ConditionCodeChoosesTheIntegrator)
{
    // Every code asks for a profile, so the structure file shows which
    // integrator ran: codes outside 0 to 17 run none.
    const struct {
        int code;
        const char *integrator;
    } cases[] = {
        {0, "Newtonian"},  {1, "General"},    {2, "Newtonian"},  {3, "General"},
        {4, "Newtonian"},  {5, "General"},    {6, "Newtonian"},  {7, "General"},
        {8, "General"},    {9, "Newtonian"},  {10, "General"},   {11, "General"},
        {12, "General"},   {13, "General"},   {14, "General"},   {15, "Newtonian"},
        {16, "Newtonian"}, {17, "Newtonian"}, {18, nullptr},     {-1, nullptr},
    };
    std::string answers = "1\n1 3 5\n0\n";
    for (const auto &c : cases) {
        answers += "1e14 0 " + std::to_string(c.code);
        answers += c.code == 15 || c.code == 16 ? " 0.5" : "";
        answers += " 1 1\n";
    }
    answers.replace(answers.size() - 2, 1, "0"); // the last model ends the entry
    Outcome r = runtolveri(answers);
    ASSERT_EQ(r.status, 0);

    std::string want;
    for (const auto &c : cases)
        if (c.integrator)
            want += std::string(c.integrator) + " " + std::to_string(c.code) + "\n";
    std::string got;
    std::string profiles = r.file("rororiri.txt");
    for (std::size_t at = profiles.find("\n\n"); at != std::string::npos;
         at = profiles.find("\n\n", at + 1)) {
        std::string rest = profiles.substr(at + 2);
        for (const char *kind : {"Newtonian structure.", "General relativistic structure."})
            if (rest.compare(0, std::string(kind).size(), kind) == 0) {
                std::size_t code = rest.find("Cond.code = ") + 12;
                got += rest.substr(0, rest.find(' ')) + " " +
                       rest.substr(code, rest.find(' ', code) - code) + "\n";
            }
    }
    EXPECT_EQ(got, want);
    // The models that run no integrator keep radius and mass 1.
    for (int k : {18, 19}) {
        std::string block = r.out.substr(r.out.find("VAVUVOVO MODEL = " + std::to_string(k)));
        EXPECT_EQ(block.find("Steps = 0\n"), block.find("Steps = "));
        EXPECT_NE(block.find("Radius in solar units = 1.000000e+00\n"
                             "MASS in solar units   = 1.000000e+00\n"
                             "MASS lower limit      = 0.000000e+00\n"),
                  std::string::npos);
    }
}

TEST(Process, RotatingModelShowsTheEllipticityOfItsAxes)
{
    // A relativistic white dwarf at half a revolution per second: its equator
    // lies a little outside its pole.
    Outcome r = runtolveri("1\n1 300 5\n0\n1e9 0.5 1 0 0\n");
    std::string block = r.out.substr(r.out.find("VAVUVOVO MODEL = 0 of 1 models"));
    double polar = 0, equator = 0, e = -1;
    ASSERT_EQ(std::sscanf(block.substr(block.find("polar axis = ")).c_str(),
                          "polar axis = %lf km, equitorial axis = %lf km\nEllipticity = %lf",
                          &polar, &equator, &e),
              3)
        << block;
    EXPECT_GE(equator, polar);
    EXPECT_GE(e, 0);
    EXPECT_LT(e, 1e-3);
}
