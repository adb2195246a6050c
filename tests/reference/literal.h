// The bisection kernels and the inverse search in their plain form, every
// pass evaluated in turn: the reference that the faster kernels of src/eos
// must match bit for bit.
#pragma once

#include <cstdint>

namespace literal {

double nthroot(double xx, std::int16_t nn);
double cuberoot(double v);
double seventhroot(double v);
double invsinh(double q);
// The inverse search, evaluating the law of the current model at every pass.
double inveos(double pr);

} // namespace literal
