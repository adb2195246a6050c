// The %e conversion with six decimals, the one the trace and the files are
// made of, formed by 128-bit arithmetic.
#pragma once

#include <fmt/format.h>

namespace print {

// Appends x as %e writes it; false, appending nothing, for a value whose
// rounding the arithmetic cannot settle (an exact decimal tie or within
// 2^-64 of one) and for infinities and NaNs.
bool exponentform(fmt::detail::buffer<char> &out, double x);

} // namespace print
