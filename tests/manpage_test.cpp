// The manual page docs/tolveri.1 renders without a warning from groff and
// names every option the program's own help lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

// The page as plain text, with groff's warnings in `warnings`.
std::string rendered(std::string &warnings)
{
    std::string dir = freshdir();
    std::string page = std::string(TOLVERI_SOURCE_DIR) + "/docs/tolveri.1";
    std::string cmd = "groff -man -Tutf8 -ww -P-cbou '" + page + "' > '" + dir + "/page' 2> '" + dir +
                      "/warnings'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    warnings = readfile(dir + "/warnings");
    return readfile(dir + "/page");
}

bool hasgroff() { return std::system("command -v groff > /dev/null 2>&1") == 0; }

TEST(ManualPage, RendersWithoutWarnings)
{
    if (!hasgroff())
        GTEST_SKIP() << "groff is not installed (Debian package groff-base)";
    std::string warnings;
    std::string text = rendered(warnings);
    EXPECT_EQ(warnings, "");
    for (const char *section : {"NAME", "SYNOPSIS", "OPTIONS", "SWEEP", "FILES", "EXIT STATUS",
                                "EXAMPLES"})
        EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;
}

// The solar mass is written as groff renders it on every terminal, and
// the CompOSE example, whose table begins at 1e11 g/cm^3, puts it on the
// crust.
TEST(ManualPage, SaysMsunAndPutsTheCompOSEExampleOnTheCrust)
{
    if (!hasgroff())
        GTEST_SKIP() << "groff is not installed (Debian package groff-base)";
    std::string warnings;
    std::string text = rendered(warnings);
    EXPECT_EQ(text.find("\u00b5"), std::string::npos);
    EXPECT_EQ(text.find("\xc2\xb5"), std::string::npos); // the micro sign in UTF-8
    EXPECT_NE(text.find("G = c = Msun = 1"), std::string::npos);
    std::size_t example = text.find("tolveri sweep --eos examples/eos/sly-compose");
    ASSERT_NE(example, std::string::npos);
    std::string line = text.substr(example, text.find('\n', example) - example);
    EXPECT_NE(line.find(" --crust sly"), std::string::npos) << line;
}

// Every word beginning with "--" in the help of the program and of the sweep.
TEST(ManualPage, NamesEveryOptionOfTheHelp)
{
    if (!hasgroff())
        GTEST_SKIP() << "groff is not installed (Debian package groff-base)";
    std::string warnings;
    std::string text = rendered(warnings);
    for (const char *args : {"--help", "sweep --help"}) {
        Outcome help = runargs(args);
        ASSERT_EQ(help.status, 0) << args;
        std::istringstream words(help.out);
        std::string word;
        int options = 0;
        while (words >> word)
            if (startswith(word, "--")) {
                word = word.substr(0, word.find_first_of(",)]|"));
                ++options;
                EXPECT_NE(text.find(word), std::string::npos) << word << " of tolveri " << args;
            }
        EXPECT_GT(options, 2) << args;
    }
}

} // namespace
