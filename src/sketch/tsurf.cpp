/*
 * Shows a fixed reference table of surface temperatures by spectral type and waits for a word
 * before returning to the menu. Nothing is looked up or stored for the calculators: the user reads
 * a value, such as 5780 K for G2, and types it when one of them asks for Tsurface.
 */
#include <cstdio>

#include "screen.h"
#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/modelset.h"

void tsurf()
{
    // Main-sequence columns stand left of the double bar and giants right of it, so one string
    // holds unrelated stars and edits must keep the column widths.
    static const char *const lines[] = {
        "Spectral Type and Tsurface in degrees Kelvin (after Derezez)\n",
        "   Regular Main Sequence Stars [V]    || Giant Stars [III]\n",
        "Type  Temp    Type Temp   Type  Temp  || Type  Temp\n",
        "O5-O7 38000K  A0  10800K  K0    5240K || G5    5010K\n",
        "O8-O9 35000K  A2   9730K  K2    4780K || G8    4870K\n",
        "O9.5  31900K  A5   8620K  K5    4558K?|| K0    4720K\n",
        "              A7   8190K  K7    4410K || K2    4460K\n",
        "B0    30000K                          || K3    4210K\n",
        "B0.5  27000K  F0   7240K  M0    3920K || K4    4010K\n",
        "B1    24200K  F2   6930K  M1    3680K || K5    3780K\n",
        "B2    22100K  F5   6540K  M2    3500K || M0    3660K\n",
        "B3    18800K  F8   6200K  M3    3360K || M1    3600K\n",
        "B5    16400K              M4    3230K || M2    3500K\n",
        "B6    15400K  G0   5920K  M5    3120K || M3    3300K\n",
        "B7    14500K  G2   5780K  M6    2500K?|| M4    3100K\n",
        "B8    13400K  G5   5610K  M7    2380K?|| M5    2950K\n",
        "B9    13400K  G8   5490K  M8    2260K || M6    2800K\n",
        "Spectral Type Characteristics\n",
        "O > 25000K,          B 11000K < T < 25000K, A 7500K < T < 11000K\n",
        "F 6000K < T < 7500K, G 5000K < T < 6000K,   K 3500K < T < 5000K\n",
        "M 2200K < T < 3500K. Classes with different spectral lines are:\n",
        "S 2200K < T < 3500K, R(C) 5000K < T < 3500K,N(C) 3500 < T < 2200,\n",
        "W > 25000K,          WC > 25000K,           WN > 25000K [Wolf-Rayets]\n",
    };
    showlines(lines);
    // A pause: whatever is typed, the menu comes back.
    std::printf("ENTER 1 to continue: ");
    // anyanswer() is used because answer() would report a non-numeric word on stderr. End of input
    // still ends the process with status 1.
    d = anyanswer();
}
