// The DUDI VAROZU: observational calculators and the Eddington standard model.
#pragma once

#include <cstdint>

// The star-list loop of main-menu choice 3; returns for an answer other than 0 or 1.
void listmainseq();
// The table of well-known main-sequence stars.
void sublist();
// The menu of basic stellar variables, then the polytrope section; returns to restart.
void polytrope();

// The Eddington standard model for chemistry-menu choice 1 to 4, up to its results.
void standardmodel(std::int16_t chemsw);
// The beta in (0, 1] whose (1 - beta)/beta^4 lies nearest to fbetanumber on the scan's grid.
double findbeta(double fbetanumber);

// Distance from the parallax, until the user stops.
void distancecal();
// L/Lsun, M/Msun, R/Rsun and the absolute magnitude, with the bolometric correction.
void luminosity();
// The same without the bolometric correction.
void luminosity2();
// R/Rsun from Tsurface and L/Lsun alone.
void stellarradius();

// Bolometric correction in magnitudes for xt = log10 of the surface temperature in K.
double bolometric(double xt);
// Reports a positive correction bc from table piece i and waits for an answer.
void bcprobe(double bc, std::int16_t i);

// The table of surface temperature by spectral type, shown once.
void tsurf();
