#include <cmath>

#include "constants.h"
#include "eos/eos.h"
#include "state/modelset.h"
#include "structure/integrator.h"

namespace {

// The cube root of the nuclear mass, near 2e-23 g: the program's bisection
// root stops there at its first halving within 1e-8 of the argument, 2^-9,
// so it takes the library's root, negative for a negative argument as the
// program's own.
double nuclearcuberoot(double mass)
{
    double root = std::cbrt(std::fabs(mass));
    return mass < 0.0 ? -1.0 * root : root;
}

} // namespace

double tcbound(double anuc, double ro0)
{
    return (hbar * c) / (nuclearcuberoot(anuc * mproton) * kb) * cuberoot(ro0);
}

void storemodel(double dr, double rn, double rne, double mass, double massin,
                double binding, double thermal, double momenti,
                std::int16_t jm, std::int16_t pflag)
{
    drx[m] = dr;
    radiusratio[m] = rn / rsolar;
    majorratio[m] = rne / rsolar;
    massratio[m] = mass / msolar;
    massinner[m] = massin / msolar;
    redshift[m] = g * mass / rn / (c * c);
    binding_energy[m] = binding;
    thermal_energy[m] = thermal;
    moment[m] = momenti;
    steps[m] = jm;
    pflagx[m] = pflag;
    lumin[m] = 0;
    ct[m] = 0;
}
