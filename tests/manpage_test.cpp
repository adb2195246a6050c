// The manual page docs/tolveri.1 renders without a warning from groff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness.h"

namespace {

TEST(ManualPage, RendersWithoutWarnings)
{
    if (std::system("command -v groff > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "groff is not installed (Debian package groff-base)";
    std::string dir = freshdir();
    std::string page = std::string(TOLVERI_SOURCE_DIR) + "/docs/tolveri.1";
    std::string cmd = "groff -man -Tutf8 -ww -P-cbou '" + page + "' > '" + dir + "/page' 2> '" + dir +
                      "/warnings'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(readfile(dir + "/warnings"), "");
    std::string text = readfile(dir + "/page");
    for (const char *section : {"NAME", "SYNOPSIS", "OPTIONS", "SWEEP", "FILES", "EXIT STATUS",
                                "EXAMPLES"})
        EXPECT_NE(text.find(std::string("\n") + section + "\n"), std::string::npos) << section;
}

} // namespace
