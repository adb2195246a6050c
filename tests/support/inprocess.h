// Calling the program's operations in the test process itself: the files
// kept in a fresh directory and the screen captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "harness.h"

// Works in a fresh empty directory for as long as it lives.
struct InFreshDir {
    std::string home;
    std::string dir = freshdir();
    InFreshDir()
    {
        char buf[4096];
        home = getcwd(buf, sizeof buf) ? buf : ".";
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~InFreshDir() { EXPECT_EQ(chdir(home.c_str()), 0); }
    std::string file(const std::string &name) const { return readfile(dir + "/" + name); }
};

// What `operation` prints on the screen.
inline std::string screenof(void (*operation)())
{
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
}
