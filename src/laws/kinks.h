// Where the rows of a table lie on two smooth curves that meet at an
// angle: the kinks of a law pieced together from smooth laws (a
// piecewise polytrope's divisions, a crust fit's pieces), which no smooth
// curve through the rows can follow. Found in ln e against ln P: by the
// first law, where rho(P) kinks so does e(P). At a kink the quartic
// through the five rows below it and the one through the five above it
// cross, and part by the angle times the rows' spacing: a hundred times
// more than either side's rows stray from a smooth curve, which is how
// far a quartic through five of them misses the next toward the kink. A
// kink closer than six rows to another or to the ends of a phase is not
// found.
#pragma once

#include <cstddef>
#include <vector>

namespace laws {

struct Kink {
    std::size_t row; // at that row, or within the interval above it
    bool between;    // strictly within the interval from row to row + 1
    double x;        // where, in ln P
};

// The kinks of the rows (x rising, y rising with it), from the lowest up.
std::vector<Kink> kinks(const std::vector<double> &x, const std::vector<double> &y);

// The curve of other rows sharing those x at a kink: the mean of the two
// quartics' values there.
double across(const std::vector<double> &x, const std::vector<double> &y, const Kink &k);

} // namespace laws
