/*
 * Runs small sets of models and checks what they leave in rororiri.txt, on the screen, on stderr
 * and in openflag. A final argument of 1 to setmodel makes a model ask for its profile; the first
 * one that can open the file does so, and the last model of the set closes it whether or not it
 * asked. The models must therefore run in order within one set. They share their state through
 * globals such as m, looplim and openflag, and each test calls freshset before its other settings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

// A positive %e with a two-digit exponent takes 12 characters, so the radius starts at 1 + 12 + 3
// = 16 and the mass at 16 + 12 + 4 = 32. The tests slice the lines at these offsets.
const std::string newtonianline = " %e   %e    %e    %e\n";
// Here the radius starts at 12 + 2 = 14. The fifth column is sqrt[g00], which the Newtonian line
// lacks.
const std::string genrelline = "%e  %e  %e  %e  %e\n";

// Integrates model k of the set with the integrator its code selects.
std::string runmodel(int k)
{
    static const int relativistic[] = {1, 3, 5, 7, 8, 10, 11, 12, 13, 14};
    // The integrators take no argument and work on model m, so it has to be set before either is
    // called.
    m = k;
    for (int code : relativistic)
        if (condition[k] == code)
            return screenof(genrel);
    return screenof(newtonian);
}

// Integrates models 0 to j-1 in order.
std::string runset()
{
    std::string out;
    for (int k = 0; k < j; ++k)
        out += runmodel(k);
    return out;
}

// The shell lines of the file's one block, after checking that the block
// starts with `header` and the file ends with its closing "\n\n".
std::string shelllines(const std::string &header)
{
    std::string file = readfile("rororiri.txt");
    EXPECT_EQ(file.substr(0, header.size()), header);
    EXPECT_GE(file.size(), header.size() + 2);
    EXPECT_EQ(file.substr(file.size() - 2), "\n\n");
    // The 2 is the closing "\n\n"; the line end of the last shell stays in the result, so whole
    // lines can be matched.
    return file.substr(header.size(), file.size() - header.size() - 2);
}

// Prints with the same %e as the profile, so values are compared as text at the file's own
// precision of six decimals.
std::string formatted(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%e", v);
    return buf;
}

TEST(StructureFile, OnlyModelTwoOfFourAsks)
{
    // The profile is opened by a relative name, so the fresh directory must be entered before any
    // model runs and kept until the file has been read.
    InFreshDir here;
    freshset(4);
    looplim = 3;
    setmodel(0, 0, 1e6);
    setmodel(1, 1, 1e6);
    setmodel(2, 1, 1e6, 0.0, 1);
    setmodel(3, 0, 1e6);

    std::string out[4];
    for (int k = 0; k < 4; ++k) {
        out[k] = runmodel(k);
        // Models 0 and 1 cover both integrators without a request; the file may appear only once
        // model 2 has run.
        EXPECT_EQ(exists("rororiri.txt"), k >= 2) << "after model " << k;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(out[k].find("Close RORORIRI.TXT"), std::string::npos) << "model " << k;
    const std::string close = "\nClose RORORIRI.TXT\n";
    EXPECT_EQ(count(out[3], close), 1);
    EXPECT_EQ(out[3].substr(out[3].size() - close.size()), close);
    // Closing the file does not reset the flag: it still reads 1 after the last model.
    EXPECT_EQ(openflag, 1);

    const std::string header =
        "\n\nGeneral relativistic structure.  Central density = 1.000000e+06  \n"
        "Cond.code = 1  List element = 2\n\n"
        " Density, R/Rsolar, M/Msolar, pressure, sqrt[g00]\n\n";
    std::string lines = shelllines(header);
    // Three lines for looplim = 3, all from model 2. Model 3 closes the file but adds no line of
    // its own.
    expectformats(lines, genrelline + genrelline + genrelline);
    // The first line gives the radius at the start of the shell: dr.
    EXPECT_EQ(lines.substr(14, 12), formatted(2.0e5 / rsolar));
}

TEST(StructureFile, NewtonianBlockOfARotatingModel)
{
    InFreshDir here;
    freshset(1);
    rotate = 1;
    looplim = 2;
    setmodel(0, 0, 1e6, 0.01, 1);
    runmodel(0);

    const std::string header =
        "\n\nNewtonian structure.  Central density = 1.000000e+06\n"
        "Cond.code = 0  Omega = 1.000000e-02 rad/sec, rotate =1\n"
        "Stellar Model Number = 0\n\n"
        "density      radius/Rsolar     mass/Msolar  pressure \n\n";
    std::string lines = shelllines(header);
    expectformats(lines, newtonianline + newtonianline);
    // Radius and mass after the shell.
    EXPECT_EQ(lines.substr(16, 12), formatted(4.0e5 / rsolar));
    // The second shell is the last one, so its mass must equal the final massratio. That holds
    // only if the line is written after the shell's mass has been added.
    std::size_t second = lines.find('\n') + 1;
    EXPECT_EQ(lines.substr(second + 32, 12), formatted(massratio[0]));
}

// With looplim = 0 the header and the closing "\n\n" are still written, with nothing between them.
// Code 8 also adds "Neutron star." to the header.
TEST(StructureFile, NeutronStarHeaderAndNoShell)
{
    InFreshDir here;
    freshset(1);
    looplim = 0;
    setmodel(0, 8, 1e15, 0.0, 1);
    runmodel(0);
    EXPECT_EQ(readfile("rororiri.txt"),
              "\n\nGeneral relativistic structure.  Neutron star. Central density = 1.000000e+15  \n"
              "Cond.code = 8  List element = 0\n\n"
              " Density, R/Rsolar, M/Msolar, pressure, sqrt[g00]\n\n"
              "\n\n");
}

TEST(StructureFile, NoModelAsks)
{
    InFreshDir here;
    freshset(2);
    looplim = 2;
    setmodel(0, 0, 1e6);
    setmodel(1, 1, 1e6);
    std::string out = runset();
    EXPECT_FALSE(exists("rororiri.txt"));
    EXPECT_EQ(out.find("Close RORORIRI.TXT"), std::string::npos);
    EXPECT_EQ(openflag, 0);
}

// Models 0 and 1 ask, one for each integrator, and model 2 only closes. This leaves a second asker
// to try again when the first open fails.
void threemodels()
{
    freshset(3);
    looplim = 2;
    setmodel(0, 0, 1e6, 0.0, 1);
    setmodel(1, 1, 1e6, 0.0, 1);
    setmodel(2, 0, 1e6);
}

// A directory of that name cannot be opened as a file, whoever runs the test.
TEST(StructureFile, FailedOpenIsTriedAgainByTheNextModel)
{
    std::string plain;
    {
        // The inner scope ends the reference run's directory before the next begins, so its
        // rororiri.txt cannot block the mkdir below.
        InFreshDir here;
        threemodels();
        plain = runmodel(0);
    }
    InFreshDir here;
    ASSERT_EQ(mkdir("rororiri.txt", 0700), 0);
    threemodels();
    testing::internal::CaptureStderr();
    std::string out = runmodel(0);
    std::string err = testing::internal::GetCapturedStderr();
    // The failure shows on stderr alone; the screen stays the same as in a run whose open
    // succeeds.
    EXPECT_EQ(out, plain);
    EXPECT_EQ(count(err, "\n"), 1);
    EXPECT_NE(err.find("rororiri.txt"), std::string::npos) << err;
    EXPECT_EQ(openflag, 0);

    ASSERT_EQ(rmdir("rororiri.txt"), 0);
    runmodel(1);
    EXPECT_EQ(openflag, 1);
    std::string close = runmodel(2);
    EXPECT_NE(close.find("\nClose RORORIRI.TXT\n"), std::string::npos);
    std::string file = readfile("rororiri.txt");
    EXPECT_EQ(file.find("\n\nGeneral relativistic structure.  "), 0u);
    // Both kinds of header contain "structure.", so a count of 1 shows that model 0's block was
    // dropped, not written late.
    EXPECT_EQ(count(file, "structure."), 1);
    EXPECT_EQ(file.substr(file.size() - 2), "\n\n");
}

TEST(StructureFile, CloseStepOnlyForAnOpenFile)
{
    InFreshDir here;
    ASSERT_EQ(mkdir("rororiri.txt", 0700), 0);
    threemodels();
    // Withdraws model 1's request, so the one failed open is not tried again and model 2 finds no
    // file to close.
    setmodel(1, 1, 1e6);
    testing::internal::CaptureStderr();
    std::string out = runset();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("Close RORORIRI.TXT"), std::string::npos);
    EXPECT_EQ(count(err, "\n"), 1);
    EXPECT_EQ(openflag, 0);
}

TEST(StructureFile, FailedWriteIsReportedOnce)
{
    InFreshDir here;
    // Opening /dev/full succeeds but writing to it fails for lack of space, which separates a
    // failed write from a failed open.
    ASSERT_EQ(symlink("/dev/full", "rororiri.txt"), 0);
    threemodels();
    // Up to 40 lines of 61 and of 69 bytes from the two asking models come to about 5200 bytes,
    // more than a 4096-byte stream buffer holds.
    looplim = 40;
    testing::internal::CaptureStderr();
    std::string out = runset();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(err, "\n"), 1);
    EXPECT_NE(err.find("rororiri.txt"), std::string::npos) << err;
    // The close step still runs and prints its line once, even though the writes failed.
    EXPECT_EQ(count(out, "\nClose RORORIRI.TXT\n"), 1);
}

} // namespace
