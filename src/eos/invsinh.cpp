#include <cmath>

#include "eos/eos.h"

// Inverse hyperbolic sine by bisection on t in [0, tu];
// tests/reference/literal.cpp keeps the plain search as the reference this
// one must match bit for bit. The search starts at t = 0, so it serves only
// q >= 0; the tolerance is absolute on sinh t, and above about 1e8 it is
// never met.
//
// Most passes test a midpoint far from the root t*, where the sign of
// q - sinh(t) and the failed tolerance are certain without evaluating sinh:
// at a distance of at least delta from t*, |sinh t - q| is at least
// cosh(t*) e^-delta delta, and cosh(t*) = sqrt(1 + q^2). Such a pass moves
// the bracket end as the evaluation would have. Near the root, within
// `margin` of the estimate `root` of t*, sinh is evaluated as usual. A pass
// that leaves the bracket as it was ends the search, since every later pass
// would repeat its midpoint.
double invsinh(double q)
{
    const double epsilon = 1e-7;
    double del = 2.0 * epsilon;
    double tl = 0.0;
    double tu = q > 1.0 ? 3.0 * std::log(2.0 * q) + 1.0 : 10.0;
    double tm = 0.0;

    // The estimate is good to about 1e-13 for 0 <= q < 1e150; the margin
    // keeps |sinh t - q| above one and a half tolerances, which covers the
    // rounding of sinh and of q - sinh t many times over, and adds the error
    // of the estimate. Outside that range every pass is evaluated.
    bool guided = q >= 0.0 && q < 1e150;
    double root = 0.0;
    double margin = 0.0;
    if (guided) {
        double coshroot = std::sqrt(q * q + 1.0);
        root = std::log(q + coshroot);
        margin = (1.5 * epsilon + 1e-14 * (q + 1.0)) / coshroot + 1e-12;
    }

    double below = root - margin;
    double above = root + margin;
    for (int passes = 0; passes < 200 && del > epsilon; ++passes) {
        tm = (tu - tl) * 0.5 + tl;
        if (guided && tm < below) {
            if (tl == tm)
                break;
            tl = tm;
            continue;
        }
        if (guided && tm > above) {
            if (tu == tm)
                break;
            tu = tm;
            continue;
        }
        del = q - std::sinh(tm);
        if (del > 0.0) {
            if (tl == tm)
                break;
            tl = tm;
        } else if (del < 0.0) {
            if (tu == tm)
                break;
            tu = tm;
            del = -del;
        } else {
            break;
        }
    }
    return tm;
}
