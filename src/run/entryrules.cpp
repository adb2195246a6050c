/*
 * Checks single values and returns a static reason text or nullptr, keeping no state.
 */
#include "run/entryrules.h"

#include <cmath>

const char *densityfault(double ro)
{
    // Negated so that nan, for which every ordered comparison is false, is refused as well; `ro >=
    // 1.1e20` would let it through.
    if (!(ro < 1.1e20))
        return "is not below 1.1e20";
    if (ro == -HUGE_VAL)
        return "is minus infinity";
    return nullptr;
}

const char *rotationfault(double omega)
{
    if (std::isnan(omega))
        return "is not a number";
    if (omega == -HUGE_VAL)
        return "is minus infinity";
    return nullptr;
}

const char *positivefault(double v)
{
    if (std::isnan(v))
        return "is not a number";
    if (std::isinf(v))
        return "is infinite";
    if (!(v > 0))
        return "is not above 0";
    return nullptr;
}

const char *divisorfault(double divisor)
{
    return divisor >= 1 ? nullptr : "is below 1";
}
