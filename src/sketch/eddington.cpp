#include <cmath>
#include <cstdio>

#include "constants.h"
#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/modelset.h"

namespace {

// The model works in SI units.
using si::a;
using si::k;
using si::mh;
using si::msun;
using si::rsun;
// Central pressure of the n = 3 polytrope in units of G M^2 / R^4.
const double factor = 1 / 0.089981978726384;

// (1 - b)/b^4, the left-hand side of Eddington's quartic.
double quartic(double b)
{
    return (1 - b) / (b * b * b * b);
}

} // namespace

double findbeta(double fbetanumber)
{
    const double epsilon = 1.0 / 30000;
    // The first trial seeds the best, so that a q far from every trial still
    // gets its nearest one; the strict test keeps the smallest beta among equals.
    double b = epsilon;
    double bbest = b;
    double fbeta = quartic(b);
    double deltabest = std::sqrt((fbetanumber - fbeta) * (fbetanumber - fbeta));
    for (int trial = 2; trial <= 30000; ++trial) {
        b = b + epsilon;
        fbeta = quartic(b);
        double delta = std::sqrt((fbetanumber - fbeta) * (fbetanumber - fbeta));
        if (delta < deltabest) {
            deltabest = delta;
            bbest = b;
        }
    }
    return bbest;
}

void standardmodel(std::int16_t chemsw)
{
    double xhydro = 0;
    double yhelium = 0;
    double zheavy = 0;
    double muinv = 0;
    // The two fixed chemistries: Schwarzschild's main sequence and the
    // helium-rich one, X, Y, Z and mu.
    static const double fixed[2][4] = {
        {0.75, 0.23, 0.02, 0.59435},
        {0.63, 0.35, 0.02, 0.6525285},
    };
    if (chemsw == 1 || chemsw == 2) {
        const double *chemistry = fixed[chemsw - 1];
        xhydro = chemistry[0];
        yhelium = chemistry[1];
        zheavy = chemistry[2];
        mu = chemistry[3];
        std::printf("\n Molecular weight mu = %f\n", mu);
    }
    if (chemsw == 3) {
        // Unphysical fractions are reported and still used.
        std::printf("Enter hydrogen abundance X by weight, 0 - 1 : ");
        xhydro = answer();
        std::printf("Entered %f\n", xhydro);
        if (xhydro < 0 || xhydro > 1)
            std::printf("Unphysical value entered.\n");
        std::printf("\nEnter helium abundance by weight, < 1 - X = %f :  ", 1 - xhydro);
        if (1 - xhydro < 0)
            std::printf("Unphysical value entered.\n");
        yhelium = answer();
        std::printf("Entered %f\n", yhelium);
        zheavy = 1 - xhydro - yhelium;
        if (zheavy < 0)
            std::fprintf(stderr, "tolveri: X %g and Y %g add up to more than 1: taken as typed, "
                                 "and mu is computed with Z = 1 - X - Y = %g\n",
                         xhydro, yhelium, zheavy);
        std::printf("\nAssume heavy element abundance 1 - X - Y = %f\n\n", zheavy);
        muinv = 2.0 * xhydro + 0.75 * yhelium + 0.5 * zheavy;
        if (muinv < 0)
            std::printf("Unphysical value entered.\n");
        mu = 1 / muinv;
        std::printf("Molecular weight mu = %f\n", mu);
    }
    if (chemsw == 4) {
        std::printf("Enter the molecular weight :  ");
        mu = answer();
        std::printf("Entered molecular weight mu = %f.\n", mu);
    }

    std::printf("\nEnter the mass ratio M/Msun for this star : ");
    double mratio = answer();
    std::printf("Entered M/Msun = %f.\n", mratio);
    std::printf("\nEnter the radius  R/Rsun for this star  : ");
    double rratio = answer();
    std::printf("Entered R/Rsun = %f\n\n", rratio);
    // Each of these divides by zero in the densities or the temperature.
    if (mratio == 0 || rratio == 0 || (chemsw == 3 && muinv == 0)) {
        std::printf("\nNo model: the mass, the radius and 1/mu must not be 0.\n");
        return;
    }

    std::printf("\n\n\n\n");
    std::printf("POLYTROPIC DUDI VAROZU RESULTS - Eddington Standard Model, n=3.\n\n");
    double rstar = rratio * rsun;
    double mstar = mratio * msun;
    if (xhydro != 0 && yhelium != 0 && zheavy != 0)
        std::printf("Chemistry: X = %f,  Y = %f,  Z = %f .\n", xhydro, yhelium, zheavy);
    std::printf("Molecular weight = mu = %f.  Polytropic gamma = 4/3.\n", mu);
    std::printf("R/Rsun = %f,  R = %e meters.\n", rratio, rstar);
    std::printf("M/Msun = %f,  Mass = %e kg.\n\n", mratio, mstar);

    double avgdensity = 3 * mstar / (4 * pi * (rstar * rstar * rstar));
    double densitycentral = 54.1825 * avgdensity;
    double pressurecentral = si::g * (mstar * mstar) / (rstar * rstar * rstar * rstar);
    pressurecentral = pressurecentral * factor;
    std::printf("Averge density = %e kg/m**3.\n", avgdensity);
    std::printf("Central density= %e kg/m**3.\n", densitycentral);
    std::printf("Central total pressure = %e kg/m**2.\n", pressurecentral);

    double mumhk = mu * mh / k;
    double fbeta = (a / 3) * (mumhk * mumhk * mumhk * mumhk) *
                   (pressurecentral * pressurecentral * pressurecentral) /
                   (densitycentral * densitycentral * densitycentral * densitycentral);
    std::printf("[1 - beta]/beta**4 = %e.\n", fbeta);
    double beta = findbeta(fbeta);
    std::printf("Beta = %e. Pgas = beta*Ptotal, Pradiation = (1-beta)*Ptotal.\n", beta);

    double pgas = beta * pressurecentral;
    double pradiation = (1 - beta) * pressurecentral;
    double pratio = pradiation / pgas;
    std::printf("Pradiation/Ptotal = %e. \n", 1 - beta);
    std::printf("Pgas/Ptotal = %e.\n", beta);
    std::printf("Pradiation/Pgas = %e.\n", pratio);

    // The ideal gas at the centre carries the gas share beta of the pressure.
    double tc = (mu * mh / (k * densitycentral)) * beta * pressurecentral;
    std::printf("Tcentral = %e degrees Kelvin.\n", tc);
    // -1.5 times the gravitational constant, as the model has always written it.
    double omega = -1.0005e-10 * (mstar * mstar) / rstar;
    std::printf("Stellar gravitational binding energy =  %e Joules.\n", omega);
}
