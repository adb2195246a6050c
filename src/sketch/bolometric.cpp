#include <cstdio>

#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/modelset.h"

namespace {

// One breakpoint of the correction table: x = log10 of Tsurface in K.
struct Breakpoint {
    double x;
    double bc;
};

// Hot to cool; the piece from breakpoint i to i+1 is probe number i+1.
const Breakpoint table[] = {
    {4.5, -3.34},   {4.48, -3.17},  {4.43, -2.80},  {4.38, -2.50}, {4.34, -2.23},
    {4.27, -1.77},  {4.21, -1.39},  {4.18, -1.21},  {4.16, -1.04}, {4.13, -0.85},
    {4.09, -0.66},  {4.03, -0.40},  {3.98, -0.25},  {3.935, -0.15}, {3.913, -0.12},
    {3.86, -0.08},  {3.84, -0.06},  {3.815, -0.04}, {3.79, -0.05}, {3.77, -0.06},
    {3.76, -0.07},  {3.74, -0.10},  {3.73, -0.15},  {3.72, -0.19}, {3.68, -0.25},
    {3.64, -0.65},  {3.62, -0.90},  {3.59, -1.20},  {3.55, -1.48}, {3.54, -1.76},
    {3.53, -2.03},  {3.51, -2.31},  {3.49, -2.62},  {3.42, -4.20},
};

constexpr int breakpoints = sizeof table / sizeof table[0];

} // namespace

double bolometric(double xt)
{
    // Beyond the table's ends the correction holds its end value.
    if (xt > 4.5)
        return -3.34;
    if (xt < 3.42)
        return -4.2;
    // Every piece is tried: on a shared breakpoint the cooler piece wins,
    // and it starts there, so the breakpoint's own correction comes out.
    double bc = table[0].bc; // kept only by an xt that is not a number
    for (int i = 0; i + 1 < breakpoints; ++i) {
        const Breakpoint &hot = table[i];
        const Breakpoint &cool = table[i + 1];
        if (cool.x <= xt && xt <= hot.x) {
            double s = (cool.bc - hot.bc) / (hot.x - cool.x);
            bc = hot.bc + (hot.x - xt) * s;
            bcprobe(bc, static_cast<std::int16_t>(i + 1));
        }
    }
    return bc;
}

void bcprobe(double bc, std::int16_t i)
{
    // Every correction of the table is negative; a positive one means a bad piece.
    if (bc > 0) {
        std::printf("Error at probe[%d], bc > 0.0.", i);
        std::printf("Enter 1 to proceed :");
        d = anyanswer();
    }
}
