// Where the rows of a table lie on two smooth curves that meet at an
// angle: the kinks of a law pieced together from smooth laws (a
// piecewise polytrope's divisions, a crust fit's pieces), which no smooth
// curve through the rows can follow. Found in ln e against ln P: by the
// first law, where rho(P) kinks so does e(P). At a kink the quartic
// through the five rows before it and the one through the five after it
// cross; each predicts the row beyond its own end as the law's smooth
// stretch lets it, and across the kink both miss, by the angle times the
// rows' spacing, a hundred times what the rows on either side miss by
// the same extrapolation. A kink closer than six rows to another or to
// the ends of a phase is not found.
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
