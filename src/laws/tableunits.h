// The quantities a table's columns hold, each under the name a table's
// header gives it and with every unit it may be given in.
#pragma once

#include <string>
#include <vector>

namespace laws {

// A unit and its factor to CGS: g/cm^3 for rho and e, dyn/cm^2 for p.
struct Unit {
    const char *name;
    double factor;
};

struct Quantity {
    const char *name;
    std::vector<Unit> units;
};

// rho, nb, e and p, in that order.
std::vector<Quantity> tablequantities();

// The units of `q` as a message lists them: "g/cm3, erg/cm3 or MeV/fm3".
std::string unitsof(const Quantity &q);

} // namespace laws
