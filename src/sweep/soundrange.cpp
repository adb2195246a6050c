#include "sweep/soundrange.h"

#include <cmath>

#include "laws/words.h"

namespace sweep {

namespace {

// The densities beyond which a code's law is not sound, g/cm^3 (0 or
// infinity for none), and why. The codes not named keep no such bound.
struct Sound {
    int first, last; // the codes
    double lo, hi;
    const char *why;
};

const Sound sound[] = {
    {8, 8, 5e11, HUGE_VAL, "its pressure there is rounding noise"},
    {9, 11, 1e13, HUGE_VAL,
     "the low-density segments of the Harrison-Wheeler fit give stars of 20 to 29 solar masses "
     "and 14,000 to 21,000 km"},
    {13, 14, 0, 1e15, "its neutrons are relativistic there, and its non-relativistic law too stiff"},
    {15, 16, 1e11, HUGE_VAL, "its pressure there is rounding noise"},
};

} // namespace

std::string outsidesoundrange(const laws::Condition &code, double from, double to)
{
    for (const Sound &s : sound) {
        if (code.code < s.first || code.code > s.last)
            continue;
        if (from >= s.lo && to <= s.hi)
            return "";
        std::string where = from < s.lo ? "below about " + laws::shown(s.lo)
                                        : "above about " + laws::shown(s.hi);
        return "condition code " + std::to_string(code.code) + " is not sound " + where +
               " g/cm^3, and the sweep runs from " + laws::shown(from) + " to " + laws::shown(to) +
               " g/cm^3: " + s.why;
    }
    return "";
}

} // namespace sweep
