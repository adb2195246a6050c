// A usage error of the command line: exit status 2 and one line on
// stderr, which begins with the program's words naming the mistake.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

// `r` ended with a usage error whose line begins with `begins`; `what`
// names the case in a failure.
inline void expectusage(const Outcome &r, const std::string &begins, const std::string &what = "")
{
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_EQ(count(r.err, "\n"), 1) << what << ": " << r.err;
    EXPECT_TRUE(startswith(r.err, begins)) << what << ": " << r.err;
}
