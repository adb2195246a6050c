/*
 * Turns a typed stellar parallax into a distance by the small-angle rule and prints it in
 * light-years, parsecs and meters. A round takes two answers, the parallax and then the choice to
 * go on, and the loop runs until the second truncates to something other than 1.
 */
#include <cstdio>

#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/modelset.h"

void distancecal()
{
    const double dearthsun = 1.581395e-05; // Earth-Sun distance, light-years
    std::int16_t sustain = 1;
    while (sustain == 1) {
        std::printf("\nCOMPUTE DISTANCE FROM PARALLAX.\n\n");
        std::printf(" Parallax to typical stars:\n");
        std::printf(" Sirius         -> 0.377 seconds of arc.\n");
        std::printf(" Alpha Centauri -> 0.753 seconds of arc.\n");
        std::printf("\nEnter the floating-point parallax in seconds of arc: ");
        double parallax = answer();
        if (parallax < 0)
            std::fprintf(stderr, "tolveri: parallax %g seconds of arc is below 0: taken as typed, "
                                 "so the distances below are too\n",
                         parallax);
        // Guards the division below. A word with no number at its start also lands here, because
        // answer() gives 0 for it.
        if (parallax == 0) {
            std::printf("\nNo distance: a parallax of 0 seconds of arc.\n\n");
        } else {
            // For 0.377 seconds the angle is 1.047e-4 degrees or 1.828e-6 radians, giving about
            // 8.65 light-years or 2.65 parsecs.
            double pangledeg = parallax / 3600;
            double pangle = pangledeg * 0.017453277777777776;
            // Small angle: the distance is the baseline over the angle.
            double r = dearthsun / pangle;
            double rpc = r / 3.26;
            std::printf("\n");
            std::printf("parallax = %e seconds, r = %e light-years.\n", parallax, r);
            std::printf("         = %e degrees, r = %e parsecs.\n", pangledeg, rpc);
            std::printf("         = %e radians. r = %e meters.\n", pangle, r * 9.46e15);
            std::printf("\n");
        }
        std::printf("ENTER 0 to return, or 1 to continue computing parallaxes: ");
        d = answer();
        sustain = toint(d);
        std::printf("Entered %d .\n\n", sustain);
    }
}
