// Calling the run-control operations in the test process itself: the shared
// state set up by the test, the files kept in a fresh directory and the
// screen captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "harness.h"
#include "run/modelset.h"
#include "run/run.h"

// Works in a fresh empty directory for as long as it lives.
struct Workdir {
    std::string home;
    std::string dir = freshdir();
    Workdir()
    {
        char buf[4096];
        home = getcwd(buf, sizeof buf) ? buf : ".";
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~Workdir() { EXPECT_EQ(chdir(home.c_str()), 0); }
    std::string file(const std::string &name) const { return readfile(dir + "/" + name); }
};

// What `operation` prints on the screen.
inline std::string screenof(void (*operation)())
{
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
}

// A reset rotating neutron set of `count` models at the settings a new run
// leaves, as the report sees it after the last model.
inline void freshset(int count)
{
    setdef();
    novas = 1;
    rotate = 1;
    greens = 0;
    quarks = 0;
    looplim = 2001;
    step_size = 5;
    m = 0;
    j = count;
    jsave = count;
    model0 = 1;
    video = 1;
}
