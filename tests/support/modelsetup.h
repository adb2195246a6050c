// One model set set up for calling the program's operations directly: the
// shared state reset, the screen captured, the files kept in a fresh
// directory.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "harness.h"
#include "inprocess.h"
#include "run/run.h"
#include "state/modelset.h"

// The one reset of the shared state for the tests that call the program's
// operations: a set of `count` models, every slot at its defaults, the run
// settings of a new run, the structure file closed and not resumed, the
// current model 0. Rotations are off unless `rotating` is 1.
inline void freshset(int count, std::int16_t rotating = 0)
{
    setdef();
    if (fp2)
        std::fclose(fp2);
    fp2 = nullptr;
    openflag = 0;
    resumed = 0;
    m = 0;
    j = count;
    jsave = count;
    rotate = rotating;
    greens = 0;
    looplim = 2001;
    step_size = 5;
    quarks = 0;
    trace = 1;
    novas = 1;
    model0 = 1;
    video = 1;
    alpha = 0.3333;
    ro00 = 0.0;
    deltar = 0.0;
}

inline void setmodel(int k, int code, double ro, double omega = 0.0, int profile = 0)
{
    condition[k] = code;
    density[k] = ro;
    rotation[k] = omega;
    calstruc[k] = profile;
}

// Checks that `out` is exactly `formats` with every %e filled by a number
// as printf writes it: an optional minus, one digit, a point, six digits
// and an exponent of two or three digits.
inline bool filledby(const std::string &out, const std::string &formats)
{
    auto digits = [&](std::size_t &at, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k, ++at)
            if (at >= out.size() || !std::isdigit(static_cast<unsigned char>(out[at])))
                return false;
        return true;
    };
    std::size_t at = 0;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        if (formats.compare(k, 2, "%e") == 0) {
            ++k;
            if (at < out.size() && out[at] == '-')
                ++at;
            if (!digits(at, 1) || at >= out.size() || out[at++] != '.' || !digits(at, 6))
                return false;
            if (at >= out.size() || out[at++] != 'e' || at >= out.size() ||
                (out[at] != '+' && out[at] != '-'))
                return false;
            ++at;
            if (!digits(at, 2))
                return false;
            if (at < out.size() && std::isdigit(static_cast<unsigned char>(out[at])))
                ++at;
            continue;
        }
        if (at >= out.size() || out[at++] != formats[k])
            return false;
    }
    return at == out.size();
}

inline void expectformats(const std::string &out, const std::string &formats)
{
    EXPECT_TRUE(filledby(out, formats)) << out << "\nis not\n" << formats;
}
