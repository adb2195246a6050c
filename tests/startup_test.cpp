// A run started with standard streams closed: /dev/null takes their place,
// so no screen text or error line ever lands in a result file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "harness.h"
#include "shell.h"

namespace {

// A model with a profile, so all three files are written.
const std::string answers = "1\n0\n0\n1e6 0 0 1 0\n";

} // namespace

TEST(Startup, ClosedStreamsLeaveTheResultFilesAsTheyAre)
{
    std::string clean = dirwith("answers", answers);
    ASSERT_EQ(runshell(clean, "\"$TOLVERI\" < answers > /dev/null 2> /dev/null").status, 0);
    const struct {
        const char *closed;
        const char *command;
    } cases[] = {
        {"stdout", "\"$TOLVERI\" < answers >&- 2> /dev/null"},
        {"stderr", "\"$TOLVERI\" < answers > /dev/null 2>&-"},
        {"stdout and stderr", "\"$TOLVERI\" < answers >&- 2>&-"},
    };
    for (const auto &c : cases) {
        std::string dir = dirwith("answers", answers);
        EXPECT_EQ(runshell(dir, c.command).status, 0) << c.closed;
        for (const char *name : resultfiles)
            EXPECT_EQ(readfile(dir + "/" + name), readfile(clean + "/" + name))
                << c.closed << " closed: " << name;
    }

    // Error lines with stderr closed: a read-only report is refused three
    // times, and the other files stay as a clean run writes them.
    std::string dir = dirwith("answers", answers);
    writefile(dir + "/tolveri.txt", "an earlier report\n");
    ASSERT_EQ(chmod((dir + "/tolveri.txt").c_str(), 0444), 0);
    EXPECT_EQ(runshell(dir, cases[2].command).status, 1);
    EXPECT_EQ(readfile(dir + "/tolveri.txt"), "an earlier report\n");
    for (const char *name : {"restart.txt", "rororiri.txt"})
        EXPECT_EQ(readfile(dir + "/" + name), readfile(clean + "/" + name)) << name;
}

TEST(Startup, ClosedStdinIsAnInputThatHasEnded)
{
    std::string dir = dirwith("answers", answers);
    Ended r = runshell(dir, "\"$TOLVERI\" <&- > screen 2> errors");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readfile(dir + "/errors"), "tolveri: input ended before an answer was given\n");
    struct stat st;
    for (const char *name : resultfiles)
        EXPECT_NE(stat((dir + "/" + name).c_str(), &st), 0) << name;
}
