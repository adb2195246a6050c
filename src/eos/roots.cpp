#include <cmath>

#include "eos/eos.h"

namespace {

// Bisection for the nn-th root of xx. The tolerance is absolute on the
// power, in the units of the argument, so small arguments stop at the first
// halving whose power is near enough to the argument (the cube root of 0 is
// 2^-9), and from about 1e8 up the tolerance is never met. Such a search
// ends when a pass leaves the bracket as it was: every later pass would
// repeat the same midpoint, so that midpoint is what all 200 passes give.
inline double bisectroot(double xx, int nn)
{
    const double epsilon = 1e-8;
    double sign = 1.0;
    double xu = xx;
    if (xu < 0.0) {
        sign = -1.0;
        xu = -xu;
    }
    double lower = 0.0;
    double upper = xu >= 1.0 ? 1.5 * std::sqrt(xu) : 1.0;
    bool more = true;
    double midpnt = 0.0;
    for (int passes = 0; passes < 200 && more; ++passes) {
        midpnt = (upper - lower) / 2.0 + lower;
        double testval = 1.0;
        for (int k = 0; k < nn; ++k)
            testval = testval * midpnt;
        double diff = testval - xu;
        more = std::fabs(diff) > epsilon;
        if (diff < 0.0) {
            if (lower == midpnt)
                break;
            lower = midpnt;
        } else if (diff > 0.0) {
            if (upper == midpnt)
                break;
            upper = midpnt;
        } else {
            break;
        }
    }
    return sign * midpnt;
}

} // namespace

double nthroot(double xx, std::int16_t nn)
{
    return bisectroot(xx, nn);
}

double cuberoot(double v)
{
    return bisectroot(v, 3);
}

double seventhroot(double v)
{
    return bisectroot(v, 7);
}
