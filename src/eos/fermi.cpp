#include <cmath>

#include "constants.h"
#include "eos/eos.h"

// Pi times the pressure function of an ideal degenerate Fermi gas at
// relativity parameter z. For small z its two terms cancel and the
// tolerance of invsinh is what remains.
double f2(double z)
{
    double g = z * (2.0 * (z * z) - 3.0) * std::sqrt(1.0 + z * z);
    g = g + 3.0 * invsinh(z);
    return pi * g;
}
