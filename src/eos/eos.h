// Equations of state of the condition codes, their inverse, the thermal
// energy density and the bisection roots they rest on. CGS units.
#pragma once

#include <cstdint>

double nthroot(double xx, std::int16_t nn);
double cuberoot(double v);
double seventhroot(double v);

double f2(double z);
double invsinh(double q);

double eoshw(double ro);
double eosbb(double ro);
double bowers(double ro);

double eos(double ro);
double inveos(double pr);

double thermen(double ro, double p);
double chi(double x);
