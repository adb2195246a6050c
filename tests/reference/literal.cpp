#include "literal.h"

#include <cmath>

namespace literal {

double nthroot(double xx, std::int16_t nn)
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
        if (diff < 0.0)
            lower = midpnt;
        else if (diff > 0.0)
            upper = midpnt;
    }
    return sign * midpnt;
}

double cuberoot(double v)
{
    return nthroot(v, 3);
}

double seventhroot(double v)
{
    return nthroot(v, 7);
}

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

} // namespace literal
