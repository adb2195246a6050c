// A number as the laws' messages quote it: 7 significant digits, enough
// to find the row it came from.
#pragma once

#include <string>

namespace laws {

std::string figure(double v);

} // namespace laws
