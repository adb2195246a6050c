/*
 * Computes sqrt(re^2 - rp^2) / re, leaving e untouched when the radicand is negative; rp = 4, re =
 * 5 gives 0.6.
 */
#include <cmath>

#include "run/run.h"

bool ellipticity(double rp, double re, double &e)
{
    if (re * re - rp * rp < 0)
        return false;
    e = std::sqrt(re * re - rp * rp) / re;
    return true;
}
