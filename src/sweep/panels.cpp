#include "sweep/panels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "sweep/layout.h"
#include "sweep/limitingmass.h"

namespace sweep {

namespace {

// The mass axes: the range given, else from 0 to above the heaviest star
// shown, `heaviest` solar masses, and every measured mass, so that a law
// that falls short of a pulsar is seen to.
Interval massaxis(const Picture &pic, double heaviest, const std::vector<Observation> &shown)
{
    if (pic.massrange.given)
        return {pic.massrange.lo, pic.massrange.hi};
    double top = 1.25 * heaviest;
    for (const Observation &m : shown)
        top = std::max(top, 1.1 * (m.mass + m.massabove));
    return {0, heaviest > 0 ? top : 0};
}

// The density axis in whole decades about the models' densities.
Interval densityaxis(const Extent &e)
{
    if (!(e.density > 0))
        return {};
    double lo = std::floor(std::log10(e.leastdensity) + 1e-9);
    double hi = std::ceil(std::log10(e.density) - 1e-9);
    if (hi <= lo)
        hi = lo + 1;
    return {std::pow(10.0, lo), std::pow(10.0, hi), true, true};
}

// The radii of the measured stars within the mass axis.
void takemeasured(const std::vector<Observation> &shown, const Interval &mass, double &lo,
                  double &hi)
{
    for (const Observation &m : shown)
        if ((m.what == Measured::radius || m.what == Measured::ellipse) && mass.holds(m.mass)) {
            lo = std::min(lo, m.radius - m.radiusbelow);
            hi = std::max(hi, m.radius + m.radiusabove);
        }
}

// The radius axis: the range given; else the neutron-star window where
// the curves hold a stable branch, linear over whole km; else the curves'
// radii. Logarithmic where it spans more than a decade, so that the stars
// of 10 km and the lighter ones of hundreds both show.
Interval radiusaxis(const Picture &pic, const Extent &e, const Window &w,
                    const std::vector<Observation> &shown, const Interval &mass)
{
    const Range &given = pic.radiusrange;
    if (given.given)
        return {given.lo, given.hi, given.lo > 0 && given.hi > 10 * given.lo};
    if (!(e.radius > 0) && !w.found)
        return {};
    double lo = w.found ? w.lo : e.leastradius, hi = w.found ? w.hi : e.radius;
    takemeasured(shown, mass, lo, hi);
    if (hi > 10 * lo)
        return {lo / 1.2, hi * 1.2, true};
    if (!w.found)
        return {0, 1.1 * hi};
    double pad = 0.04 * (hi - lo);
    return {std::floor(lo - pad), std::ceil(hi + pad)};
}

// The deformability axis: six decades up from the stiffest star's, where
// the heavy stars lie (the light ones go off the top), and the
// measurements within it.
Interval lambdaaxis(const Extent &e, const std::vector<Observation> &shown)
{
    double lo = e.lambda > 0 ? std::pow(10.0, std::floor(std::log10(e.leastlambda))) : 1.0;
    double hi = e.lambda > 0 ? std::pow(10.0, std::ceil(std::log10(e.lambda))) : 1e4;
    for (const Observation &m : shown) {
        double least = m.what == Measured::lambdamax ? m.lambda / 4
                       : m.what == Measured::lambda  ? (m.lambda - m.lambdabelow) / 2
                                                     : 0;
        if (least > 0) {
            lo = std::min(lo, std::pow(10.0, std::floor(std::log10(least))));
            hi =
                std::max(hi, std::pow(10.0, std::ceil(std::log10(4 * (m.lambda + m.lambdaabove)))));
        }
    }
    return {lo, std::min(hi, 1e6 * lo), true, true};
}

// Tics at 1, 2 and 5 times the powers of ten on a logarithmic axis of less
// than three decades, where the decades alone would leave one or two
// numbers on it; none to add on a longer one.
std::string logtics(const char *axis, const Interval &i)
{
    if (!i.log || i.powers || i.empty() || i.hi > 1000 * i.lo)
        return "";
    std::string tics;
    for (double decade = std::pow(10.0, std::floor(std::log10(i.lo))); decade <= i.hi; decade *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (step * decade >= i.lo && step * decade <= i.hi)
                tics += fmt::format("{}{:g}", tics.empty() ? "" : ", ", step * decade);
    return fmt::format("set {}tics ({})\n", axis, tics);
}

// An axis's commands: its scale, its numbers, its range and its label (in
// double quotes, so that a label naming two curves' quantities takes two
// lines).
std::string axiscommands(const char *axis, const Interval &i, const std::string &label)
{
    std::string out;
    if (i.log)
        out += fmt::format("set logscale {}\n", axis);
    // The powers of ten of a long logarithmic axis as such; the numbers of
    // a short one as they are.
    bool powers = i.log && (i.powers || i.empty() || i.hi > 1000 * i.lo);
    out += fmt::format("set format {} '{}'\n", axis, powers ? "10^{%L}" : "%g");
    if (!i.empty())
        out += fmt::format("set {}range [{:.6g}:{:.6g}]\n", axis, i.lo, i.hi);
    out += logtics(axis, i);
    return out + fmt::format("set {}label \"{}\"\n", axis, label);
}

std::string axislabel(const Plan &p, std::string (*name)(const Plan &, bool), const char *unit)
{
    if (prescribed(p) && converged(p))
        return fmt::format("{} (points),\\n{} (line), {}", name(p, false), name(p, true), unit);
    return fmt::format("{} ({})", name(p, converged(p)), unit);
}

} // namespace

double Interval::along(double v) const
{
    if (empty() || (log && !(v > 0)))
        return NAN;
    return log ? std::log(v / lo) / std::log(hi / lo) : (v - lo) / (hi - lo);
}

void Extent::takestar(double mass, double radiuskm)
{
    topmass = std::max(topmass, mass);
    leastradius = radius > 0 ? std::min(leastradius, radiuskm) : radiuskm;
    radius = std::max(radius, radiuskm);
}

void Extent::takelambda(double value)
{
    if (!(value > 0))
        return;
    leastlambda = lambda > 0 ? std::min(leastlambda, value) : value;
    lambda = std::max(lambda, value);
}

void Extent::takedensity(double rho)
{
    leastdensity = density > 0 ? std::min(leastdensity, rho) : rho;
    density = std::max(density, rho);
}

bool neutroncurve(const Plan &p) { return p.law ? !(limitingmass(p) > 0) : p.code.neutronset; }

bool lambdapanel(const Plan &p) { return neutroncurve(p) && converged(p); }

std::string massname(const Plan &p, bool conv)
{
    return conv ? (tov(p) ? "TOV gravitational mass" : "Newtonian mass") : "upper-bound mass";
}

std::string radiusname(const Plan &p, bool conv)
{
    return conv ? (tov(p) ? "TOV areal radius" : "Newtonian radius") : "polar radius";
}

namespace {

// An axis names the quantity of each curve it carries, and its unit; with
// both solvers in two lines, parted by gnuplot's \n.
std::string massaxislabel(const Plan &p) { return axislabel(p, massname, "M☉"); }

std::string radiusaxislabel(const Plan &p) { return axislabel(p, radiusname, "km"); }

} // namespace

std::vector<Observation> shownmeasurements(const Picture &pic, bool neutron)
{
    std::vector<Observation> out;
    for (const Observation &m : pic.measured)
        if (m.neutron == neutron)
            out.push_back(m);
    return out;
}

Axes panelaxes(Panel panel, const Picture &pic, const Plan &first, const Extent &e, const Window &w,
               const std::vector<Observation> &shown)
{
    Axes a;
    // The neutron-star window's mass axes leave out the envelope giants, who
    // may be far heavier.
    Interval mass =
        massaxis(pic, panel != Panel::density && w.found ? w.topmass : e.topmass, shown);
    switch (panel) {
    case Panel::density:
        a.x = densityaxis(e);
        a.y = mass;
        a.xlabel = a.xshort = "central density (g/cm^3)";
        a.ylabel = massaxislabel(first);
        a.yshort = "mass (M☉)";
        break;
    case Panel::radius:
        a.x = radiusaxis(pic, e, w, shown, mass);
        a.y = mass;
        a.xlabel = radiusaxislabel(first);
        a.ylabel = massaxislabel(first);
        a.xshort = "radius (km)";
        a.yshort = "mass (M☉)";
        break;
    case Panel::lambda:
        a.x = mass.empty() ? Interval{0, 3} : mass;
        a.y = lambdaaxis(e, shown);
        a.xlabel = a.xshort = "mass (M☉)";
        a.ylabel = "tidal deformability Λ";
        a.yshort = "Λ";
        break;
    }
    a.xlines = a.xlabel.find("\\n") != std::string::npos ? 2 : 1;
    a.ylines = a.ylabel.find("\\n") != std::string::npos ? 2 : 1;
    return a;
}

std::string axescommands(const Axes &a, double width, double height, double font)
{
    // A label longer than its side of the frame would run into the next
    // panel or off the sheet; an axis label's letters are those of the
    // average text, narrower than the widest the labels of the data are
    // kept clear of.
    auto fitted = [font](const std::string &label, const std::string &shorter, double side) {
        std::size_t longest = 0;
        for (std::size_t from = 0; from != std::string::npos;) {
            std::size_t to = label.find("\\n", from);
            longest = std::max(longest, characters(label.substr(from, to - from)));
            from = to == std::string::npos ? to : to + 2;
        }
        return 0.9 * textwidth(std::string(longest, 'x'), font) > side ? shorter : label;
    };
    return "unset object\nunset label\nunset arrow\nunset logscale\n"
           "set xtics autofreq\nset ytics autofreq\n" +
           axiscommands("x", a.x, fitted(a.xlabel, a.xshort, width)) +
           axiscommands("y", a.y, fitted(a.ylabel, a.yshort, height));
}

} // namespace sweep
