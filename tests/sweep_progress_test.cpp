// The progress line of a sweep on a terminal: models done and the time,
// rewritten in place; an interruption ends it, so that the line which
// says what was kept starts a line of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "harness.h"

namespace {

// A pseudo-terminal: the sweep's stderr on its far side, read here.
struct Terminal {
    int master = -1, slave = -1;
    Terminal()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        fcntl(master, F_SETFD, FD_CLOEXEC);
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~Terminal()
    {
        if (master >= 0)
            close(master);
    }
    // What the terminal shows until it holds `text`, or until its far side
    // is closed; at most `seconds` of waiting for each piece.
    std::string readuntil(std::string &seen, const std::string &text, int seconds = 60)
    {
        char buf[512];
        while (seen.find(text) == std::string::npos) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, seconds * 1000) <= 0)
                break;
            ssize_t got = read(master, buf, sizeof buf);
            if (got <= 0)
                break;
            seen.append(buf, static_cast<std::size_t>(got));
        }
        return seen;
    }
};

} // namespace

TEST(SweepProgress, AnInterruptionStartsItsOwnLine)
{
    Terminal t;
    ASSERT_GE(t.slave, 0) << "no pseudo-terminal";
    std::string dir = freshdir();
    int null = open("/dev/null", O_WRONLY);
    pid_t pid = launch(dir, "", null, t.slave, TOLVERI_EXE,
                       "sweep --code 0 --from 1e6 --to 1e9 --models 4000 --steps 1000 --jobs 2 "
                       "--csv c.csv");
    close(null);
    close(t.slave);
    std::string seen;
    t.readuntil(seen, " models, ");
    ASSERT_NE(seen.find("\rtolveri sweep: "), std::string::npos) << seen;
    kill(pid, SIGINT);
    t.readuntil(seen, "--resume");
    int status = 0;
    waitpid(pid, &status, 0);
    t.readuntil(seen, "\n", 1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << seen;
    std::size_t at = seen.find("tolveri sweep: interrupted (");
    ASSERT_NE(at, std::string::npos) << seen;
    ASSERT_GT(at, 0u);
    EXPECT_EQ(seen[at - 1], '\n') << seen;
    // The progress line was on the terminal before it, unended.
    EXPECT_NE(seen.rfind(" models, ", at), std::string::npos) << seen;
}
