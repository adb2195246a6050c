/*
 * No double printed with %.7g overruns the 32-byte buffer.
 */
#include "laws/figure.h"

#include <cstdio>

namespace laws {

std::string figure(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

} // namespace laws
