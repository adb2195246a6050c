// Ctrl-C while a new set is typed: the set lives only in memory until the
// end of entry saves it, so the run says on stderr that it was lost, and
// what answer 2 resumes instead, and ends as an interrupted run ends.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "harness.h"

namespace {

// A dialogue typed at as a user types: its stdin and stdout are pipes, so
// the test answers a prompt once it has seen it. A run that is not quiet
// fills the pipe with its trace and waits there once the test stops
// reading.
struct Typing {
    pid_t pid = -1;
    int in = -1, out = -1;
    std::string dir, seen;

    explicit Typing(const std::string &where, bool quiet = true) : dir(where)
    {
        int stdinpipe[2], stdoutpipe[2];
        if (pipe(stdinpipe) != 0 || pipe(stdoutpipe) != 0)
            return;
        int err = open((dir + "/errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0)
                _exit(127);
            dup2(stdinpipe[0], 0);
            dup2(stdoutpipe[1], 1);
            dup2(err, 2);
            for (int fd : {stdinpipe[0], stdinpipe[1], stdoutpipe[0], stdoutpipe[1], err})
                close(fd);
            if (quiet)
                execl(TOLVERI_EXE, TOLVERI_EXE, "--quiet", static_cast<char *>(nullptr));
            else
                execl(TOLVERI_EXE, TOLVERI_EXE, static_cast<char *>(nullptr));
            _exit(127);
        }
        close(stdinpipe[0]);
        close(stdoutpipe[1]);
        close(err);
        in = stdinpipe[1];
        out = stdoutpipe[0];
    }

    void type(const std::string &words)
    {
        ASSERT_EQ(write(in, words.data(), words.size()), static_cast<ssize_t>(words.size()));
    }

    // Reads the screen until `text` has appeared on it after what was seen before.
    void waitfor(const std::string &text)
    {
        std::size_t from = seen.size();
        char buf[4096];
        ssize_t got = 1;
        while (seen.find(text, from) == std::string::npos && got > 0)
            if ((got = read(out, buf, sizeof buf)) > 0)
                seen.append(buf, static_cast<std::size_t>(got));
        ASSERT_NE(seen.find(text, from), std::string::npos) << seen;
    }

    // Sends `sig` and waits for the end: the signal that ended the run, or
    // 0 when it exited.
    int interrupt(int sig)
    {
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        close(in);
        close(out);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    std::string errors() const { return readfile(dir + "/errors"); }
};

const std::string lost = "tolveri: the set being typed was not saved; ";
const std::string rotationprompt = "Enter floating-point rotation in revolutions/sec [try 0.0]: ";

// After a finished set, a new one interrupted at any of its questions:
// restart.txt still holds the finished set, and answer 2 resumes that one.
TEST(EntryInterrupt, SetBeingTypedIsSaidToBeLost)
{
    const std::string finished = "1\n0\n0\n1e6 0 18 0 0\n";
    const struct {
        int sig;
        std::string typed, prompt;
    } cases[] = {
        {SIGINT, "1\n", "Enter 1 to modify, else 0 for the recommended default: "},
        {SIGINT, "1\n0\n0\n1e15 ", rotationprompt},
        {SIGTERM, "1\n0\n0\n1e15 0 18 0 1\n", "Enter the central density for model=1"},
        {SIGHUP, "1\n0\n0\n1e15 0 18 0 ", "else 0 for tolveri.txt only: "},
    };
    for (const auto &c : cases) {
        Outcome first = runtolveri(finished);
        ASSERT_EQ(first.status, 0);
        const std::string checkpoint = first.file("restart.txt");
        Typing t(first.dir);
        t.type(c.typed);
        t.waitfor(c.prompt);
        EXPECT_EQ(t.interrupt(c.sig), c.sig) << c.typed;
        EXPECT_EQ(t.errors(), lost + "answer 2 resumes the set in restart.txt\n") << c.typed;
        EXPECT_EQ(first.file("restart.txt"), checkpoint) << c.typed;

        Outcome resumed = runtolveri("2\n", first.dir);
        EXPECT_EQ(resumed.status, 0);
        EXPECT_NE(resumed.out.find("densities = 1.000000e+06,  0.000000e+00"), std::string::npos);
        EXPECT_EQ(resumed.file("tolveri.txt"), first.file("tolveri.txt"));
    }
}

TEST(EntryInterrupt, WithoutARestartFileNothingIsToBeResumed)
{
    Typing t(freshdir());
    t.type("1\n0\n0\n1e15 ");
    t.waitfor(rotationprompt);
    EXPECT_EQ(t.interrupt(SIGINT), SIGINT);
    EXPECT_EQ(t.errors(), lost + "there is no restart.txt for answer 2 to resume\n");
}

// Once the end of entry has saved the set, an interruption loses nothing
// that a resume would not run again, and nothing more is said.
TEST(EntryInterrupt, SavedSetIsInterruptedAsEver)
{
    Typing t(freshdir(), false);
    t.type("1\n0\n0\n1e6 0 0 0 0\n");
    t.waitfor("RESTART FILE CONSTRUCTED for model 0 of 1.\n");
    t.waitfor("loop100,");
    EXPECT_EQ(t.interrupt(SIGINT), SIGINT);
    EXPECT_EQ(t.errors(), "");
    EXPECT_TRUE(exists(t.dir + "/restart.txt"));
}

} // namespace
