// Where the historic condition codes are sound: each code's law was made
// for some densities and gives stars no one could mean at others.
#pragma once

#include <string>

#include "laws/codes.h"

namespace sweep {

// The line that says so when a sweep of `code` from `from` to `to` g/cm^3
// reaches densities where its law is not sound; empty where it keeps to
// them.
std::string outsidesoundrange(const laws::Condition &code, double from, double to);

} // namespace sweep
