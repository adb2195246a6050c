#include "constants.h"
#include "eos/eos.h"
#include "eos/gases.h"
#include "state/modelset.h"

double electrongas(double ro)
{
    return 1.9107636e22 * f2(cuberoot(ro) / 125.24955);
}

double quarklimit(double ro)
{
    return 2.9958e20 * ro;
}

namespace {

// Non-relativistic degenerate neutron gas (Bowers & Deeming), K rho^(5/3)
// with rho^(5/3) the fifth power of the bisection cube root.
double neutrongas(double ro)
{
    double u = cuberoot(ro);
    return 5.4e9 * u * u * u * u * u;
}

// Degenerate D-quark gas of quark mass alpha neutron masses: the neutron
// constant scaled by alpha^4, the relativity parameter by 1/alpha. With
// alpha = 0 the parameter is infinite, f2 of it infinite, and the pressure
// 0 times infinity, not a number.
double quarkgas(double ro)
{
    double xq = cuberoot(ro) * 3.21714e-06 / alpha;
    return 2.191e35 * (alpha * alpha * alpha * alpha) * f2(xq);
}

} // namespace

double eos(double ro)
{
    // A set of neutron objects is iron, whatever the model held before.
    if (novas == 1)
        dwarfz[m] = 26;
    // Codes outside 0 to 17 run no integrator and have no law.
    double p = 0.0;
    switch (condition[m]) {
    case 0:
    case 1:
        p = electrongas(ro);
        break;
    case 2:
    case 3:
        p = electrongas(ro) + bowers(ro);
        break;
    case 4:
    case 5:
    case 12:
        p = eosbb(ro);
        break;
    case 6:
    case 7:
        p = eosbb(ro) + bowers(ro);
        break;
    case 8:
        p = 1.351852e34 * f2(cuberoot(ro) * 5.469654e-06);
        break;
    case 9:
    case 10:
        p = eoshw(ro);
        break;
    case 11:
        p = eoshw(ro) + bowers(ro);
        break;
    case 13:
        p = neutrongas(ro);
        break;
    case 14:
        p = ro > quarkedge ? quarklimit(ro) : neutrongas(ro);
        break;
    case 15:
        p = quarkgas(ro);
        break;
    case 16:
        p = 0.996544 * quarkgas(ro);
        break;
    case 17:
        p = 2.191e35 * f2(cuberoot(ro) * 3.21714e-06 * 0.7937);
        break;
    }
    // The limit replaces every law, screening included; the edge itself
    // keeps the law of its code.
    if (ro > quarkedge && quarks == 1)
        p = quarklimit(ro);
    return p;
}
