// The pieces that recur among the laws of the condition codes.
#pragma once

// Ideal degenerate electron gas, about two nucleon masses per electron;
// the model's Z and A do not enter.
double electrongas(double ro);

// Quark-model limit c^2/3 times the density.
double quarklimit(double ro);

// The model's factor of the electrostatic correction, which bowers(ro)
// multiplies by rho^(4/3).
double screeningfactor();
