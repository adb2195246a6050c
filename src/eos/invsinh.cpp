#include <cmath>
#include <cstdint>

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
namespace {

// For q <= 1 the bracket starts as [0, 10], and every midpoint of the far
// passes is exact: 10 k / 2^n. Those passes descend the tree of halvings
// towards the window [below, above] and end at the least halving that holds
// it, whose midpoint is the first in the window; that halving is told by the
// highest bit in which the window's ends differ, on a grid of 10 / 2^52.
// It is taken only when checked: its midpoint in the window, and each of
// its ends either an end of [0, 10] or outside the window, so that every
// earlier midpoint (at or beyond an end) moved the bracket the way it says.
void descend(double below, double above, double &tl, double &tu, int &passes)
{
    const double unit = 10.0 / 4503599627370496.0; // 10 / 2^52, exact
    if (!(below > 0.0 && above < 10.0 && below < above))
        return;
    std::uint64_t b = static_cast<std::uint64_t>(std::ceil(below / unit));
    std::uint64_t a = static_cast<std::uint64_t>(std::floor(above / unit));
    if (b >= a)
        return;
    int h = 63 - __builtin_clzll(b ^ a);
    std::uint64_t size = static_cast<std::uint64_t>(1) << (h + 1);
    std::uint64_t base = b & ~(size - 1);
    double lo = static_cast<double>(base) * unit;
    double hi = static_cast<double>(base + size) * unit;
    double mid = (hi - lo) * 0.5 + lo;
    bool held = mid >= below && mid <= above && (lo == 0.0 || lo < below) &&
                (hi == 10.0 || hi > above);
    if (!held)
        return;
    tl = lo;
    tu = hi;
    passes = 51 - h;
}

} // namespace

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
    int passes = 0;
    if (guided && tu == 10.0)
        descend(below, above, tl, tu, passes);
    for (; passes < 200 && del > epsilon; ++passes) {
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
