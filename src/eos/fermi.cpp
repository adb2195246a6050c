#include <cmath>

#include "eos/eos.h"

// Pi times the pressure function of an ideal degenerate Fermi gas at
// relativity parameter z. For small z its two terms cancel and the
// tolerance of invsinh is what remains.
double f2(double z)
{
    double g = z * (2.0 * (z * z) - 3.0) * std::sqrt(1.0 + z * z);
    g = g + 3.0 * invsinh(z);
    return 3.14159 * g;
}

// The search starts at t = 0, so it serves only q >= 0; the tolerance is
// absolute on sinh t, and above about 1e8 all 200 passes run.
double invsinh(double q)
{
    const double epsilon = 1e-7;
    double del = 2.0 * epsilon;
    double tl = 0.0;
    double tu = q > 1.0 ? 3.0 * std::log(2.0 * q) + 1.0 : 10.0;
    double tm = 0.0;
    for (int passes = 0; passes < 200 && del > epsilon; ++passes) {
        tm = (tu - tl) * 0.5 + tl;
        del = q - std::sinh(tm);
        if (del > 0.0) {
            tl = tm;
        } else if (del < 0.0) {
            tu = tm;
            del = -del;
        }
    }
    return tm;
}
