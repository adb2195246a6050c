/*
 * Spaces a sweep's densities evenly in log10 and compares a star's central density with its mean,
 * by plain arithmetic without the solver.
 */
#include "sequence/shape.h"

#include <cmath>

namespace sequence {

std::vector<double> logspaced(double from, double to, int count)
{
    std::vector<double> out;
    out.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    double lo = std::log10(from);
    double hi = std::log10(to);
    for (int k = 0; k < count; ++k) {
        // The ends skip the rounding of log10 and pow. From 1e14 to 1e16 in 3, the middle is
        // 10^15; a count of 1 gives `from` alone.
        if (k == 0)
            out.push_back(from);
        else if (k == count - 1)
            out.push_back(to);
        else
            out.push_back(std::pow(10.0, lo + (hi - lo) * k / (count - 1)));
    }
    return out;
}

double concentration(double density, double mass, double radius, double msolar)
{
    double r = radius * 1e5;
    return density / (mass * msolar / (4.0 * M_PI / 3.0 * r * r * r));
}

} // namespace sequence
