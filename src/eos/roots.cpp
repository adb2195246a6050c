#include <cmath>
#include <cstdint>
#include <cstring>

#include "eos/eos.h"

namespace {

// Bisection for the nn-th root of xx; tests/reference/literal.cpp keeps it
// without the early end, pass for pass as the method reads, as the
// reference these kernels must match bit for bit.
//
// The tolerance is absolute on the power, in the units of the argument, so
// small arguments stop at the first halving whose power is near enough to
// the argument (the cube root of 0 is 2^-9), and from about 1e8 up the
// tolerance is never met. Such a search ends when a pass leaves the bracket
// as it was: every later pass would repeat the same midpoint, so that
// midpoint is what all 200 passes give.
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

// A pass of the cube-root bisection at midpoint m either raises the lower
// end (the cube is below xu by more than the tolerance), lowers the upper
// end (above by more), or ends the search. As the cube never decreases,
// the midpoints that end it lie between the first double that is not low
// and the last that is not high.
inline bool low(double m, double xu)
{
    double diff = cube(m) - xu;
    return diff < 0.0 && std::fabs(diff) > 1e-8;
}

inline bool high(double m, double xu)
{
    double diff = cube(m) - xu;
    return diff > 0.0 && std::fabs(diff) > 1e-8;
}

// From an estimate, the first double that is not low, or 0 if it lies more
// than a few doubles away.
inline double firstnotlow(double estimate, double xu)
{
    double a = estimate;
    for (int steps = 0; low(a, xu); ++steps) {
        if (steps > 16)
            return 0.0;
        a = nextup(a);
    }
    for (int steps = 0; !low(nextdown(a), xu); ++steps) {
        if (steps > 16)
            return 0.0;
        a = nextdown(a);
    }
    return a;
}

// From an estimate, the last double that is not high, or 0 as above.
inline double lastnothigh(double estimate, double xu)
{
    double a = estimate;
    for (int steps = 0; high(a, xu); ++steps) {
        if (steps > 16)
            return 0.0;
        a = nextdown(a);
    }
    for (int steps = 0; !high(nextup(a), xu); ++steps) {
        if (steps > 16)
            return 0.0;
        a = nextup(a);
    }
    return a;
}

// The cube-root bisection of xu > 0 told by where its midpoints fall
// against the two edges instead of by their cubes, pass for pass the same.
// For xu from 1 to 1e60 (at most about 90 passes, so the pass limit never
// cuts in) two cases need no passes: when no double ends the search (the
// edges are neighbours the wrong way round) the brackets close on those
// neighbours, and the search ends at their rounded midpoint; when one
// double does, the search ends there.
// Returns false, leaving the answer to the bisection, where the edges
// cannot be found.
inline bool searchedges(double xu, double &root)
{
    const double epsilon = 1e-8;
    if (!(xu >= 1e-6 && xu <= 1e300))
        return false;
    // From 1e4 up the tolerance moves the root by so little that one
    // estimate, shifted by the tolerance's first-order effect, serves both
    // edges to within a double or two.
    double lowestimate;
    double highestimate;
    if (xu >= 1e4) {
        double root = std::cbrt(xu);
        double shift = root * (epsilon / (3.0 * xu));
        lowestimate = root - shift;
        highestimate = root + shift;
    } else {
        lowestimate = std::exp(std::log(xu - epsilon) / 3.0);
        highestimate = std::exp(std::log(xu + epsilon) / 3.0);
    }
    double lowedge = firstnotlow(lowestimate, xu);
    double highedge = lastnothigh(highestimate, xu);
    if (lowedge == 0.0 || highedge == 0.0)
        return false;
    if (xu >= 1.0 && xu <= 1e60) {
        if (highedge < lowedge) {
            root = (lowedge - highedge) / 2.0 + highedge;
            return true;
        }
        // A single double that ends the search is where it ends: the
        // brackets close around it, and every end of theirs but the first
        // two was a midpoint.
        if (highedge == lowedge) {
            root = lowedge;
            return true;
        }
    }
    double lower = 0.0;
    double upper = xu >= 1.0 ? 1.5 * std::sqrt(xu) : 1.0;
    double midpnt = 0.0;
    for (int passes = 0; passes < 200; ++passes) {
        midpnt = (upper - lower) / 2.0 + lower;
        if (midpnt < lowedge) {
            if (lower == midpnt)
                break;
            lower = midpnt;
        } else if (midpnt > highedge) {
            if (upper == midpnt)
                break;
            upper = midpnt;
        } else {
            break;
        }
    }
    root = midpnt;
    return true;
}

} // namespace

double nthroot(double xx, std::int16_t nn)
{
    if (nn == 3)
        return cuberoot(xx);
    return bisectroot(xx, nn);
}

namespace {

double searchcube(double v)
{
    double root;
    if (v > 0.0 && searchedges(v, root))
        return root;
    if (v < 0.0 && searchedges(-v, root))
        return -1.0 * root;
    return bisectroot(v, 3);
}

// The same cube roots are asked for again and again: the screening of every
// pressure evaluation takes those of the model's A and Z and of the density
// the electron gas has just used, and the thermal energy that of the density
// the inverse search has just found. The last few results are kept.
constexpr int rememberedroots = 8;
std::uint64_t rememberedarg[rememberedroots];
double rememberedroot[rememberedroots];
bool remembered[rememberedroots];

} // namespace

double cuberoot(double v)
{
    std::uint64_t key;
    std::memcpy(&key, &v, sizeof key);
    int slot = static_cast<int>((key * 0x9E3779B97F4A7C15ull) >> 61);
    if (remembered[slot] && rememberedarg[slot] == key)
        return rememberedroot[slot];
    double root = searchcube(v);
    rememberedarg[slot] = key;
    rememberedroot[slot] = root;
    remembered[slot] = true;
    return root;
}

double seventhroot(double v)
{
    return bisectroot(v, 7);
}
