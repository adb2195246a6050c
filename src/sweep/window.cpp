/*
 * Chooses the radius range that shows the neutron stars of a set of curves, and words the line
 * about the stars outside a range. Both parts tell envelope giants from other stars by the same
 * concentration threshold. The range grows over all curves together, and a curve without a rising
 * branch adds nothing to it.
 */
#include "sweep/window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "constants.h"
#include "sequence/shape.h"
#include "sweep/maxima.h"

namespace sweep {

namespace {

// The branch's stars down to this share of its heaviest one.
constexpr double lightest = 0.1;

bool giant(const Star &s) { return concentration(s) > sequence::giantconcentration; }

// A radius rounded to two figures, with a comma between thousands:
// "1,900", "180", "19", "8.8".
std::string roundly(double km, bool up)
{
    // The scale is the place of the second figure: for 1834 km it is 100, so rounding up gives
    // 1,900 and down 1,800; for 8.76 it is 0.1. The radius must be above zero for the logarithm.
    double scale = std::pow(10.0, std::floor(std::log10(km)) - 1);
    double v = (up ? std::ceil(km / scale) : std::floor(km / scale)) * scale;
    // Tested after rounding, so 9.96 rounded up prints as "10" and not "10.0".
    if (v < 10)
        return fmt::format("{:.1f}", v);
    std::string digits = fmt::format("{:.0f}", v), out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A comma goes in where a multiple of three digits is still to come: in "1900" before the
        // 9.
        if (k > 0 && (digits.size() - k) % 3 == 0)
            out += ',';
        out += digits[k];
    }
    return out;
}

// Some stars, their number and the span of their radii.
struct Count {
    int n = 0;
    double lo = 0, hi = 0;
    void take(double r)
    {
        lo = n == 0 ? r : std::min(lo, r);
        hi = n == 0 ? r : std::max(hi, r);
        ++n;
    }
    std::string said(const char *one, const char *many, bool brief) const
    {
        if (brief)
            return fmt::format("{} {}", n, n == 1 ? one : many);
        // The low end is rounded down and the high end up, so the printed span covers every radius
        // counted.
        return fmt::format("{} {} of {}{} km", n, n == 1 ? one : many, roundly(lo, false),
                           n == 1 ? "" : "–" + roundly(hi, true));
    }
};

} // namespace

double concentration(const Star &s)
{
    return sequence::concentration(s.density, s.mass, s.radius, msolar);
}

Window neutronwindow(const std::vector<std::vector<Star>> &curves)
{
    Window w;
    for (const std::vector<Star> &stars : curves) {
        // The vector's size stands for "none found yet". Among equal masses the first star stays
        // the top.
        std::size_t top = stars.size();
        for (std::size_t k = 0; k < stars.size(); ++k)
            if (!giant(stars[k]) && (top == stars.size() || stars[k].mass > stars[top].mass))
                top = k;
        // A branch is two stars at least, the mass rising into its top.
        if (top == stars.size() || top == 0 || !(stars[top - 1].mass < stars[top].mass))
            continue;
        // Walks back while the mass strictly falls, so an earlier rise beyond a dip is not part of
        // the branch: for masses 0.5, 0.2, 0.9, 1.8 it stops at 0.2.
        std::size_t first = top;
        while (first > 0 && stars[first - 1].mass < stars[first].mass)
            --first;
        for (std::size_t k = first; k < stars.size(); ++k) {
            const Star &s = stars[k];
            // The mass limit holds only up to the top: under a top of 2.0 a star of 0.15 is
            // dropped there, while beyond it a star of any mass counts unless it is a giant.
            if ((k <= top && s.mass < lightest * stars[top].mass) || giant(s))
                continue;
            w.lo = w.found ? std::min(w.lo, s.radius) : s.radius;
            w.hi = w.found ? std::max(w.hi, s.radius) : s.radius;
            w.topmass = std::max(w.topmass, s.mass);
            w.found = true;
        }
    }
    return w;
}

std::string leftout(const std::vector<std::vector<Star>> &curves, double lo, double hi, bool brief)
{
    Count giants, others;
    // Stars exactly at lo or hi count as shown.
    for (const std::vector<Star> &stars : curves)
        for (const Star &s : stars)
            if (s.radius < lo || s.radius > hi)
                (giant(s) ? giants : others).take(s.radius);
    std::string line;
    if (giants.n > 0)
        line = giants.said("envelope giant", "envelope giants", brief);
    if (others.n > 0)
        line += (line.empty() ? "" : " and ") + others.said("star", "stars", brief);
    return line.empty() ? "" : line + " not shown; --radius-range to show them";
}

} // namespace sweep
