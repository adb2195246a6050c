#include <cmath>

#include "constants.h"
#include "eos/eos.h"
#include "eos/gases.h"
#include "state/modelset.h"

// Harrison-Wheeler: four straight lines in log10 P against log10 rho; a
// boundary value belongs to the lower line.
double eoshw(double ro)
{
    // A density of 0 or below has no logarithm; 0 is the limit of the fit.
    if (ro <= 0.0)
        return 0.0;
    double log_ro = std::log10(ro);
    double log_p;
    if (log_ro > 12.3)
        log_p = 1.5909091 * log_ro + 10.431818;
    else if (log_ro > 11.4)
        log_p = 0.5556 * log_ro + 23.166667;
    else if (log_ro > 7.0)
        log_p = 1.02273 * log_ro + 17.840878;
    else
        log_p = 1.818182 * log_ro + 12.27273;
    return std::exp(2.3025851 * log_p);
}

// Baym-Bethe-Pethick: ln P against log10 rho in five ranges, each holding
// its upper bound; its own quark limit on top and the electron gas below.
double eosbb(double ro)
{
    if (ro > quarkedge)
        return quarklimit(ro);
    if (ro > 1e15)
        return std::exp(3.07158 * std::log10(ro) + 34.746603);
    if (ro > 1e13)
        return std::exp(3.9143947 * std::log10(ro) + 19.571973);
    if (ro > 1e12)
        return std::exp(1.3815511 * std::log10(ro) + 52.49894);
    if (ro > 1e11)
        return std::exp(2.3025851 * std::log10(ro) + 41.446532);
    if (ro > 1e6)
        return std::exp(3.1775674 * std::log10(ro) + 31.821726);
    return electrongas(ro);
}

// The model's part of the Wigner-Seitz electrostatic correction,
// 1.94e12 (1 - Z^(1/3)) Z^2 A^(-4/3): negative for every Z >= 2.
double screeningfactor()
{
    double z = dwarfz[m];
    double a = dwarfa[m];
    double ua = cuberoot(a);
    double b2 = ua * ua * ua * ua;
    double b3 = cuberoot(z);
    double b4 = (1.0 - b3) * z * z / b2;
    return 1.94e12 * b4;
}

// The correction at density ro, the factor times rho^(4/3).
double bowers(double ro)
{
    double u = cuberoot(ro);
    double b1 = u * u * u * u;
    return screeningfactor() * b1;
}
