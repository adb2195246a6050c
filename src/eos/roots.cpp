#include <cmath>
#include <cstdint>
#include <cstring>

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

// The cube as the bisection forms it; it never decreases as m grows.
inline double cube(double m)
{
    return 1.0 * m * m * m;
}

// The neighbouring doubles of a positive finite double.
inline double nextup(double a)
{
    std::uint64_t u;
    std::memcpy(&u, &a, sizeof u);
    ++u;
    std::memcpy(&a, &u, sizeof a);
    return a;
}

inline double nextdown(double a)
{
    std::uint64_t u;
    std::memcpy(&u, &a, sizeof u);
    --u;
    std::memcpy(&a, &u, sizeof a);
    return a;
}

// Where the bisection for a cube root ends, found without its passes, for
// arguments from 1e6 to 1e60 (those never need more than about 90 passes).
// Its brackets keep a midpoint whose cube is below xu as the lower end and
// one above as the upper end, so when no midpoint ever meets the tolerance
// they close on the neighbouring doubles a and b around the root, and the
// search returns the rounded midpoint of a and b. That holds when a's cube
// is below xu and b's above it by more than the tolerance each; otherwise
// (or if the neighbours are not found) the answer is left to the bisection.
inline bool endofsearch(double xu, double &root)
{
    const double epsilon = 1e-8;
    if (!(xu >= 1e6 && xu <= 1e60))
        return false;
    double a = std::exp(std::log(xu) / 3.0);
    int steps = 0;
    while (cube(a) - xu >= 0.0) {
        a = nextdown(a);
        if (++steps > 16)
            return false;
    }
    while (cube(nextup(a)) - xu < 0.0) {
        a = nextup(a);
        if (++steps > 16)
            return false;
    }
    double b = nextup(a);
    double diffa = cube(a) - xu;
    double diffb = cube(b) - xu;
    if (!(std::fabs(diffa) > epsilon && diffb > 0.0 && std::fabs(diffb) > epsilon))
        return false;
    root = (b - a) / 2.0 + a;
    return true;
}

} // namespace

double nthroot(double xx, std::int16_t nn)
{
    if (nn == 3)
        return cuberoot(xx);
    return bisectroot(xx, nn);
}

double cuberoot(double v)
{
    double root;
    if (v > 0.0 && endofsearch(v, root))
        return root;
    if (v < 0.0 && endofsearch(-v, root))
        return -1.0 * root;
    return bisectroot(v, 3);
}

double seventhroot(double v)
{
    return bisectroot(v, 7);
}
