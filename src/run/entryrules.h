// The values a model set may hold, one rule each. Entry asks again for a
// density, a divisor or an alpha that its rule does not take; restore
// refuses a checkpoint that holds any value a rule does not take, since the
// integrators turn such a value into nan or a star of no steps. Entry
// itself keeps taking any Z, A and rotation it always took.
// Each rule gives why it does not take the value, or nullptr when it does.
#pragma once

// A central density in g/cm^3: below 1.1e20, where the density bands of
// the step rule end, and above minus infinity. Zero and negative densities
// are taken, as entry always has.
const char *densityfault(double ro);

// A rotation in rad/s: a number above minus infinity.
const char *rotationfault(double omega);

// A nuclear charge Z, a mass number A or a D-quark mass in neutron masses:
// each divides a law, so a finite number above 0.
const char *positivefault(double v);

// A radial step divisor, which divides the step: 1 or more.
const char *divisorfault(double divisor);
