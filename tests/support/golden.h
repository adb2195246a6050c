// The central density of a star of least or greatest mass between two
// densities, by a golden-section search in log10 of the density on the
// masses alone, independent of anything the solver says of its stars.
#pragma once

#include <cmath>
#include <functional>

// Where `mass` is least (sign 1) or greatest (sign -1) between lo and hi,
// g/cm^3, to `tolerance` in log10 of the density.
inline double extreme(const std::function<double(double)> &mass, double sign, double lo, double hi,
                      double tolerance = 1e-6)
{
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = std::log10(lo), b = std::log10(hi);
    double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
    double m1 = sign * mass(std::pow(10.0, x1)), m2 = sign * mass(std::pow(10.0, x2));
    while (b - a > tolerance) {
        if (m1 < m2) {
            b = x2;
            x2 = x1;
            m2 = m1;
            x1 = b - golden * (b - a);
            m1 = sign * mass(std::pow(10.0, x1));
        } else {
            a = x1;
            x1 = x2;
            m1 = m2;
            x2 = a + golden * (b - a);
            m2 = sign * mass(std::pow(10.0, x2));
        }
    }
    return std::pow(10.0, 0.5 * (a + b));
}
