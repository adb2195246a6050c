// The curve a table's law takes between its rows: through every row, with
// continuous slope and curvature, rising wherever the rows rise; the
// interval of a value among the rows; and the kinks where the rows leave
// one smooth curve for another.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "laws/kinks.h"
#include "laws/quintic.h"

namespace {

struct Rows {
    std::vector<double> x, y;
};

// Rows of f at x_k = to (k/n)^1.3: spaced unevenly, closer at the start.
Rows rowsof(const std::function<double(double)> &f, double to, int n)
{
    Rows r;
    for (int k = 0; k <= n; ++k) {
        r.x.push_back(to * std::pow(static_cast<double>(k) / n, 1.3));
        r.y.push_back(f(r.x.back()));
    }
    return r;
}

struct Curve {
    laws::Knots knots;
    laws::Quintic quintic;
    Curve(const Rows &r) : knots(r.x), quintic(r.x, r.y) {}
    double value(double at) const
    {
        std::size_t k = knots.interval(at);
        return quintic.value(k, at - knots.x()[k]);
    }
    double slope(double at) const
    {
        std::size_t k = knots.interval(at);
        return quintic.slope(k, at - knots.x()[k]);
    }
};

// A polynomial of the fifth degree rising on [0, 4], and its slope.
double fifth(double x) { return 1 + x * (1 + x * (0.3 + x * (-0.05 + x * (0.01 + x * 0.002)))); }
double fifthslope(double x) { return 1 + x * (0.6 + x * (-0.15 + x * (0.04 + x * 0.01))); }

// The polynomial through seven rows has a polynomial's own slope and
// curvature at every row, and the quintic of those at both ends of an
// interval is the polynomial itself.
TEST(Quintic, IsAPolynomialOfTheFifthDegreeItself)
{
    Curve c(rowsof(fifth, 4.0, 30));
    for (int j = 0; j <= 1000; ++j) {
        double x = 4.0 * j / 1000;
        EXPECT_NEAR(c.value(x), fifth(x), 1e-13 * fifth(x)) << x;
        EXPECT_NEAR(c.slope(x), fifthslope(x), 1e-11 * fifthslope(x)) << x;
    }
}

// Either side of every row: the same value and slope, and the same
// curvature, by differences of the slope over a millionth of the interval,
// to what the third derivative moves it there.
TEST(Quintic, SlopeAndCurvatureAreContinuousAtEveryRow)
{
    Rows r = rowsof([](double x) { return x + 0.5 * std::sin(x); }, 10.0, 40);
    laws::Quintic q(r.x, r.y);
    for (std::size_t k = 1; k + 1 < r.x.size(); ++k) {
        double below = r.x[k] - r.x[k - 1], above = r.x[k + 1] - r.x[k], d = 1e-6 * above;
        EXPECT_NEAR(q.value(k - 1, below), r.y[k], 1e-14) << k;
        EXPECT_EQ(q.value(k, 0.0), r.y[k]) << k;
        EXPECT_NEAR(q.slope(k - 1, below), q.slope(k, 0.0), 1e-12) << k;
        double left = (q.slope(k - 1, below) - q.slope(k - 1, below - d)) / d;
        double right = (q.slope(k, d) - q.slope(k, 0.0)) / d;
        EXPECT_NEAR(left, right, 1e-5) << k;
    }
}

// Rows that rise by a hundred over an interval, by a hundredth over the
// next and by a hundred again: every polynomial through rows about the
// middle interval overshoots, yet the curve rises everywhere.
TEST(Quintic, RisesWhereTheRowsRise)
{
    Rows r;
    for (int k = 0; k <= 24; ++k) {
        r.x.push_back(k);
        r.y.push_back(0.01 * k + (k > 10 ? 100.0 : 0.0) + (k > 12 ? 100.0 : 0.0));
    }
    Curve c(r);
    for (int j = 0; j <= 24000; ++j) {
        double x = 24.0 * j / 24000;
        EXPECT_GT(c.slope(x), 0.0) << x;
    }
    for (std::size_t k = 0; k + 1 < r.x.size(); ++k)
        EXPECT_EQ(c.value(r.x[k]), r.y[k]) << k;
}

// Knots crowded at the start and far apart after, and values between
// them, on them and a double either side of them.
TEST(Knots, HoldEveryValueInItsInterval)
{
    std::vector<double> x;
    for (int k = 0; k < 50; ++k)
        x.push_back(1e-3 * k);
    for (int k = 1; k < 50; ++k)
        x.push_back(0.049 + k * k);
    laws::Knots knots(x);
    std::vector<double> at;
    for (int j = 0; j <= 100000; ++j)
        at.push_back(x.back() * j / 100000);
    for (double v : x)
        for (double w : {std::nextafter(v, -1.0), v, std::nextafter(v, 1e300)})
            if (w >= x.front() && w <= x.back())
                at.push_back(w);
    for (double v : at) {
        std::size_t k = knots.interval(v);
        ASSERT_LT(k + 1, x.size()) << v;
        EXPECT_LE(x[k], v) << v;
        EXPECT_LE(v, x[k + 1]) << v;
    }
}

// Two smooth curves meeting at x*: the line 0.7 x + 0.01 x^2 below and a
// line of slope 0.3 bending by 0.02 (x - x*)^2 above, rows 0.1 apart.
Rows kinked(double at)
{
    auto below = [](double x) { return 0.7 * x + 0.01 * x * x; };
    Rows r;
    for (int k = 0; k <= 40; ++k) {
        double x = k / 10.0, u = x - at;
        r.x.push_back(x);
        r.y.push_back(x <= at ? below(x) : below(at) + 0.3 * u + 0.02 * u * u);
    }
    return r;
}

TEST(Kinks, AreFoundWhereTwoCurvesMeet)
{
    const struct {
        double at;
        bool between;
        std::size_t row;
    } cases[] = {
        {2.0371, true, 20},      // within an interval
        {2.0, false, 20},        // at a row
        {1.50000001, false, 15}, // nearer a row than a chord could tell from it: at the row
    };
    for (const auto &c : cases) {
        Rows r = kinked(c.at);
        std::vector<laws::Kink> found = laws::kinks(r.x, r.y);
        ASSERT_EQ(found.size(), 1u) << c.at;
        EXPECT_EQ(found[0].between, c.between) << c.at;
        EXPECT_EQ(found[0].row, c.row) << c.at;
        EXPECT_NEAR(found[0].x, c.at, c.between ? 1e-9 : 1e-7) << c.at;
        if (c.between) {
            EXPECT_NEAR(laws::across(r.x, r.y, found[0]), 0.7 * c.at + 0.01 * c.at * c.at, 1e-12);
        }
    }
}

// A smooth curve has none, given to every digit or to twelve, as a table
// prints it.
TEST(Kinks, SmoothRowsHaveNone)
{
    for (double digits : {17.0, 12.0}) {
        Rows r = rowsof([](double x) { return 3.0 + x + 0.5 * std::sin(x); }, 10.0, 200);
        for (double &y : r.y) {
            double unit = std::pow(10.0, std::floor(std::log10(y)) - digits + 1);
            y = std::round(y / unit) * unit;
        }
        EXPECT_TRUE(laws::kinks(r.x, r.y).empty()) << digits;
    }
}

} // namespace
