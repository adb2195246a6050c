// The two pressures that recur among the laws of the condition codes.
#pragma once

// Ideal degenerate electron gas, about two nucleon masses per electron;
// the model's Z and A do not enter.
double electrongas(double ro);

// Quark-model limit c^2/3 times the density.
double quarklimit(double ro);
