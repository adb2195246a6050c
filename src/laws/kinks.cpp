#include "laws/kinks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "laws/quintic.h"

namespace laws {

namespace {

// The rows of each side's quartic.
const std::size_t side = 5;

// How many times more the extrapolations across a kink miss than those
// within either side.
const double evidence = 100.0;

// A kink nearer a row than this part of its interval is taken at the row:
// nearer, the sliver between them would hold no chord.
const double sliver = 1e-4;

// The two quartics meeting across interval k: the five rows up to row k
// and the five from row k + 1.
struct Sides {
    Through below, above;
    double gap(double x) const { return below.at(x).value - above.at(x).value; }
};

Sides sides(const std::vector<double> &x, const std::vector<double> &y, std::size_t k)
{
    return {Through(x, y, k + 1 - side, side), Through(x, y, k + 1, side)};
}

// Where the gap changes sign on [a, b], halving.
double crossing(const Sides &s, double a, double b)
{
    double ga = s.gap(a);
    for (int pass = 0; pass < 200 && a < b; ++pass) {
        double m = 0.5 * (a + b);
        if (m <= a || m >= b)
            break;
        double g = s.gap(m);
        if ((g < 0.0) == (ga < 0.0)) {
            a = m;
            ga = g;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

} // namespace

std::vector<Kink> kinks(const std::vector<double> &x, const std::vector<double> &y)
{
    std::vector<Kink> out;
    std::size_t n = x.size();
    // Interval k asks rows k - 5 to k + 6.
    for (std::size_t k = side; k + side + 2 <= n; ++k) {
        double h = x[k + 1] - x[k];
        // The misses of the quartics one row further out on either side.
        double noise = std::max({std::fabs(Through(x, y, k - side, side).at(x[k]).value - y[k]),
                                 std::fabs(Through(x, y, k + 2, side).at(x[k + 1]).value - y[k + 1]),
                                 64.0 * DBL_EPSILON * (std::fabs(y[k]) + std::fabs(y[k + 1]))});
        Sides s = sides(x, y, k);
        double a = x[k] - sliver * h, b = x[k + 1] + sliver * h;
        double ga = s.gap(a), gb = s.gap(b);
        if (!(std::max(std::fabs(ga), std::fabs(gb)) > evidence * noise) || (ga < 0.0) == (gb < 0.0))
            continue;
        double at = crossing(s, a, b);
        double angle = std::fabs(s.below.at(at).slope - s.above.at(at).slope);
        if (!(angle * h > evidence * noise))
            continue;
        Kink kink{k, true, at};
        if (at - x[k] < sliver * h) {
            kink = {k, false, x[k]};
        } else if (x[k + 1] - at < sliver * h) {
            kink = {k + 1, false, x[k + 1]};
        } else {
            double v = across(x, y, kink);
            if (!(v > y[k] && v < y[k + 1]))
                kink = {at - x[k] < x[k + 1] - at ? k : k + 1, false, 0.0};
        }
        if (!kink.between)
            kink.x = x[kink.row];
        out.push_back(kink);
        // The next kink's rows start at this one.
        k = kink.row + side - (kink.between ? 0 : 1);
    }
    return out;
}

double across(const std::vector<double> &x, const std::vector<double> &y, const Kink &k)
{
    Sides s = sides(x, y, k.row);
    return 0.5 * (s.below.at(k.x).value + s.above.at(k.x).value);
}

} // namespace laws
