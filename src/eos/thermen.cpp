#include <cmath>

#include "eos/eos.h"

// Thermal energy density of a shell: the degenerate-gas energy function
// below 1e11 g/cm^3, where the pressure plays no part, and 1.5 times the
// pressure from there up.
double thermen(double ro, double p)
{
    if (ro < 1e11) {
        double x = cuberoot(ro) * 5.469954e-06;
        return chi(x) * 1.4218e25;
    }
    return 1.5 * p;
}

// Energy function of an ideal degenerate Fermi gas, rest mass included,
// over 8 pi^2 with pi = 3.14159. For tiny x the bracket is a difference of
// nearly equal numbers, and its rounding noise must not go negative.
double chi(double x)
{
    double v = 0.012665169350904977
               * (x * (1.0 + 2.0 * (x * x)) * std::sqrt(1.0 + x * x)
                  - std::log(x + std::sqrt(1.0 + x * x)));
    if (v < 0.0)
        v = 0.0;
    return v;
}
