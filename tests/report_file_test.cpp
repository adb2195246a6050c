// The summary report tolveri.txt: its header, result blocks, trailer and
// input list and the screen echo; and what a report or checkpoint that
// cannot be written leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "checkpoint_text.h"
#include "harness.h"
#include "modelsetup.h"
#include "report_texts.h"
#include "run/run.h"
#include "state/modelset.h"
#include "warning_texts.h"

namespace {

// stat follows symbolic links, so a link to a directory counts as one. A path that cannot be
// examined gives false, so a directory that has vanished fails the check as surely as one replaced
// by a file.
bool isdir(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

TEST(Report, WholeFileAndEchoOfOneModel)
{
    // In the row of the model, 18 is the condition code that the input list shows again, and the
    // last 0 says that no further model follows.
    Outcome r = runtolveri("1\n0\n0\n1e6 0 18 0 0\n");
    // The file is compared whole, so one stray or missing byte anywhere fails. The screen holds
    // other output too, so the echo is only searched for, but pinned between the end of the model
    // and the end of the series.
    EXPECT_EQ(r.file("tolveri.txt"),
              report::filehead(report::coretitle, 1) +
                  report::fileblock18(0, "1.000000e+06", "0.000000", "0.000000e+00", 0) +
                  report::filetrailer() + report::inputhead(1) +
                  report::inputline(0, "1.000000e+06", 18, 0, "0.000000") + "\n\n");
    std::string echo = report::screenhead(report::coretitle, 1) +
                       report::screenblock18(0, "1.000000e+06", "0.000000", "0.000000e+00", 0) +
                       report::screentrailer() + report::written + report::closing;
    EXPECT_NE(r.out.find("END MODEL 0 of 1.\n\n" + echo + "Series End\n"), std::string::npos)
        << r.out;
}

TEST(Report, TitleFollowsTheKindOfSet)
{
    // The first answer picks the kind of set: 0 gives the white-dwarf title, 1 the core title, and
    // 7 and -1 none. Row 0 is run again after the loop for its chemistry, so it has to stay first.
    const struct {
        const char *answers;
        std::string title;
    } cases[] = {
        {"0\n0\n0\n1e6 0 6 12 18 0 0\n", report::dwarftitle},
        {"1\n0\n0\n1e6 0 18 0 0\n", report::coretitle},
        {"7\n0\n0\n1e6 0 18 0 0\n", ""},
        {"-1\n0\n0\n1e6 0 18 0 0\n", ""},
    };
    for (const auto &c : cases) {
        Outcome r = runtolveri(c.answers);
        // Position 0 means that the file begins with this header. On the screen the text runs on
        // into "model=0", so a title printed where none belongs breaks the match.
        EXPECT_EQ(r.file("tolveri.txt").find(report::filehead(c.title, 1)), 0u) << c.answers;
        EXPECT_NE(r.out.find("END MODEL 0 of 1.\n\n" + report::screenhead(c.title, 1) +
                             "\nmodel=0"),
                  std::string::npos)
            << c.answers;
    }
    // White-dwarf chemistry in the block and in the input list.
    Outcome r = runtolveri(cases[0].answers);
    // The 6 and 12 of the row "1e6 0 6 12 18 0 0" come back as Z and A. The rows of the other
    // kinds leave these two fields out.
    EXPECT_NE(r.file("tolveri.txt").find("Z[start] = 6,  A = 12.000000\n"), std::string::npos);
    EXPECT_NE(r.file("tolveri.txt").find(" Z = 6, A = 12.000000 \n"), std::string::npos);
}

TEST(Report, EmptySetHasNoResultBlock)
{
    // A restart of a set of no models: the report of j = 0 models.
    Outcome none = runtolveri("2\n", [] {
        std::string dir = freshdir();
        // The directory holds nothing but a checkpoint of 0 models, which the answer 2 resumes.
        writefile(dir + "/restart.txt", textof(checkpoint::fresh(0)));
        return dir;
    }());
    EXPECT_EQ(none.status, 0);
    // With no models the header, trailer and input heading still appear, each following the last
    // directly, so an empty result block or input line would fail the comparison.
    EXPECT_EQ(none.file("tolveri.txt"), report::filehead(report::coretitle, 0) +
                                            report::filetrailer() + report::inputhead(0) +
                                            "\n\n");
    EXPECT_NE(none.out.find("RESTARTING:\n\n" + std::string("\n\n VAVUVOVO DATA STREAM \n\n") +
                            "Rotations are on.\n\n" + report::screenhead(report::coretitle, 0) +
                            report::screentrailer() + report::written + report::closing +
                            "Series End.  PROGRAM WAS RESTARTED.   EXIT.\n"),
              std::string::npos)
        << none.out;
}

TEST(Report, CheckpointShowsOnlyTheLinesAlwaysPrinted)
{
    // This comes before anything is written, so that the report of file_list lands in the fresh
    // directory, where here.file reads it back.
    InFreshDir here;
    freshset(5, 1);
    video = 0;
    // Two quark models, one with its equator inside its pole, one outside;
    // a round model; a code-18 model; and model 4, not finished.
    condition[0] = 15, alphax[0] = 0.5, radiusratio[0] = 1, majorratio[0] = 0;
    condition[1] = 16, alphax[1] = 0.25, radiusratio[1] = 1, majorratio[1] = 2;
    // Equal ratios make a round star of ellipticity 0. In model 1 the equator is twice the pole,
    // so e = sqrt(1 - (1/2)^2) = 0.866025, and its equatorial radius is 200 times that of model 2,
    // as the ratios 2 and 0.01 ask.
    condition[2] = 0, radiusratio[2] = 0.01, majorratio[2] = 0.01;
    condition[3] = 18, radiusratio[3] = 1, majorratio[3] = 0;
    condition[4] = 16, radiusratio[4] = 1, majorratio[4] = 0;
    j = 4;
    // Models 0 and 3 both have a majorratio of 0 below a radiusratio of 1, which gives the two
    // exceptions. Code 18 prints no alpha, so the second exception follows the alpha of model 1.
    EXPECT_EQ(screenof(file_list), "D-quark alpha = 0.500000\n" + report::flyexception +
                                       "D-quark alpha = 0.250000\n" + report::flyexception +
                                       report::closing);
    std::string file = here.file("tolveri.txt");
    // The exception belongs to the screen: in the file the pressure line comes right after the
    // alpha.
    EXPECT_NE(file.find("D-quark alpha = 0.500000\nPressure not"), std::string::npos);
    EXPECT_NE(file.find("equitorial R in km = 1.391974e+06  ellipticity e = 0.866025 \n"),
              std::string::npos);
    EXPECT_NE(file.find("equitorial R in km = 6.959870e+03  ellipticity e = 0.000000 \n"),
              std::string::npos);
    // j = 4 limits the result blocks to the finished models, so the alpha of model 4 is not
    // printed although its code is 16. The input list covers all five models of the set.
    EXPECT_EQ(count(file, "\nmodel="), 4);
    EXPECT_EQ(count(file, "D-quark alpha"), 2);
    EXPECT_NE(file.find(report::inputhead(5)), std::string::npos);
    EXPECT_EQ(count(file, "    calstruc = "), 5);

    // Without rotation there is no flyapart exception to show.
    rotate = 0;
    EXPECT_EQ(screenof(file_list), "D-quark alpha = 0.500000\nD-quark alpha = 0.250000\n" +
                                       report::closing);
}

TEST(Report, StepWidthAndPressureLines)
{
    InFreshDir here;
    freshset(2, 1);
    // The width times the steps is printed in cm and km: 5.0e4 cm x 1000 = 5.0e7 cm = 500 km here,
    // and 2.0e5 cm x 3 = 6.0e5 cm = 6 km for model 1.
    steps[0] = 1000, drx[0] = 5.0e4, pflagx[0] = 1;
    steps[1] = 3, drx[1] = 2.0e5, pflagx[1] = 0;
    screenof(file_list);
    std::string file = here.file("tolveri.txt");
    EXPECT_NE(file.find("\nmodel=0      condition code = 0\n"
                        "step differential dr = 5.000000e+04 cm\n"
                        " dr x steps[m] = 5.000000e+07 cm, 5.000000e+02 km\n"),
              std::string::npos);
    // This text is not contained in the "Pressure not <" line, so each search can be met only by
    // its own value of pflagx.
    EXPECT_NE(file.find("Pressure < epsilon on exit from integration.\n"), std::string::npos);
    EXPECT_NE(file.find("\nmodel=1      condition code = 0\n"
                        "step differential dr = 2.000000e+05 cm\n"
                        " dr x steps[m] = 6.000000e+05 cm, 6.000000e+00 km\n"),
              std::string::npos);
    EXPECT_NE(file.find("Pressure not < epsilon on exit from integration.\n"),
              std::string::npos);
}

TEST(Report, RotationLinesOnlyWithRotation)
{
    InFreshDir here;
    freshset(2, 1);
    rotate = 0;
    std::string screen = screenof(file_list);
    std::string file = here.file("tolveri.txt");
    for (const char *text : {"angular rev/sec", "ang.velocity", "polar R in km",
                             "equitorial R in km", "ellipticity", "flyapart", "redshift"}) {
        EXPECT_EQ(file.find(text), std::string::npos) << text;
        EXPECT_EQ(screen.find(text), std::string::npos) << text;
    }
    // Without rotation the moment of inertia closes a block. Two models show both things that may
    // follow it: the next block, and the trailer after the last one.
    EXPECT_NE(file.find("moment of inertia [cgs] = 0.000000e+00 \n\nmodel=1"), std::string::npos);
    EXPECT_NE(file.find("moment of inertia [cgs] = 0.000000e+00 \n\nLooplim = 2001\n"
                        "Step divisor = 5, rotate = 0\n"),
              std::string::npos);
    EXPECT_NE(screen.find("moment of inertia [cgs] = 0.000000e+00 \n"
                          "Looplim = 2001\nStep divisor = 5, rotate = 0\n"
                          "Quark EOS above 1.44 x 10**16 = 0\n" +
                          report::written),
              std::string::npos);
}

TEST(Report, FieldMethodLinesOnTheScreen)
{
    // A method line needs rotate and video both 1, and greens 0 or 1. The other rows each change
    // one of these and expect no line.
    const struct {
        int greens, rotate, video;
        std::string lines;
    } cases[] = {
        {0, 1, 1, report::spherical}, {1, 1, 1, report::green}, {2, 1, 1, ""},
        {1, 0, 1, ""},                {0, 1, 0, ""},
    };
    for (const auto &c : cases) {
        InFreshDir here;
        freshset(0, 1);
        greens = c.greens, rotate = c.rotate, video = c.video;
        std::string screen = screenof(file_list);
        std::string quark = "Quark EOS above 1.44 x 10**16 = 0\n";
        std::string after = c.video == 1 ? report::written : report::closing;
        // The expected pieces are joined into one string, so with video 1 an unwanted method line
        // between the quark line and the closing text breaks the match.
        EXPECT_NE(screen.find((c.video == 1 ? quark : "") + c.lines + after), std::string::npos)
            << "greens " << c.greens << " rotate " << c.rotate << " video " << c.video;
        EXPECT_EQ(here.file("tolveri.txt").find("Green"), std::string::npos);
    }
}

TEST(Report, FileThatCannotBeWrittenLeavesTheScreenAndTheOldFile)
{
    // The 1 ending the first row asks for another model, and the 0 ending the second stops the
    // entry.
    const std::string answers = "1\n0\n0\n1e6 0 18 0 1\n2e6 0 18 0 0\n";
    Outcome clean = runtolveri(answers);
    ASSERT_EQ(clean.status, 0);

    // Something in the way of the report or the checkpoint: the file made
    // read-only, or a directory where the file goes. Each is tried three
    // times: the report after both models and at the end, the checkpoint at
    // the end of entry and after both models. The first failure is said at
    // once, the count of them at the end.
    const struct {
        const char *file, *other;
        bool readonly; // else a directory in its place
    } cases[] = {
        {"tolveri.txt", "restart.txt", true},
        {"tolveri.txt", "restart.txt", false},
        {"restart.txt", "tolveri.txt", true},
        {"restart.txt", "tolveri.txt", false},
    };
    for (const auto &c : cases) {
        std::string dir = freshdir();
        std::string path = dir + "/" + c.file;
        if (c.readonly) {
            writefile(path, "an earlier file\n");
            // The mode is set after the write, since the file must be writable to be filled.
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        } else {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        }
        Outcome r = runtolveri(answers, dir);
        std::string what = std::string(c.file) + (c.readonly ? " read-only" : " a directory");
        EXPECT_EQ(r.status, 1) << what;
        // Failures are told on the error stream alone, so the screen output must equal that of the
        // undisturbed run, while the status turns to 1.
        EXPECT_EQ(r.out, clean.out) << what;
        // Four lines in all: one nocode message for each of the two models, and two that name the
        // file, the first failure and the final count. A message at every failed attempt would
        // exceed this.
        EXPECT_EQ(count(r.err, "\n"), 4) << what << ": " << r.err;
        EXPECT_EQ(count(r.err, nocode(0)) + count(r.err, nocode(1)), 2) << what << ": " << r.err;
        EXPECT_EQ(count(r.err, c.file), 2) << what << ": " << r.err;
        EXPECT_NE(r.err.find(std::string(c.file) + " was not written: 3 failed attempts\n"),
                  std::string::npos)
            << what << ": " << r.err;
        if (c.readonly)
            EXPECT_EQ(r.file(c.file), "an earlier file\n") << what;
        else
            EXPECT_TRUE(isdir(path)) << what;
        // The failure of one file must not touch the other, which has to match the undisturbed run
        // byte for byte.
        EXPECT_EQ(r.file(c.other), clean.file(c.other)) << what;
    }
}
