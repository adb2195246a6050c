#include "laws/interpolation.h"

#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "laws/words.h"

namespace laws {

namespace {

// Gauss-Legendre points per interval of the first-law integral: the
// integrand is smooth between rows, and 8 points integrate its cubic
// pieces to rounding.
const std::size_t legendre = 8;

struct Integrand {
    const gsl_interp *interp;
    const double *x, *y;
    double c2;
};

// d ln n / d ln P = (d e / d ln P) / (e + P / c^2), e = exp(ln e(ln P)).
double firstlaw(double lnp, void *data)
{
    const Integrand &f = *static_cast<const Integrand *>(data);
    double lne = gsl_interp_eval(f.interp, f.x, f.y, lnp, nullptr);
    double dlne = gsl_interp_eval_deriv(f.interp, f.x, f.y, lnp, nullptr);
    double e = std::exp(lne);
    return e * dlne / (e + std::exp(lnp) / f.c2);
}

// GSL refuses a curve whose abscissae do not strictly rise (and calls its
// error handler, which ends the process): rows whose pressures or
// densities differ by less than their logarithms resolve are refused here,
// at the row, instead.
void resolved(const Rows &t, const Row &r, const Field &f, const std::vector<double> &x,
              const char *name)
{
    std::size_t k = x.size() - 1;
    if (k > 0 && !(x[k] > x[k - 1]))
        throw Unreadable(t.file, r.line, f.column,
                         std::string("the ") + name + " rises from the row before by less than "
                                                      "its logarithm can tell");
}

} // namespace

// Outside the rows the curve's ends hold; NaN stays NaN without GSL's
// range check, which would call its error handler.
double Tabulated::Curve::eval(double at) const
{
    if (std::isnan(at))
        return NAN;
    at = std::clamp(at, x.front(), x.back());
    return gsl_interp_eval(interp.get(), x.data(), y.data(), at, nullptr);
}

double Tabulated::Curve::slope(double at) const
{
    if (std::isnan(at))
        return NAN;
    at = std::clamp(at, x.front(), x.back());
    return gsl_interp_eval_deriv(interp.get(), x.data(), y.data(), at, nullptr);
}

Tabulated::Curve Tabulated::curve(const std::vector<double> &x, const std::vector<double> &y)
{
    // Steffen's method needs three points; a phase of two rows is a line.
    const gsl_interp_type *type = x.size() >= 3 ? gsl_interp_steffen : gsl_interp_linear;
    Curve c{std::shared_ptr<gsl_interp>(gsl_interp_alloc(type, x.size()), gsl_interp_free), x, y};
    gsl_interp_init(c.interp.get(), c.x.data(), c.y.data(), x.size());
    return c;
}

Tabulated::Tabulated(const Rows &t, double scale)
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

    double c2 = todaysconstants().c * todaysconstants().c;
    std::unique_ptr<gsl_integration_glfixed_table, void (*)(gsl_integration_glfixed_table *)>
        table(gsl_integration_glfixed_table_alloc(legendre), gsl_integration_glfixed_table_free);
    double lnn = std::log(t.rows.front().e.value * scale); // epsilon = rho c^2 at the first row
    for (const auto &phase : phases) {
        Segment s;
        for (const Row *r : phase) {
            s.lnp.push_back(std::log(r->p.value));
            s.lne.push_back(std::log(r->e.value));
            resolved(t, *r, r->p, s.lnp, "pressure");
        }
        s.energy = curve(s.lnp, s.lne);
        if (!segments_.empty()) {
            // Across the transition at pressure P, d ln n = d e / (e + P/c^2).
            const Segment &below = segments_.back();
            double pc2 = phase[0]->p.value / c2;
            lnn += std::log((phase[0]->e.value + pc2) / (std::exp(below.lne.back()) + pc2));
        }
        Integrand f{s.energy.interp.get(), s.lnp.data(), s.lne.data(), c2};
        gsl_function integrand{firstlaw, &f};
        for (std::size_t k = 0; k < phase.size(); ++k) {
            if (k > 0)
                lnn += gsl_integration_glfixed(&integrand, s.lnp[k - 1], s.lnp[k], table.get());
            s.lnrho.push_back(t.density ? std::log(phase[k]->density.value) : lnn);
            resolved(t, *phase[k], t.density ? phase[k]->density : phase[k]->e, s.lnrho,
                     t.density ? "density" : "first law's density");
        }
        s.density = curve(s.lnp, s.lnrho);
        s.pressure = curve(s.lnrho, s.lnp);
        s.lowest = phase.front()->p.value;
        s.highest = phase.back()->p.value;
        s.lightest = t.density ? phase.front()->density.value : std::exp(s.lnrho.front());
        s.densest = t.density ? phase.back()->density.value : std::exp(s.lnrho.back());
        if (segments_.empty() && !t.density)
            s.lightest = t.rows.front().e.value * scale;
        segments_.push_back(s);
    }
}

State Tabulated::within(const Segment &s, double p) const
{
    double c2 = todaysconstants().c * todaysconstants().c;
    p = std::clamp(p, s.lowest, s.highest);
    double lnp = std::log(p);
    double e = std::exp(s.energy.eval(lnp));
    // d epsilon/dP = c^2 (e/P) d ln e / d ln P.
    return {std::exp(s.density.eval(lnp)), e, c2 * e / p * s.energy.slope(lnp)};
}

State Tabulated::at(double p, Side side) const
{
    std::size_t k = segments_.size() - 1;
    while (k > 0 && (p < segments_[k].lowest || (p == segments_[k].lowest && side == Side::lighter)))
        --k;
    return within(segments_[k], p);
}

double Tabulated::pressure(double rho) const
{
    double lnrho = std::log(rho);
    std::size_t k = segments_.size() - 1;
    while (k > 0 && lnrho < segments_[k].lnrho.front())
        --k;
    const Segment &s = segments_[k];
    double p = std::exp(s.pressure.eval(lnrho));
    // A phase below a transition ends just under the transition's
    // pressure, where at() gives that phase: its own densities, and the
    // mixed ones above them, which no star holds at its centre, name stars
    // of that phase, the mixed ones its last.
    if (k + 1 < segments_.size())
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

std::vector<Tabulated::Node> Tabulated::lightest() const
{
    const Segment &s = segments_.front();
    std::vector<Node> out;
    for (std::size_t k = 0; k < s.lnp.size(); ++k)
        out.push_back({std::exp(s.lnp[k]), std::exp(s.lnrho[k])});
    out.front().p = s.lowest;
    return out;
}

double Tabulated::surface() const { return segments_.front().lowest; }

Densities Tabulated::densities() const
{
    return {segments_.front().lightest, segments_.back().densest};
}

} // namespace laws
