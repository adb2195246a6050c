// The structure file of a resumed set: cut back to the blocks of the
// models the interrupted run had finished, then appended to, so that it
// ends as the file of the same set run without the interruption.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

constexpr int setsize = 3;

// Three models of one integrator, each with a profile of a few shells.
void threemodels(int code)
{
    freshset(setsize);
    looplim = 3;
    for (int k = 0; k < setsize; ++k)
        setmodel(k, code, 1e6 * (k + 1), 0.0, 1);
}

void integrate(int code)
{
    screenof(code == 0 ? newtonian : genrel);
}

// Models `first` to the last of the set, as processing runs them.
void runfrom(int code, int first)
{
    for (m = static_cast<std::int16_t>(first); m < setsize; ++m)
        integrate(code);
}

// The file of the set run without an interruption.
std::string uninterrupted(int code)
{
    threemodels(code);
    runfrom(code, 0);
    return readfile("rororiri.txt");
}

// Where the block of model k begins in `file`: the blank lines before its header.
std::size_t blockof(const std::string &file, int k, int code)
{
    std::string number = code == 0 ? "Stellar Model Number = " : "List element = ";
    std::size_t at = file.find(number + std::to_string(k) + "\n");
    std::string head =
        code == 0 ? "\n\nNewtonian structure." : "\n\nGeneral relativistic structure.";
    return file.rfind(head, at);
}

// An interruption at any byte of the models from `first` on, under either
// integrator: the file then holds the blocks before `first` and part of
// what came after. The resumed set's file is the uninterrupted one.
TEST(StructureResume, CutAnywhereAfterTheCheckpointTheFileEndsWhole)
{
    for (int code : {0, 1}) {
        InFreshDir here;
        const std::string whole = uninterrupted(code);
        ASSERT_EQ(count(whole, "\n\n\n"), setsize) << whole;
        for (int first = 0; first < setsize; ++first) {
            for (std::size_t cut = blockof(whole, first, code); cut <= whole.size(); ++cut) {
                writefile("rororiri.txt", whole.substr(0, cut));
                threemodels(code);
                openflag = 1; // the interrupted set had opened the file
                structresume(static_cast<std::int16_t>(first));
                runfrom(code, first);
                ASSERT_EQ(readfile("rororiri.txt"), whole)
                    << "code " << code << ", resumed at model " << first << ", cut at byte " << cut;
            }
        }
    }
}

// Before the set had opened the file by its checkpoint, every block in it
// belongs to another set or to a model run again: none is kept.
TEST(StructureResume, FileTheSetHadNotOpenedIsCutWhole)
{
    InFreshDir here;
    const std::string whole = uninterrupted(0);
    writefile("rororiri.txt", whole); // a finished earlier set's
    threemodels(0);
    calstruc[0] = 0;
    structresume(1);
    runfrom(0, 1);
    std::string file = readfile("rororiri.txt");
    EXPECT_EQ(file.find("\n\nNewtonian structure."), 0u) << file;
    EXPECT_EQ(count(file, "Stellar Model Number = 0\n"), 0);
    EXPECT_EQ(file, whole.substr(blockof(whole, 1, 0)));
}

TEST(StructureResume, ResumedFileIsCreatedWhenMissing)
{
    InFreshDir here;
    freshset(1);
    structresume(0);
    EXPECT_EQ(openflag, 1);
    std::string out = screenof(newtonian);
    EXPECT_NE(out.find("\nClose RORORIRI.TXT\n"), std::string::npos);
    EXPECT_EQ(readfile("rororiri.txt"), "\n\n");
}

// A file that would not open at the restart is cut when a later model
// opens it.
TEST(StructureResume, FailedReopenStillCutsAndAppendsLater)
{
    InFreshDir here;
    const std::string whole = uninterrupted(1);
    ASSERT_EQ(unlink("rororiri.txt"), 0);
    ASSERT_EQ(mkdir("rororiri.txt", 0700), 0);
    threemodels(1);
    openflag = 1; // as the restart file recorded it
    testing::internal::CaptureStderr();
    structresume(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(openflag, 0);
    EXPECT_EQ(count(err, "\n"), 1);
    EXPECT_NE(err.find("rororiri.txt"), std::string::npos);

    ASSERT_EQ(rmdir("rororiri.txt"), 0);
    writefile("rororiri.txt", whole.substr(0, blockof(whole, 2, 1) + 40));
    runfrom(1, 2);
    EXPECT_EQ(readfile("rororiri.txt"), whole);
}

TEST(StructureResume, NewSetAfterAResumeWritesTheFileAnew)
{
    InFreshDir here;
    writefile("rororiri.txt", "earlier profiles\n");
    freshset(1);
    structresume(0);
    screenof(newtonian);
    freshset(1);
    looplim = 2;
    setmodel(0, 0, 1e6, 0.0, 1);
    screenof(newtonian);
    EXPECT_EQ(readfile("rororiri.txt").find("\n\nNewtonian structure."), 0u);
}

} // namespace
