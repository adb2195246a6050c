#include "state/modelset.h"
#include "structure/structure.h"

double set_deltar(double ro)
{
    // The bands are tested from the lowest density up, so at a shared bound
    // the later band wins: exactly 1e12 takes the 2 km step.
    double delta = 0.0;
    if (ro < 1e9)
        delta = 1.0e6;
    if (ro >= 1e9 && ro <= 1e10)
        delta = 5.0e5;
    if (ro >= 1e10 && ro <= 1e12)
        delta = 5.0e5;
    if (ro >= 1e12 && ro <= 1e13)
        delta = 2.0e5;
    if (ro >= 1e13 && ro <= 1e14)
        delta = 2.0e5;
    if (ro > 1e14 && ro <= 1e15)
        delta = 5.0e4;
    if (ro > 1e15 && ro <= 1e17)
        delta = 1.0e4;
    if (ro > 1e17 && ro <= 1e19)
        delta = 1.0e4;
    if (ro > 1e19)
        delta = 5.0e3;

    // The pure neutron gas is ten times more compact than the other laws.
    if (condition[m] == 8)
        delta = delta / 10;

    double stepmag = step_size;
    delta = delta / stepmag;
    return delta;
}
