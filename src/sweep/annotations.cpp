#include "sweep/annotations.h"

#include <fmt/format.h>

#include <cmath>

#include "sweep/layout.h"

namespace sweep {

namespace {

// One colour a measurement, in the order of the data files, apart from
// the curves' palette: as many as the shipped and a few of the user's.
const char *const markcolours[] = {"#c0392b", "#d68910", "#148f77", "#7d3c98",
                                   "#2e86c1", "#a04000", "#5d6d7e", "#b03a2e",
                                   "#1e8449", "#c71585", "#6c3483", "#b7950b"};

const char *colourof(std::size_t k)
{
    return markcolours[k % (sizeof markcolours / sizeof *markcolours)];
}

// A measured value and its errors as the labels give them.
std::string value(double v, double below, double above, const char *unit)
{
    if (below == above)
        return fmt::format("{:g} ± {:g}{}", v, below, unit);
    return fmt::format("{:g} +{:g}/−{:g}{}", v, above, below, unit);
}

// What a measurement's label says: its name, what it measured (left out
// of the shorter label), and its confidence level.
std::string labeltext(const Observation &m, bool whole)
{
    std::string level = levelname(m);
    if (!whole)
        return fmt::format("{}, {}", m.name, level);
    switch (m.what) {
    case Measured::mass:
        return fmt::format("{} {}, {}", m.name, value(m.mass, m.massbelow, m.massabove, " M☉"),
                           level);
    case Measured::lambdamax:
        return fmt::format("{} Λ({:g} M☉) ≤ {:g}, {}", m.name, m.mass, m.lambda, level);
    case Measured::lambda:
        return fmt::format("{} Λ({:g} M☉) = {}, {}", m.name, m.mass,
                           value(m.lambda, m.lambdabelow, m.lambdaabove, ""), level);
    case Measured::radius:
    case Measured::ellipse:
        break;
    }
    return fmt::format("{} {} M☉, {} km, {}", m.name, value(m.mass, m.massbelow, m.massabove, ""),
                       value(m.radius, m.radiusbelow, m.radiusabove, ""), level);
}

// The places a label of `w` by `h` may take about a shape: beside it,
// above and below it, then at its corners.
std::vector<Box> around(const Box &s, double w, double h, double padx, double pady)
{
    double cy = (s.y0 + s.y1) / 2, cx = (s.x0 + s.x1) / 2;
    auto at = [w, h](double x0, double y0) { return Box{x0, y0, x0 + w, y0 + h}; };
    return {
        at(s.x1 + padx, cy - h / 2),   at(s.x0 - padx - w, cy - h / 2),
        at(cx - w / 2, s.y1 + pady),   at(cx - w / 2, s.y0 - pady - h),
        at(s.x1 + padx, s.y1 - h),     at(s.x0 - padx - w, s.y1 - h),
        at(s.x1 + padx, s.y0),         at(s.x0 - padx - w, s.y0),
        at(s.x1 - w, s.y1 + pady),     at(s.x0, s.y1 + pady),
        at(s.x1 - w, s.y0 - pady - h), at(s.x0, s.y0 - pady - h),
    };
}

// The places of the label of a band across the panel from y0 to y1:
// along its edges, from the right end to the left.
std::vector<Box> alongband(double y0, double y1, double w, double h, double padx, double pady)
{
    std::vector<Box> out;
    for (double x : {1 - padx - w, padx, (1 - w) / 2}) {
        out.push_back({x, y1 + pady, x + w, y1 + pady + h});
        out.push_back({x, y0 - pady - h, x + w, y0 - pady});
    }
    return out;
}

// A label in the box `b` the room gave it: left-aligned at its left edge,
// centred on its height.
std::string label(const std::string &text, const Box &b, const std::string &colour,
                  double labelfont)
{
    return fmt::format("set label \"{}\" at graph {:.4f}, graph {:.4f} left textcolor rgb '{}' "
                       "font ',{:.3g}' noenhanced front\n",
                       text, b.x0, (b.y0 + b.y1) / 2, colour, labelfont);
}

// The gnuplot text of a measurement's shape, its bounds in the frame and
// the style of its sample in the legend.
struct Shape {
    std::string commands;
    Box bounds;
    bool band = false; // across the panel: its label goes along its edges
    std::string sample;
};

Shape shape(const Observation &m, const Axes &a, const char *colour, const char *layer,
            const Room &room)
{
    Shape s;
    const std::string c = colour;
    s.sample = fmt::format("boxes fillstyle transparent solid 0.3 border lc rgb '{0}' "
                           "fillcolor rgb '{0}'",
                           c);
    switch (m.what) {
    case Measured::mass: {
        double lo = m.mass - m.massbelow, hi = m.mass + m.massabove;
        s.band = true;
        s.bounds = {0, a.y.along(lo), 1, a.y.along(hi)};
        s.commands = fmt::format(
            "set object rectangle from graph 0, first {:.6g} to graph 1, first {:.6g} {} "
            "fillcolor rgb '{}' fillstyle transparent solid 0.18 noborder\n",
            lo, hi, layer, c);
        break;
    }
    case Measured::radius:
    case Measured::ellipse: {
        double r0 = m.radius - m.radiusbelow, r1 = m.radius + m.radiusabove;
        double m0 = m.mass - m.massbelow, m1 = m.mass + m.massabove;
        s.bounds = {a.x.along(r0), a.y.along(m0), a.x.along(r1), a.y.along(m1)};
        if (m.what == Measured::radius) {
            s.commands = fmt::format("set object rectangle from first {:.6g}, first {:.6g} to "
                                     "first {:.6g}, first {:.6g}",
                                     r0, m0, r1, m1);
        } else {
            // A polygon, which keeps its shape on a logarithmic axis.
            s.commands = "set object polygon";
            for (int k = 0; k <= 48; ++k) {
                double t = 2 * M_PI * k / 48;
                s.commands += fmt::format(" {} first {:.6g}, first {:.6g}", k == 0 ? "from" : "to",
                                          m.radius + m.radiusbelow * std::cos(t),
                                          m.mass + m.massbelow * std::sin(t));
            }
        }
        s.commands += fmt::format(" {} fillcolor rgb '{}' fillstyle transparent solid 0.22 "
                                  "border lc rgb '{}'\n"
                                  "set label \"\" at first {:.6g}, first {:.6g} point pt 7 ps 0.6 "
                                  "lc rgb '{}' front\n",
                                  layer, c, c, m.radius, m.mass, c);
        break;
    }
    case Measured::lambdamax:
    case Measured::lambda: {
        // A bar at the bound, an arrow down to the allowed side; or the
        // error bar of the value, with its point.
        bool bound = m.what == Measured::lambdamax;
        double lo = bound ? m.lambda / 4 : m.lambda - m.lambdabelow;
        double hi = bound ? m.lambda : m.lambda + m.lambdaabove;
        double x = a.x.along(m.mass), half = room.wide(4);
        s.sample = fmt::format("linespoints pt 7 ps 0.8 lw 2 lc rgb '{}'", c);
        s.bounds = {x - half, a.y.along(lo), x + half, a.y.along(hi)};
        if (bound)
            s.commands = fmt::format(
                "set arrow from first {m:.6g}, first {l:.6g} to first {m:.6g}, first {lo:.6g} "
                "head filled size screen 0.012,25 lw 2 lc rgb '{c}' front\n"
                "set arrow from first {m:.6g}, first {l:.6g} to first {m:.6g}, first {l:.6g} "
                "nohead lw 2 lc rgb '{c}' front\n",
                fmt::arg("m", m.mass), fmt::arg("l", m.lambda), fmt::arg("lo", lo),
                fmt::arg("c", c));
        else
            s.commands = fmt::format(
                "set arrow from first {m:.6g}, first {lo:.6g} to first {m:.6g}, first {hi:.6g} "
                "heads size screen 0.006,90 lw 2 lc rgb '{c}' front\n"
                "set label \"\" at first {m:.6g}, first {l:.6g} point pt 7 ps 0.8 lc rgb '{c}' "
                "front\n",
                fmt::arg("m", m.mass), fmt::arg("lo", lo), fmt::arg("hi", hi),
                fmt::arg("l", m.lambda), fmt::arg("c", c));
        break;
    }
    }
    return s;
}

bool onpanel(Panel panel, const Observation &m)
{
    bool lambda = m.what == Measured::lambdamax || m.what == Measured::lambda;
    return panel == (lambda ? Panel::lambda : Panel::radius);
}

} // namespace

// The first of `texts` that has room at one of the places `at` gives for
// its width and height, set as a label; or no label.
template <class Places>
std::string labelled(const std::vector<std::string> &texts, const Places &at, Room &room,
                     const std::string &colour, double labelfont)
{
    for (const std::string &text : texts) {
        std::vector<Box> places =
            at(room.wide(textwidth(text, labelfont)), room.high(lineheight(labelfont)));
        std::size_t k = room.place(places);
        if (k < places.size())
            return label(text, places[k], colour, labelfont);
    }
    return "";
}

Annotated measurements(Panel panel, const std::vector<Observation> &shown, const Axes &a,
                       Room &room, double labelfont, bool front)
{
    // The shapes first, so that no label lies on another's point.
    struct Drawn {
        std::size_t k;
        Shape s;
    };
    std::vector<Drawn> drawn;
    Annotated out;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const Observation &m = shown[k];
        // Off the mass axis a measurement has nothing to say of the curve.
        if (!onpanel(panel, m) || !(panel == Panel::lambda ? a.x : a.y).holds(m.mass))
            continue;
        if (panel == Panel::radius && m.what != Measured::mass && !a.x.holds(m.radius))
            continue;
        Shape s = shape(m, a, colourof(k), front ? "front" : "behind", room);
        out.commands += s.commands;
        if (!s.band)
            room.shade(s.bounds);
        if (m.what == Measured::radius || m.what == Measured::ellipse)
            room.point(a.x.along(m.radius), a.y.along(m.mass), 5);
        drawn.push_back({k, s});
    }
    double padx = room.wide(lineheight(labelfont) / 3), pady = room.high(lineheight(labelfont) / 4);
    for (const Drawn &d : drawn) {
        const Observation &m = shown[d.k];
        const Box &b = d.s.bounds;
        auto at = [&](double w, double h) {
            return d.s.band ? alongband(b.y0, b.y1, w, h, padx, pady) : around(b, w, h, padx, pady);
        };
        std::string text =
            labelled({labeltext(m, true), labeltext(m, false)}, at, room, colourof(d.k), labelfont);
        // The legend's lines are short, to stand side by side.
        if (text.empty())
            out.legend.push_back({labeltext(m, false), d.s.sample});
        out.commands += text;
    }
    return out;
}

Annotated massline(double mass, const std::string &colour, const std::string &text, const Axes &a,
                   Room &room, double labelfont)
{
    Annotated out;
    if (!a.y.holds(mass))
        return out;
    double y = a.y.along(mass);
    room.segment(0, y, 1, y);
    out.commands = fmt::format("set arrow from graph 0, first {:.6g} to graph 1, first {:.6g} "
                               "nohead dashtype 2 lw 1.5 lc rgb '{}' back\n",
                               mass, mass, colour);
    std::string l = labelled(
        {text},
        [&](double w, double h) {
            return alongband(y, y, w, h, room.wide(lineheight(labelfont) / 3), room.high(1));
        },
        room, colour, labelfont);
    if (l.empty())
        out.legend.push_back({text, fmt::format("lines dashtype 2 lw 1.5 lc rgb '{}'", colour)});
    out.commands += l;
    return out;
}

} // namespace sweep
