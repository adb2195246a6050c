#include "sweep/panels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sweep/observations.h"

namespace sweep {

namespace {

// One colour a measurement, in the order of the data file, apart from the
// curves' blue and black.
const char *const markcolours[] = {"#c0392b", "#d68910", "#148f77", "#7d3c98", "#2e86c1",
                                   "#a04000"};

// The measurements the picture shows: those of the set's kind of star.
std::vector<Observation> shown(const Options &o, const Plan &p)
{
    std::vector<Observation> out;
    if (!o.observations)
        return out;
    for (const Observation &m : observations())
        if (m.neutron == neutroncurve(p))
            out.push_back(m);
    return out;
}

// An interval of an axis; empty (lo = hi = 0) where gnuplot fits the data.
struct Interval {
    double lo = 0, hi = 0;
    bool log = false;
    bool empty() const { return !(hi > lo); }
    bool holds(double v) const { return empty() || (v >= lo && v <= hi); }
};

// The mass axes: the range given, else from 0 to above the heaviest star
// and every measured mass, so that a law that falls short of a pulsar is
// seen to.
Interval massaxis(const Options &o, const Plan &p, const Extent &e)
{
    if (o.massrange.given)
        return {o.massrange.lo, o.massrange.hi};
    double top = 1.25 * e.topmass;
    for (const Observation &m : shown(o, p))
        if (m.what != Measured::lambdamax)
            top = std::max(top, 1.1 * (m.mass + m.massabove));
    return {0, e.topmass > 0 ? top : 0};
}

// The radius axis: logarithmic where it spans more than a decade, so that
// the stars of 10 km and the lighter ones of hundreds both show.
Interval radiusaxis(const Options &o, const Plan &p, const Extent &e)
{
    if (o.radiusrange.given)
        return {o.radiusrange.lo, o.radiusrange.hi,
                o.radiusrange.lo > 0 && o.radiusrange.hi > 10 * o.radiusrange.lo};
    if (!(e.radius > 0))
        return {};
    double lo = e.leastradius, hi = e.radius;
    for (const Observation &m : shown(o, p))
        if (m.what == Measured::radius) {
            lo = std::min(lo, m.radius - m.radiusbelow);
            hi = std::max(hi, m.radius + m.radiusabove);
        }
    if (hi > 10 * lo)
        return {lo / 1.2, hi * 1.2, true};
    return {0, 1.1 * hi};
}

// The deformability axis: six decades up from the stiffest star's, where
// the heavy stars lie (the light ones go off the top), and the bound of
// the merger within it.
Interval lambdaaxis(const Options &o, const Plan &p, const Extent &e)
{
    double lo = e.lambda > 0 ? std::pow(10.0, std::floor(std::log10(e.leastlambda))) : 1.0;
    double hi = e.lambda > 0 ? std::pow(10.0, std::ceil(std::log10(e.lambda))) : 1e4;
    for (const Observation &m : shown(o, p))
        if (m.what == Measured::lambdamax) {
            lo = std::min(lo, std::pow(10.0, std::floor(std::log10(m.lambda / 4))));
            hi = std::max(hi, std::pow(10.0, std::ceil(std::log10(2 * m.lambda))));
        }
    return {lo, std::min(hi, 1e6 * lo), true};
}

// Tics at 1, 2 and 5 times the powers of ten on a logarithmic axis of less
// than three decades, where the decades alone would leave one or two
// numbers on it; none to add on a longer one.
std::string logtics(const char *axis, const Interval &i)
{
    if (!i.log || i.empty() || i.hi > 1000 * i.lo)
        return "";
    std::string tics;
    for (double decade = std::pow(10.0, std::floor(std::log10(i.lo))); decade <= i.hi;
         decade *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (step * decade >= i.lo && step * decade <= i.hi)
                tics += fmt::format("{}{:g}", tics.empty() ? "" : ", ", step * decade);
    return fmt::format("set {}tics ({})\n", axis, tics);
}

std::string range(const char *axis, const Interval &i)
{
    return i.empty() ? "" : fmt::format("set {}range [{:.6g}:{:.6g}]\n", axis, i.lo, i.hi);
}

// A measured value and its errors as the labels give them.
std::string value(double v, double below, double above, const char *unit)
{
    if (below == above)
        return fmt::format("{:g} ± {:g} {}", v, below, unit);
    return fmt::format("{:g} +{:g}/−{:g} {}", v, above, below, unit);
}

// Every label is printed as it is written: names of pulsars carry '+' and
// '_' would be a subscript to gnuplot's enhanced text.
const char *const labelstyle = "font ',10' noenhanced front";

// A mass band across the panel, labelled at its right end, above its top
// edge for the heavier of two neighbours and below its lower edge for the
// lighter, so that overlapping bands keep their labels apart.
std::string massband(const Observation &m, const char *colour, bool above)
{
    double lo = m.mass - m.massbelow, hi = m.mass + m.massabove;
    return fmt::format(
        "set object rectangle from graph 0, first {lo:.6g} to graph 1, first {hi:.6g} behind "
        "fillcolor rgb '{c}' fillstyle transparent solid 0.18 noborder\n"
        "set label \"{name}: {v}\" at graph 0.98, first {at:.6g} right offset 0,{dy} "
        "textcolor rgb '{c}' {style}\n",
        fmt::arg("lo", lo), fmt::arg("hi", hi), fmt::arg("c", colour), fmt::arg("name", m.name),
        fmt::arg("v", value(m.mass, m.massbelow, m.massabove, "M☉")),
        fmt::arg("at", above ? hi : lo), fmt::arg("dy", above ? "0.6" : "-0.6"),
        fmt::arg("style", labelstyle));
}

// A star of measured mass and radius: the box of its errors, its point, and
// its name at radius `at`, to its right or (`left`) ending there, moved up
// (`shift` 1) or down (-1) where a neighbour's label would lie on it.
std::string measuredstar(const Observation &m, const char *colour, double at, bool left,
                         int shift)
{
    return fmt::format(
        "set object rectangle from first {r0:.6g}, first {m0:.6g} to first {r1:.6g}, first "
        "{m1:.6g} behind fillcolor rgb '{c}' fillstyle transparent solid 0.22 border lc rgb "
        "'{c}'\n"
        "set label \"\" at first {r:.6g}, first {m:.6g} point pt 7 ps 0.8 lc rgb '{c}' front\n"
        "set label \"{name}\" at first {at:.6g}, first {m:.6g} {side} offset {dx},{dy} "
        "textcolor rgb '{c}' {style}\n",
        fmt::arg("r0", m.radius - m.radiusbelow), fmt::arg("r1", m.radius + m.radiusabove),
        fmt::arg("m0", m.mass - m.massbelow), fmt::arg("m1", m.mass + m.massabove),
        fmt::arg("r", m.radius), fmt::arg("m", m.mass), fmt::arg("c", colour),
        fmt::arg("name", m.name), fmt::arg("at", at), fmt::arg("side", left ? "right" : "left"),
        fmt::arg("dx", left ? "-0.5" : "0.5"), fmt::arg("dy", 0.5 * shift),
        fmt::arg("style", labelstyle));
}

// Where `v` lies along the axis, from 0 at its lower end to 1 at its upper.
double along(const Interval &i, double v)
{
    if (i.empty())
        return 0;
    return i.log ? std::log(v / i.lo) / std::log(i.hi / i.lo) : (v - i.lo) / (i.hi - i.lo);
}

// The bound of the merger: a bar at the bound, an arrow down to the allowed
// side, and its label above.
std::string lambdabound(const Observation &m, const char *colour)
{
    return fmt::format(
        "set arrow from first {m0:.6g}, first {l:.6g} to first {m1:.6g}, first {l:.6g} nohead "
        "lw 2.5 lc rgb '{c}' front\n"
        "set arrow from first {m:.6g}, first {l:.6g} to first {m:.6g}, first {l4:.6g} head "
        "filled size screen 0.012,25 lw 2.5 lc rgb '{c}' front\n"
        "set label \"{name}: Λ({m:g} M☉) ≤ {l:g}\" at first {m:.6g}, first {l:.6g} center "
        "offset 0,1 textcolor rgb '{c}' {style}\n",
        fmt::arg("m0", m.mass - 0.08), fmt::arg("m1", m.mass + 0.08), fmt::arg("m", m.mass),
        fmt::arg("l", m.lambda), fmt::arg("l4", m.lambda / 4), fmt::arg("c", colour),
        fmt::arg("name", m.name), fmt::arg("style", labelstyle));
}

// The measurements of one panel: the masses and the stars on the mass-radius
// panel, the deformability bounds on the other.
std::string marks(const Options &o, const Plan &p, const Interval &mass, const Interval &radius,
                  bool lambda)
{
    std::vector<Observation> all = shown(o, p);
    std::string out;
    // Labels of masses nearer than a twentieth of the mass axis move apart,
    // and the names of neighbouring stars stand on one side of all their
    // boxes: on the right, unless that runs out of the panel.
    double near = mass.empty() ? 0.1 : (mass.hi - mass.lo) / 20;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Observation &m = all[k];
        const char *colour = markcolours[k % (sizeof markcolours / sizeof *markcolours)];
        if (lambda != (m.what == Measured::lambdamax) || !mass.holds(m.mass))
            continue;
        bool close = false, heavier = true;
        double leftmost = m.radius - m.radiusbelow, rightmost = m.radius + m.radiusabove;
        for (const Observation &n : all)
            if (&n != &m && n.what == m.what && std::fabs(n.mass - m.mass) < near) {
                close = true;
                heavier = heavier && m.mass >= n.mass;
                leftmost = std::min(leftmost, n.radius - n.radiusbelow);
                rightmost = std::max(rightmost, n.radius + n.radiusabove);
            }
        if (m.what == Measured::lambdamax) {
            out += lambdabound(m, colour);
        } else if (m.what == Measured::mass) {
            out += massband(m, colour, heavier);
        } else if (radius.holds(m.radius)) {
            bool left = along(radius, rightmost) > 0.6;
            out += measuredstar(m, colour, left ? leftmost : rightmost, left,
                                !close ? 0 : heavier ? 1 : -1);
        }
    }
    return out;
}

} // namespace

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

bool neutroncurve(const Plan &p) { return p.code.neutronset || p.law; }

bool lambdapanel(const Plan &p) { return neutroncurve(p) && converged(p); }

std::string massname(const Plan &p, bool conv)
{
    return conv ? (tov(p) ? "TOV gravitational mass" : "Newtonian mass")
                : "upper-bound mass of the prescribed equations";
}

std::string radiusname(const Plan &p, bool conv)
{
    return conv ? (tov(p) ? "TOV areal radius" : "Newtonian radius")
                : "polar radius of the prescribed models";
}

namespace {

std::string axislabel(const Plan &p, std::string (*name)(const Plan &, bool), const char *unit)
{
    if (prescribed(p) && converged(p))
        return fmt::format("{} (points),\\n{} (line), {}", name(p, false), name(p, true), unit);
    return fmt::format("{} ({})", name(p, converged(p)), unit);
}

} // namespace

std::string massaxislabel(const Plan &p) { return axislabel(p, massname, "solar masses"); }

std::string radiusaxislabel(const Plan &p) { return axislabel(p, radiusname, "km"); }

// In double quotes, so that a label naming two curves' quantities takes two
// lines and fits beside a panel.
std::string labelcommand(const char *axis, const std::string &text)
{
    return fmt::format("set {}label \"{}\"\n", axis, text);
}

std::string densitypanel(const Options &o, const Plan &p, const Extent &e)
{
    return range("y", massaxis(o, p, e)) +
           "set logscale x\n"
           "set format x '10^{%L}'\n"
           "set xlabel 'central density (g/cm^3)'\n";
}

std::string radiuspanel(const Options &o, const Plan &p, const Extent &e)
{
    Interval radius = radiusaxis(o, p, e);
    std::string out = radius.log ? "set format x '%g'\n" : "unset logscale x\nset format x '%g'\n";
    out += labelcommand("x", radiusaxislabel(p));
    out += range("x", radius) + logtics("x", radius);
    // The legend of the first panel stands for all.
    out += "unset key\n";
    return out + marks(o, p, massaxis(o, p, e), radius, false);
}

std::string lambdapanelsetup(const Options &o, const Plan &p, const Extent &e)
{
    Interval mass = massaxis(o, p, e);
    if (mass.empty())
        mass = {0, 3};
    return "unset object\nunset label\nunset arrow\n"
           "unset logscale x\n"
           "set xtics autofreq\n"
           "set format x '%g'\n"
           "set xlabel 'mass (solar masses)'\n" +
           range("x", mass) +
           "set logscale y\n"
           "set format y '10^{%L}'\n"
           "set ylabel 'tidal deformability Λ'\n" +
           range("y", lambdaaxis(o, p, e)) +
           marks(o, p, mass, {}, true);
}

} // namespace sweep
