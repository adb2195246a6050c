// Replacing a result file keeps what the user set on it: its permission
// bits, its symbolic link and the file the link names, and its read-only
// state, which refuses the replacement. Nothing temporary is left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "harness.h"
#include "shell.h"

namespace {

// A model with a profile, so all three files are written.
const std::string answers = "1\n0\n0\n1e10 0 0 1 0\n";

const Outcome &clean()
{
    static const Outcome run = runtolveri(answers);
    return run;
}

mode_t modeof(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool islink(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The names in `dir`, the harness's own left out.
std::set<std::string> names(const std::string &dir)
{
    std::set<std::string> all;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename() != ".io")
            all.insert(entry.path().filename());
    return all;
}

} // namespace

TEST(Replace, EveryFileKeepsItsPermissionBits)
{
    for (mode_t mode : {0600, 0640, 0664}) {
        std::string dir = freshdir();
        for (const char *name : resultfiles) {
            writefile(dir + "/" + name, "an earlier file\n");
            ASSERT_EQ(chmod((dir + "/" + name).c_str(), mode), 0);
        }
        Outcome r = runtolveri(answers, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char *name : resultfiles) {
            EXPECT_EQ(modeof(dir + "/" + name), mode) << name;
            EXPECT_EQ(r.file(name), clean().file(name)) << name;
        }
        EXPECT_EQ(names(dir), (std::set<std::string>{"tolveri.txt", "restart.txt",
                                                     "rororiri.txt", "tolveri.lock"}));
    }
}

TEST(Replace, NewFilesTakeTheirBitsFromTheUmask)
{
    for (mode_t mask : {022, 077}) {
        std::string dir = dirwith("answers", answers);
        char command[64];
        std::snprintf(command, sizeof command, "umask %03o; \"$TOLVERI\" < answers > /dev/null",
                      static_cast<unsigned>(mask));
        EXPECT_EQ(runshell(dir, command).status, 0);
        for (const char *name : resultfiles)
            EXPECT_EQ(modeof(dir + "/" + name), 0666 & ~mask) << name;
    }
}

TEST(Replace, ReadOnlyFileIsKept)
{
    // The report and the checkpoint are refused at every attempt, the
    // profile at its open, on a new set and on a resumed one alike; the
    // rest of the run goes on.
    for (const char *name : resultfiles) {
        std::string dir = freshdir();
        std::string path = dir + "/" + name;
        writefile(path, "an earlier file\n");
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        Outcome r = runtolveri(answers, dir);
        EXPECT_EQ(r.status, 1) << name;
        // A profile that cannot be opened is never closed either.
        std::string closeline = "\nClose RORORIRI.TXT\n";
        EXPECT_EQ(count(r.out, closeline), std::string(name) == "rororiri.txt" ? 0 : 1) << name;
        EXPECT_EQ(r.err.find(std::string("tolveri: cannot write ") + name +
                             ": it is read-only, so it is kept as it is\n"),
                  0u)
            << r.err;
        EXPECT_EQ(count(r.err, "\n"), 2) << r.err;
        EXPECT_EQ(readfile(path), "an earlier file\n") << name;
        EXPECT_EQ(modeof(path), 0444u) << name;
    }
    std::string dir = freshdir();
    ASSERT_EQ(runtolveri(answers, dir).status, 0);
    ASSERT_EQ(chmod((dir + "/rororiri.txt").c_str(), 0444), 0);
    Outcome resumed = runtolveri("2\n", dir);
    EXPECT_EQ(resumed.status, 1);
    EXPECT_EQ(readfile(dir + "/rororiri.txt"), clean().file("rororiri.txt"));
}

TEST(Replace, SymbolicLinkIsWrittenThroughToItsTarget)
{
    // A relative link into a directory below, an absolute link into another
    // directory, and a link to a file yet to be made.
    std::string dir = freshdir(), elsewhere = freshdir();
    ASSERT_EQ(mkdir((dir + "/kept").c_str(), 0700), 0);
    writefile(dir + "/kept/report", "an earlier report\n");
    writefile(elsewhere + "/checkpoint", "an earlier checkpoint\n");
    ASSERT_EQ(chmod((elsewhere + "/checkpoint").c_str(), 0600), 0);
    ASSERT_EQ(symlink("kept/report", (dir + "/tolveri.txt").c_str()), 0);
    ASSERT_EQ(symlink((elsewhere + "/checkpoint").c_str(), (dir + "/restart.txt").c_str()), 0);
    ASSERT_EQ(symlink("kept/profiles", (dir + "/rororiri.txt").c_str()), 0);
    Outcome r = runtolveri(answers, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char *name : resultfiles) {
        EXPECT_TRUE(islink(dir + "/" + name)) << name;
        EXPECT_EQ(r.file(name), clean().file(name)) << name;
    }
    EXPECT_EQ(modeof(elsewhere + "/checkpoint"), 0600u);
    EXPECT_EQ(names(dir + "/kept"), (std::set<std::string>{"report", "profiles"}));
    EXPECT_EQ(names(elsewhere), (std::set<std::string>{"checkpoint"}));
}

TEST(Replace, DeviceInThePlaceOfAFileIsWrittenNotReplaced)
{
    std::string dir = freshdir();
    for (const char *name : resultfiles)
        ASSERT_EQ(symlink("/dev/null", (dir + "/" + name).c_str()), 0);
    Outcome r = runtolveri(answers, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    for (const char *name : resultfiles)
        EXPECT_TRUE(islink(dir + "/" + name)) << name;
}
