// The answer files of examples/, one for each road through the program, run
// as the README tells a user to run them: each ends normally with the
// closing lines of its road.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "checkpoint_text.h"
#include "harness.h"
#include "interrupt.h"

namespace {

std::string example(const std::string &name)
{
    return readfile(std::string(TOLVERI_SOURCE_DIR) + "/examples/" + name);
}

// The last lines of a model set run to its end.
const std::string setend = "THE SUMMARY RESULTS WERE WRITTEN INTO tolveri.txt.\n"
                           "  File tolveri.txt was written to the current tolveri.exe directory.\n"
                           "  All detailed center-to-surface stucture is written into rororiri.txt.\n"
                           "Series End\n";

struct SetExample {
    const char *file;
    int models;
    const char *warned; // the one model warned of on stderr, "" for none
};

// Shown by its file, in the listing and in a failure.
void PrintTo(const SetExample &e, std::ostream *out) { *out << e.file; }

// The test's name: the file's, without its ending, in letters and
// underscores ("whitedwarf_limit").
std::string nameof(const ::testing::TestParamInfo<SetExample> &info)
{
    std::string name = info.param.file;
    name = name.substr(0, name.rfind('.'));
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

class SetExamples : public ::testing::TestWithParam<SetExample> {};

TEST_P(SetExamples, RunsEveryModelAndEndsTheSeries)
{
    const SetExample &e = GetParam();
    std::string answers = example(e.file);
    ASSERT_FALSE(answers.empty()) << e.file;
    Outcome r = runtolveri(answers);
    EXPECT_EQ(r.status, 0);
    if (*e.warned) {
        EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
        EXPECT_NE(r.err.find(e.warned), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("step limit of 2001"), std::string::npos) << r.err;
    } else {
        EXPECT_EQ(r.err, "");
    }
    EXPECT_TRUE(endswith(r.out, setend)) << r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0);
    std::string n = std::to_string(e.models);
    EXPECT_EQ(count(r.out, " of " + n + " models\n"), e.models);
    EXPECT_EQ(count(r.out, "END MODEL " + std::to_string(e.models - 1) + " of " + n + "."), 1);
    std::string report = r.file("tolveri.txt");
    EXPECT_NE(report.find("Model      Number of Models = " + n + "\n"), std::string::npos);
    EXPECT_NE(report.find("\n\nINITIAL SETUP. " + n + " models in the set.\n\n"), std::string::npos);
    EXPECT_TRUE(r.has("restart.txt"));
    EXPECT_TRUE(r.has("rororiri.txt"));
}

INSTANTIATE_TEST_SUITE_P(Examples, SetExamples,
                         ::testing::Values(SetExample{"whitedwarf-limit.txt", 6, ""},
                                           // The Harrison-Wheeler model at 1e14 g/cm^3
                                           // needs more than the default 2001 steps.
                                           SetExample{"neutron-stars.txt", 6,
                                                      "model 0 (central density 1.000000e+14"}),
                         nameof);

// The neutron-star set interrupted while model 2 is checkpointed, then
// resumed with the restart example in the same directory: the models after
// the last checkpoint run and the restarted series ends.
TEST(Examples, ResumeFinishesAnInterruptedSet)
{
    std::string dir = freshdir();
    // Temporary files: the checkpoint after entry, then report and
    // checkpoint of models 0 and 1; the sixth is model 2's report. The
    // checkpoint the kill leaves names model 1, or a later one when the kill
    // lands late on a loaded machine.
    ASSERT_TRUE(interrupt::killatwrite(dir, example("neutron-stars.txt"), 6));
    std::vector<std::string> saved = checkpoint::known(readfile(dir + "/restart.txt"));
    ASSERT_GT(saved.size(), std::size_t(checkpoint::model));
    int k = std::atoi(saved[checkpoint::model].c_str());
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 4);
    Outcome r = runtolveri(example("resume.txt"), dir);
    Outcome whole = runtolveri(example("neutron-stars.txt"));
    EXPECT_EQ(r.status, 0);
    // The models it runs again warn as they did in the whole run.
    EXPECT_TRUE(endswith(whole.err, r.err)) << r.err;
    std::string n = std::to_string(k);
    EXPECT_NE(r.out.find("model number = " + n + "\ntotal models = 6\n"), std::string::npos);
    EXPECT_EQ(count(r.out, "VAVUVOVO MODEL = " + n + " of 6"), 0);
    EXPECT_EQ(count(r.out, "VAVUVOVO MODEL = " + std::to_string(k + 1) + " of 6"), 1);
    EXPECT_EQ(count(r.out, "END MODEL 5 of 6."), 1);
    EXPECT_TRUE(endswith(r.out, "Series End.  PROGRAM WAS RESTARTED.   EXIT.\n"));
    EXPECT_EQ(r.file("tolveri.txt"), whole.file("tolveri.txt"));
}

// The calculator: distance of Sirius from its parallax, the Sun as an
// Eddington standard model, then the way out of the DUDI VAROZU.
TEST(Examples, CalculatorEndsWithItsExit)
{
    Outcome r = runtolveri(example("calculator.txt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("COMPUTE DISTANCE FROM PARALLAX."), std::string::npos);
    EXPECT_NE(r.out.find("Entered M/Msun = 1.000000."), std::string::npos);
    EXPECT_TRUE(endswith(r.out, "  7 to abort: EXIT TOLVERI"));
    EXPECT_FALSE(r.has("tolveri.txt"));
}

} // namespace
