/*
 * Checks how structresume and the integrators share rororiri.txt when an interrupted run is taken
 * up again. After a resume the earlier text must stay and new profiles follow it; after a fresh
 * reset the file starts anew. The state between the calls is in openflag and the resumed flag,
 * both cleared by freshset, so structresume has to come after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "modelsetup.h"
#include "structure/structure.h"

namespace {

TEST(StructureResume, ProfilesFollowTheInterruptedRun)
{
    InFreshDir here;
    writefile("rororiri.txt", "earlier profiles\n");
    freshset(1);
    looplim = 2;
    setmodel(0, 0, 1e6, 0.0, 1);
    structresume();
    EXPECT_EQ(openflag, 1);
    screenof(newtonian);
    std::string file = readfile("rororiri.txt");
    // The first line end belongs to the earlier text; the other two precede the heading, as they
    // do in a new file.
    EXPECT_EQ(file.find("earlier profiles\n\n\nNewtonian structure."), 0u) << file;
    EXPECT_EQ(file.substr(file.size() - 2), "\n\n");
}

TEST(StructureResume, ResumedFileIsCreatedWhenMissing)
{
    InFreshDir here;
    freshset(1);
    structresume();
    EXPECT_EQ(openflag, 1);
    std::string out = screenof(newtonian);
    EXPECT_NE(out.find("\nClose RORORIRI.TXT\n"), std::string::npos);
    EXPECT_EQ(readfile("rororiri.txt"), "\n\n");
}

TEST(StructureResume, FailedReopenStillAppendsLater)
{
    InFreshDir here;
    // A directory of that name makes opening the file for writing fail, even for a superuser, whom
    // permission bits would not stop.
    ASSERT_EQ(mkdir("rororiri.txt", 0700), 0);
    freshset(2);
    looplim = 2;
    setmodel(1, 1, 1e6, 0.0, 1);
    openflag = 1; // as the restart file recorded it
    testing::internal::CaptureStderr();
    structresume();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(openflag, 0);
    EXPECT_EQ(count(err, "\n"), 1);
    EXPECT_NE(err.find("rororiri.txt"), std::string::npos);

    ASSERT_EQ(rmdir("rororiri.txt"), 0);
    writefile("rororiri.txt", "earlier profiles\n");
    // freshset made model 0 current, but the profile was asked for in slot 1.
    m = 1;
    screenof(genrel);
    std::string file = readfile("rororiri.txt");
    EXPECT_EQ(file.find("earlier profiles\n\n\nGeneral relativistic structure."), 0u) << file;
}

TEST(StructureResume, NewSetAfterAResumeWritesTheFileAnew)
{
    InFreshDir here;
    writefile("rororiri.txt", "earlier profiles\n");
    freshset(1);
    structresume();
    screenof(newtonian);
    freshset(1);
    looplim = 2;
    setmodel(0, 0, 1e6, 0.0, 1);
    screenof(newtonian);
    EXPECT_EQ(readfile("rororiri.txt").find("\n\nNewtonian structure."), 0u);
}

} // namespace
