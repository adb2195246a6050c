/*
 * Prints a line for each mass in a law's list, giving the star found there or the reason there is
 * none.
 */
#include <cstdio>

#include "sweep/stars.h"

namespace sweep {

void showatmass(const LawStars &stars)
{
    for (const sequence::AtMass &a : stars.atmass) {
        std::printf("At %.6f solar masses", a.mass);
        if (a.branch > 0)
            std::printf(", stable branch %d", a.branch);
        // An entry without a star ends its line here, since the figures below are read through
        // a.star.
        if (!a.star) {
            std::printf("%sno star: %s.\n", a.branch > 0 ? ": " : ", ", a.reason.c_str());
            continue;
        }
        const ConvergedResult &r = a.star->result;
        std::printf(": radius %.6e km, Lambda %.6e, k2 %.6e, I %.6e g cm^2, central density %.6e "
                    "g/cm^3.\n",
                    r.radius, r.lambda, r.k2, r.moment, a.star->density);
    }
}

} // namespace sweep
