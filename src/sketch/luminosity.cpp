#include <cmath>
#include <cstdio>

#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/modelset.h"

namespace {

// Absolute magnitude from the distance in parsecs and the visual magnitude.
double absolutemag(double rpc, double m)
{
    return m + 5 - 5 * std::log10(rpc);
}

// L/Lsun from the absolute magnitude against the Sun's bolometric 4.761176.
double lumratio(double absmag)
{
    double expo = (4.761176 - absmag) / 2.5;
    return std::exp(2.302585 * expo);
}

// M/Msun from L/Lsun = (M/Msun)^x.
double starmass(double lratio, double x)
{
    return std::exp(std::log10(lratio) * 2.302585 / x);
}

// R/Rsun from L = 4 pi R^2 sigma T^4 against the Sun's 5770 K.
double starradius(double lratio, double tsurface)
{
    return std::sqrt(lratio) * (5770 / tsurface) * (5770 / tsurface);
}

// The texts in which the two magnitude calculators differ. They run the same
// steps, but only the first adds the bolometric correction to the absolute
// magnitude.
struct Magnitudetexts {
    bool corrected;
    const char *heading;
    const char *tprompt;
    const char *tentered;
    const char *refused;
    const char *lratio;     // L/Lsun, then the correction when it is used
    const char *bounds;     // the masses for x = 4 and x = 3
    const char *best;       // the mass for x = 3.409, and x
    const char *magnitudes; // the visual and the absolute magnitude
    const char *closing;
};

const Magnitudetexts withbc = {
    true,
    "\nCOMPUTE L/Lsun, M/Msun,& absolute magnitude M\n"
    "from r in light-years and the visual magnitude m, including\n"
    "the bolometric correcton BC for atmospheric absorption.\n\n",
    "\nEnter Tsurface in deg. Kelvin for bolometric correction: ",
    "Entered %e Kelvin.\n",
    "\nNo result: the distance and Tsurface must be above 0.\n",
    "\nL/Lsun = %e.  Bolometric correction BC = %f\n",
    "%f < M/Msun < %f,  3 < x < 4.\n",
    "M/Msun = %f , x = %f  best mass-luminosity chart fit.\n",
    "Visual magnitude   m = %f\n"
    "Absolute magnitude with bolometric correction M + B.C. = %f\n",
    "\nENTER 1 to continue calc from r, m, & Tsurface or 0 to return: ",
};

const Magnitudetexts withoutbc = {
    false,
    "\nCOMPUTE L/Lsun, M/Msun,& absolute magnitude M\n"
    "from r in parsecs and the visual magnitude m, WITHOUT\n"
    "the bolometric correction for atmospheric absorption.\n\n",
    "\nEnter floating-point Tsurface in degrees Kelvin : ",
    "Entered %e Kelvin.\n\n",
    "\nNo result: the distance must be above 0 and Tsurface not 0.\n",
    "\nL/Lsun = %e.\n",
    "%f < M/Msun < %f,   3 < x < 4.\n",
    "M/Msun = %f , x = %f , best mass-luminosity chart fit.\n",
    "Visual magnitude   m = %f, absolute magnitude M = %f\n",
    "\nENTER 1 to continue calc from r, m, and Tsurface or 0 to return: ",
};

void magnitudes(const Magnitudetexts &t)
{
    std::int16_t sustain = 1;
    while (sustain == 1) {
        double x = 3;
        std::fputs(t.heading, stdout);
        std::printf("Enter the floating-point distance to the star in light-years: ");
        double r = answer();
        std::printf("Entered %f light-years.\n", r);
        std::printf("\nEnter the floating-point visual magnitude m on the charts: ");
        double m = answer();
        std::printf("Entered m = %f\n", m);
        std::fputs(t.tprompt, stdout);
        double tsurface = answer();
        std::printf(t.tentered, tsurface);
        // The distance modulus takes a logarithm, and so does the correction
        // of Tsurface; without the correction a negative Tsurface still
        // gives a radius.
        if (r <= 0 || tsurface == 0 || (t.corrected && tsurface < 0)) {
            std::fputs(t.refused, stdout);
        } else {
            double bc = t.corrected ? bolometric(std::log10(tsurface)) : 0;
            double rpc = r / 3.26;
            double absmag = absolutemag(rpc, m);
            if (t.corrected)
                absmag = absmag + bc;
            double lratio = lumratio(absmag);
            std::printf(t.lratio, lratio, bc);
            double mratio = starmass(lratio, x);
            x = 4;
            double mratiolow = starmass(lratio, x);
            std::printf(t.bounds, mratiolow, mratio);
            x = 3.409;
            double mratiobest = starmass(lratio, x);
            std::printf(t.best, mratiobest, x);
            double rratio = starradius(lratio, tsurface);
            std::printf("R/Rsun = %e\n", rratio);
            std::printf(t.magnitudes, m, absmag);
            std::printf("r = %e light-years = %e parsecs.\n", r, rpc);
        }
        std::fputs(t.closing, stdout);
        d = answer();
        sustain = toint(d);
        std::printf("Entered %d\n", sustain);
    }
}

} // namespace

void luminosity()
{
    magnitudes(withbc);
}

void luminosity2()
{
    magnitudes(withoutbc);
}

void stellarradius()
{
    std::int16_t sustain = 1;
    while (sustain == 1) {
        std::printf("\nCOMPUTE R/Rsun stellar radius from Tsurface and L/Lsun.\n\n");
        std::printf("Enter floating-point Tsurface in degrees Kelvin : ");
        double tsurface = answer();
        std::printf("Entered %e Kelvin.\n\n", tsurface);
        std::printf("Enter L/Lsun : ");
        double lratio = answer();
        std::printf("Entered L/Lsun = %e\n", lratio);
        if (tsurface == 0 || lratio < 0) {
            std::printf("\nNo result: Tsurface must not be 0 and L/Lsun not below 0.\n");
        } else {
            double rratio = starradius(lratio, tsurface);
            std::printf("\nR/Rsun = %e\n", rratio);
        }
        std::printf("\nEnter 1 to continue R/Rsun calc, or 0 to return: ");
        d = answer();
        sustain = toint(d);
        std::printf("Entered %d\n", sustain);
    }
}
