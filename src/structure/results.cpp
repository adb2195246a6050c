#include "constants.h"
#include "eos/eos.h"
#include "state/modelset.h"
#include "structure/integrator.h"

double tcbound(double anuc, double ro0)
{
    return (hbar * c) / (cuberoot(anuc * mproton) * kb) * cuberoot(ro0);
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
