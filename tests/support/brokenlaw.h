// A law whose matter is NaN at every pressure below its centre's: the
// solver must say it failed, and ask nothing of GSL's error handler.
#pragma once

#include <cmath>
#include <vector>

#include "laws/law.h"

class Broken : public laws::Law {
public:
    double pressure(double) const override { return 1e30; }
    laws::State at(double p, laws::Side) const override
    {
        if (p >= 1e30)
            return {1e14, 1e14, 3.0};
        return {NAN, NAN, NAN};
    }
    std::vector<double> joints() const override { return {}; }
    laws::Constants constants() const override { return laws::todaysconstants(); }
};
