/*
 * Chains the sweep's option parser and plan maker; the second runs only when the first reports no
 * error.
 */
#include "sweepplan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "sweep/options.h"

sweep::Plan sweepplan(const std::string &args)
{
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    sweep::Options o;
    sweep::Plan plan;
    std::string error = sweep::parseoptions(words, o);
    if (error.empty())
        error = sweep::makeplan(o, plan);
    // ASSERT cannot be used in a function returning a value.
    EXPECT_EQ(error, "") << args;
    return plan;
}
