// Tables of laws for the tests: a law's states sampled in CGS and written
// as a plain table in any unit the reader takes, so that a test holds the
// interpolated law against the closed form it came from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "laws/law.h"

struct Sample {
    double rho, e, p; // g/cm^3, g/cm^3, dyn/cm^2
};

// The states of `law` at `perdecade` rows a decade of the rest-mass
// density, from `from` up to `to` g/cm^3.
std::vector<Sample> samples(const laws::Law &law, double from, double to, int perdecade);

// The joints of `law` where the density jumps, its phase transitions: a
// table's kinks, where only a slope breaks, left out.
std::vector<laws::Joint> transitions(const laws::Law &law);

// A number with every digit of its double.
std::string exact(double v);

// The polytrope P = 100 rho^2, K in the units of G = c = Msun = 1 with
// today's constants, at the rest-mass density `rho`, g/cm^3: its energy
// density by the first law, e = rho + P/c^2.
Sample polytrope100(double rho);

// The text of a plain table with a first-order transition: the polytrope
// above at 50 rows a decade from 1e8 g/cm^3 up to `a`, a's row, at its
// pressure the denser side's row, density `b` and energy density `eb`,
// then `denser` at 40 rows of 50 a decade above b.
std::string transitiontable(double a, double b, double eb, const std::function<Sample(double)> &denser);

// A plain table of `rows` in the file `name` of a fresh directory, after a
// comment line and the header `head`; `row` writes one line of a sample.
// Its path.
std::string tablefile(const std::string &name, const std::string &head, const std::vector<Sample> &rows,
                      const std::function<std::string(const Sample &)> &row);
