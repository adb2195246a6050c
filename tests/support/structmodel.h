// One model set set up for calling the integrators directly: the shared
// state reset, the screen captured, the files kept in a fresh directory.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "harness.h"
#include "inprocess.h"
#include "run/modelset.h"
#include "run/run.h"

// A reset set of `count` models at the run settings of a new run, except
// that rotations are off until a test turns them on.
inline void freshset(int count)
{
    setdef();
    if (fp2)
        std::fclose(fp2);
    fp2 = nullptr;
    openflag = 0;
    m = 0;
    j = count;
    jsave = count;
    rotate = 0;
    looplim = 2001;
    step_size = 5;
    quarks = 0;
    novas = 1;
}

inline void setmodel(int k, int code, double ro, double omega = 0.0, int profile = 0)
{
    condition[k] = code;
    density[k] = ro;
    rotation[k] = omega;
    calstruc[k] = profile;
}

// Checks that `out` is exactly `formats` with every %e filled by a number.
inline void expectformats(const std::string &out, const std::string &formats)
{
    static const std::string special = "\\^$.|?*+()[]{}";
    std::string pattern;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        if (formats.compare(k, 2, "%e") == 0) {
            pattern += "-?[0-9]\\.[0-9]{6}e[+-][0-9]{2,3}";
            ++k;
            continue;
        }
        if (special.find(formats[k]) != std::string::npos)
            pattern += '\\';
        pattern += formats[k];
    }
    EXPECT_TRUE(std::regex_match(out, std::regex(pattern))) << out << "\nis not\n" << formats;
}
