// What the Newtonian and the general-relativistic integrator share: the
// surface cut-off, the structure-file writers of each kind, and the store
// of a finished model's results. The physical constants are in constants.h.
#pragma once

#include <cstdint>

constexpr double epsilon = 1.0; // surface pressure cut-off, dyn/cm^2

// Structure-file block of a model that asks for a profile. Each writes to
// rororiri.txt only while it is open.
void newtonianheader(double ro0, double omega);
void newtonianline(double ro, double radius, double mass, double p);
void genrelheader(double ro0);
void genrelline(double ro, double radius, double mass, double p, double relfac);

// Upper bound of the central temperature, K, for mass number anuc and
// central density ro0.
double tcbound(double anuc, double ro0);

// Stores the results of model m: step dr, polar and equatorial radius rn and
// rne (cm), upper and lower mass bound and the energies (CGS), shells taken
// and whether the last one reached the surface.
void storemodel(double dr, double rn, double rne, double mass, double massin,
                double binding, double thermal, double momenti,
                std::int16_t jm, std::int16_t pflag);
