#include "laws/interpolation.h"

#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "laws/kinks.h"
#include "laws/words.h"

namespace laws {

namespace {

// Gauss-Legendre points per interval of the first-law integral: the
// integrand is smooth between rows, and 8 points integrate it there to
// rounding.
const std::size_t legendre = 8;

// d ln n / d ln P = (d e / d ln P) / (e + P / c^2), e = exp(ln e(ln P)), on
// one interval of the rows.
struct Integrand {
    const Quintic *energy;
    std::size_t k; // the interval
    double from;   // its lower end's ln P
    double c2;
};

double firstlaw(double lnp, void *data)
{
    const Integrand &f = *static_cast<const Integrand *>(data);
    double e = std::exp(f.energy->value(f.k, lnp - f.from));
    return e * f.energy->slope(f.k, lnp - f.from) / (e + std::exp(lnp) / f.c2);
}

// The curves need abscissae that strictly rise: rows whose pressures or
// densities differ by less than their logarithms resolve are refused here,
// at the row.
void resolved(const Rows &t, const Row &r, const Field &f, const std::vector<double> &x,
              const char *name)
{
    std::size_t k = x.size() - 1;
    if (k > 0 && !(x[k] > x[k - 1]))
        throw Unreadable(t.file, r.line, f.column,
                         std::string("the ") + name + " rises from the row before by less than "
                                                      "its logarithm can tell");
}

// A point of a smooth stretch of a phase: a row, or a kink between two.
struct Knot {
    double p, lnp, lne; // dyn/cm^2, and the logarithms of it and of e
    double lnrho;       // NaN until the first law gives it, for a table without densities
    const Row *row;     // none at a kink between rows
};

// A phase's rows parted at their kinks into smooth stretches: a kink at a
// row ends one stretch there and starts the next, a kink between two rows
// is a point of both, its e (and rho, where the table has them) where the
// curves of the rows on its two sides meet.
std::vector<std::vector<Knot>> stretches(const std::vector<Knot> &rows, bool density)
{
    std::vector<double> lnp, lne, lnrho;
    for (const Knot &k : rows) {
        lnp.push_back(k.lnp);
        lne.push_back(k.lne);
        lnrho.push_back(k.lnrho);
    }
    std::vector<std::vector<Knot>> out(1);
    std::size_t r = 0;
    for (Kink k : kinks(lnp, lne)) {
        double rho = density && k.between ? across(lnp, lnrho, k) : NAN;
        if (density && k.between && !(rho > lnrho[k.row] && rho < lnrho[k.row + 1])) {
            k.row += k.x - lnp[k.row] > lnp[k.row + 1] - k.x;
            k.between = false;
        }
        for (; r <= k.row; ++r)
            out.back().push_back(rows[r]);
        if (k.between) {
            Knot corner{std::exp(k.x), k.x, across(lnp, lne, k), rho, nullptr};
            out.back().push_back(corner);
            out.push_back({corner});
        } else {
            out.emplace_back();
            r = k.row;
        }
    }
    for (; r < rows.size(); ++r)
        out.back().push_back(rows[r]);
    return out;
}

} // namespace

Tabulated::Tabulated(const Rows &t, double scale)
    : c2_(todaysconstants().c * todaysconstants().c)
{
    // The phases: rows of rising pressure, parted where rows share one;
    // the rows inside a transition are mixed phase, which no star holds.
    std::vector<std::vector<const Row *>> phases(1);
    for (std::size_t k = 0; k < t.rows.size(); ++k) {
        const Row &r = t.rows[k];
        if (k > 0 && r.p.value == t.rows[k - 1].p.value) {
            if (!phases.back().empty())
                phases.emplace_back();
            continue;
        }
        if (k > 0 && phases.back().empty())
            phases.back().push_back(&t.rows[k - 1]);
        phases.back().push_back(&r);
    }
    if (phases.back().empty())
        phases.back().push_back(&t.rows.back());
    for (const auto &phase : phases)
        if (phase.size() < 2)
            throw Unreadable(t.file, phase[0]->line, 0,
                             "expected two rows or more of rising pressure on each side of a "
                             "phase transition");

    std::unique_ptr<gsl_integration_glfixed_table, void (*)(gsl_integration_glfixed_table *)>
        table(gsl_integration_glfixed_table_alloc(legendre), gsl_integration_glfixed_table_free);
    double lnn = std::log(t.rows.front().e.value * scale); // epsilon = rho c^2 at the first row
    for (std::size_t j = 0; j < phases.size(); ++j) {
        const std::vector<const Row *> &phase = phases[j];
        std::vector<Knot> rows;
        std::vector<double> lnp, lnrho; // the rows', as far as they are checked
        for (const Row *r : phase) {
            lnp.push_back(std::log(r->p.value));
            resolved(t, *r, r->p, lnp, "pressure");
            if (t.density) {
                lnrho.push_back(std::log(r->density.value));
                resolved(t, *r, r->density, lnrho, "density");
            }
            rows.push_back({r->p.value, lnp.back(), std::log(r->e.value),
                            t.density ? lnrho.back() : NAN, r});
        }
        if (j > 0) {
            // Across the transition at pressure P, d ln n = d e / (e + P/c^2).
            double pc2 = phase[0]->p.value / c2_;
            lnn += std::log((phase[0]->e.value + pc2) / (phases[j - 1].back()->e.value + pc2));
        }
        std::vector<std::vector<Knot>> parts = stretches(rows, t.density);
        for (std::size_t m = 0; m < parts.size(); ++m) {
            std::vector<Knot> &s = parts[m];
            std::vector<double> x, lne, y;
            for (const Knot &k : s) {
                x.push_back(k.lnp);
                lne.push_back(k.lne);
            }
            Quintic energy(x, lne);
            for (std::size_t k = 0; k < s.size() && !t.density; ++k) {
                if (k > 0) {
                    Integrand f{&energy, k - 1, x[k - 1], c2_};
                    gsl_function integrand{firstlaw, &f};
                    lnn += gsl_integration_glfixed(&integrand, x[k - 1], x[k], table.get());
                }
                s[k].lnrho = lnn;
                // A stretch after the first starts at a row or a kink the one before ended at.
                if (s[k].row && (k > 0 || m == 0)) {
                    lnrho.push_back(lnn);
                    resolved(t, *s[k].row, s[k].row->e, lnrho, "first law's density");
                }
            }
            for (const Knot &k : s)
                y.push_back(k.lnrho);
            double lightest = t.density && s.front().row ? s.front().row->density.value : std::exp(y.front());
            if (j == 0 && m == 0 && !t.density)
                lightest = t.rows.front().e.value * scale;
            double densest = t.density && s.back().row ? s.back().row->density.value : std::exp(y.back());
            std::size_t last = x.size() - 2;
            double e = std::exp(lne.back());
            State top{std::exp(y.back()), e, c2_ * e / s.back().p * energy.slope(last, x.back() - x[last])};
            segments_.push_back({Knots(x), y, energy, Quintic(x, y), s.front().p, s.back().p, lightest,
                                 densest, m > 0, top});
        }
        if (j == 0)
            for (std::size_t k = 0; k < lnp.size(); ++k)
                lightest_.push_back({k == 0 ? phase[0]->p.value : std::exp(lnp[k]), std::exp(lnrho[k])});
    }
}

// Within the stretch's rows; NaN stays NaN.
State Tabulated::within(const Segment &s, double p, double lnp) const
{
    const std::vector<double> &x = s.lnp.x();
    if (p <= s.lowest) {
        p = s.lowest;
        lnp = x.front();
    } else if (p >= s.highest) {
        return s.top;
    }
    std::size_t k = s.lnp.interval(lnp);
    double t = lnp - x[k];
    double e = std::exp(s.energy.value(k, t));
    // d epsilon/dP = c^2 (e/P) d ln e / d ln P.
    return {std::exp(s.density.value(k, t)), e, c2_ * e / p * s.energy.slope(k, t)};
}

const Tabulated::Segment &Tabulated::stretch(double p, Side side) const
{
    std::size_t k = segments_.size() - 1;
    while (k > 0 && (p < segments_[k].lowest || (p == segments_[k].lowest && side == Side::lighter)))
        --k;
    return segments_[k];
}

State Tabulated::at(double p, Side side) const { return within(stretch(p, side), p, std::log(p)); }

State Tabulated::atlog(double p, double lnp, Side side) const
{
    return within(stretch(p, side), p, std::isnan(lnp) ? std::log(p) : lnp);
}

double Tabulated::pressure(double rho) const
{
    double lnrho = std::log(rho);
    if (std::isnan(lnrho))
        return NAN;
    std::size_t k = segments_.size() - 1;
    while (k > 0 && lnrho < segments_[k].lnrho.front())
        --k;
    const Segment &s = segments_[k];
    const std::vector<double> &x = s.lnp.x();
    double lnp = x.front();
    if (lnrho >= s.lnrho.back()) {
        lnp = x.back();
    } else if (lnrho > s.lnrho.front()) {
        std::size_t j = std::upper_bound(s.lnrho.begin(), s.lnrho.end(), lnrho) - s.lnrho.begin() - 1;
        lnp = x[j] + s.density.where(j, lnrho);
    }
    double p = std::exp(lnp);
    // A phase below a transition ends just under the transition's
    // pressure, where at() gives that phase: its own densities, and the
    // mixed ones above them, which no star holds at its centre, name stars
    // of that phase, the mixed ones its last.
    if (k + 1 < segments_.size() && !segments_[k + 1].kinked)
        p = lnrho >= s.lnrho.back() ? std::nextafter(s.highest, 0.0)
                                    : std::min(p, std::nextafter(s.highest, 0.0));
    return p;
}

std::vector<double> Tabulated::joints() const
{
    std::vector<double> out;
    for (std::size_t k = segments_.size(); k-- > 1;)
        out.push_back(segments_[k].lowest);
    return out;
}

std::vector<Tabulated::Node> Tabulated::lightest() const { return lightest_; }

double Tabulated::surface() const { return segments_.front().lowest; }

Densities Tabulated::densities() const
{
    return {segments_.front().lightest, segments_.back().densest};
}

} // namespace laws
