#include "sweep/figure.h"

#include <fmt/format.h>

#include <algorithm>

#include "sweep/annotations.h"
#include "sweep/layout.h"
#include "sweep/legend.h"
#include "sweep/limitingmass.h"
#include "sweep/panels.h"
#include "sweep/room.h"

namespace sweep {

namespace {

// The columns of the data file each panel draws.
const char *columns(Panel p)
{
    return p == Panel::density ? "2:3" : p == Panel::radius ? "4:3" : "3:5";
}

bool drawnon(const Block &b, Panel p) { return p != Panel::lambda || b.lambda; }

// Where a model lies in a panel's frame, as the room takes it.
struct Place {
    double x, y;
};

Place placed(const Point &p, Panel panel, const Axes &a)
{
    double x = panel == Panel::density ? p.density : panel == Panel::radius ? p.radius : p.mass;
    double y = panel == Panel::lambda ? p.lambda : p.mass;
    return {a.x.along(x), a.y.along(y)};
}

// Whether any model of a block lies within a panel's axes; an axis
// gnuplot fits to the data shows them all.
bool visible(const Block &b, Panel panel, const Axes &a)
{
    if (!drawnon(b, panel))
        return false;
    auto within = [](const Interval &i, double at) { return i.empty() || (at >= 0 && at <= 1); };
    return std::any_of(b.points.begin(), b.points.end(), [&](const Point &p) {
        Place at = placed(p, panel, a);
        return within(a.x, at.x) && within(a.y, at.y);
    });
}

// A panel's plot command: a clause a block, titled where the panel shows
// it, the thin grey curves of many laws one iteration after the first;
// then the legend's lines of what has no label, samples of nothing.
std::string plotcommand(const std::vector<Block> &blocks, Panel panel, const Axes &a,
                        const std::vector<Entry> &extra)
{
    std::string clauses;
    auto clause = [&clauses](const std::string &text) {
        clauses += (clauses.empty() ? "plot " : ", \\\n     ") + text;
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const Block &b = blocks[k];
        if (!drawnon(b, panel))
            continue;
        // A line of the legend that stands for all curves has a sample of
        // its own, a clause of nothing.
        bool titled = !b.title.empty() && visible(b, panel, a);
        clause(fmt::format("datafile index {} using {} with {} {}", k, columns(panel), b.style,
                           titled && b.sample.empty() ? "title " + quoted(b.title) : "notitle"));
        if (titled && !b.sample.empty())
            clause(fmt::format("NaN with {} title {}", b.sample, quoted(b.title)));
        std::size_t last = k;
        while (b.many && last + 1 < blocks.size() && blocks[last + 1].many)
            ++last;
        if (last > k)
            clause(fmt::format("for [k={}:{}] datafile index k using {} with {} notitle", k + 1,
                               last, columns(panel), b.style));
        k = last;
    }
    for (const Entry &e : extra)
        clause(fmt::format("NaN with {} title {}", e.style, quoted(e.title)));
    return (clauses.empty() ? "plot NaN notitle" : clauses) + "\n";
}

void fillroom(Room &room, const std::vector<Block> &blocks, Panel panel, const Axes &a)
{
    for (const Block &b : blocks) {
        if (!drawnon(b, panel))
            continue;
        for (std::size_t k = 0; k < b.points.size(); ++k) {
            Place at = placed(b.points[k], panel, a);
            if (!b.joined) {
                room.point(at.x, at.y, b.marksize);
            } else if (k > 0) {
                Place from = placed(b.points[k - 1], panel, a);
                room.segment(from.x, from.y, at.x, at.y);
            }
        }
    }
}

// What the picture is of, for its title: the law, a few laws by name, or
// their number.
std::string titleof(const std::vector<Curve> &curves, double width, double font)
{
    bool codes = !curves.front().plan.law;
    if (curves.size() == 1)
        return codes ? curves.front().label : "equation of state " + curves.front().label;
    std::string names;
    for (std::size_t k = 0; k < curves.size(); ++k)
        names += (k == 0 ? "" : k + 1 == curves.size() ? " and " : ", ") + curves[k].label;
    std::string title = (codes ? "" : "equations of state ") + names;
    if (curves.size() <= manycurves && textwidth(title, font) < 0.9 * width)
        return title;
    return fmt::format("{} {}", curves.size(), codes ? "curves" : "equations of state");
}

// A white-dwarf law's limiting mass: the line a white-dwarf curve
// approaches, in the curve's colour.
struct Limit {
    double mass;
    std::string colour, label;
};

std::vector<Limit> limits(const std::vector<Curve> &curves)
{
    std::vector<Limit> out;
    for (std::size_t k = 0; k < curves.size() && curves.size() <= manycurves; ++k) {
        if (neutroncurve(curves[k].plan))
            continue;
        double m = limitingmass(curves[k].plan);
        if (m > 0)
            out.push_back({m, curves.size() == 1 ? "#555555" : curvecolour(k, curves.size()),
                           curves.size() == 1
                               ? fmt::format("limiting mass of the law, {:.4f} M☉", m)
                               : fmt::format("limit of {}, {:.4f} M☉", curves[k].label, m)});
    }
    return out;
}

// Everything the picture draws, laid out on its sheet.
struct Page {
    Sheet sheet;
    Format format = Format::svg;
    std::vector<Panel> panels;
    std::vector<Axes> axes;
    std::vector<Observation> shown;
    std::vector<Limit> limits;
    std::string title, footnote;
    bool front = false; // the measurements over the curves
};

// The legend of the panels `which`: the blocks with a title that any of
// them shows, then `extra`, in the size of the labels.
Legend legendfor(const Page &f, const std::vector<Block> &blocks,
                 const std::vector<std::size_t> &which, const std::vector<Entry> &extra)
{
    std::vector<Entry> lines;
    for (const Block &b : blocks)
        if (!b.title.empty() && std::any_of(which.begin(), which.end(), [&](std::size_t k) {
                return visible(b, f.panels[k], f.axes[k]);
            }))
            lines.push_back({b.title, b.sample.empty() ? b.style : b.sample});
    lines.insert(lines.end(), extra.begin(), extra.end());
    return legendof(lines, labelsize(f.sheet.font));
}

std::vector<std::size_t> allpanels(const Page &f)
{
    std::vector<std::size_t> all;
    for (std::size_t k = 0; k < f.panels.size(); ++k)
        all.push_back(k);
    return all;
}

// The panels' commands, and the legend's lines of what has no label in
// them; the legend in one of them, or in a panel of its own under them.
struct Arranged {
    std::vector<std::string> setups;
    std::vector<Entry> extra;
    std::size_t keypanel = 0; // the panel the legend is in; the number of panels for none
    std::string legend;       // the legend's own panel, empty for none
};

// The panels laid out with the legend inside a frame, or (`outside`) in
// a panel of its own under them; false when it found no room inside.
bool arrange(const Page &f, const std::vector<Block> &blocks, bool outside, Arranged &out)
{
    std::vector<int> ylines;
    int xlines = 1;
    for (const Axes &a : f.axes) {
        ylines.push_back(a.ylines);
        xlines = std::max(xlines, a.xlines);
    }
    std::vector<Frame> frames = sweep::frames(f.sheet, ylines, xlines);
    double small = labelsize(f.sheet.font);
    std::vector<Room> rooms;
    out = Arranged();
    out.setups.assign(f.panels.size(), "");
    for (std::size_t k = 0; k < f.panels.size(); ++k) {
        const Frame &fr = frames[k];
        Room room(fr.width, fr.height);
        fillroom(room, blocks, f.panels[k], f.axes[k]);
        std::string &s = out.setups[k];
        s = fmt::format("set lmargin at screen {:.4f}\nset rmargin at screen {:.4f}\n"
                        "set bmargin at screen {:.4f}\nset tmargin at screen {:.4f}\n",
                        fr.left, fr.right, fr.bottom, fr.top) +
            axescommands(f.axes[k], fr.width, fr.height, f.sheet.font);
        std::vector<Annotated> drawn = {
            measurements(f.panels[k], f.shown, f.axes[k], room, small, f.front)};
        if (f.panels[k] != Panel::lambda)
            for (const Limit &l : f.limits)
                drawn.push_back(massline(l.mass, l.colour, l.label, f.axes[k], room, small));
        for (const Annotated &d : drawn) {
            s += d.commands;
            for (const Entry &e : d.legend)
                if (std::none_of(out.extra.begin(), out.extra.end(),
                                 [&e](const Entry &x) { return x.title == e.title; }))
                    out.extra.push_back(e);
        }
        rooms.push_back(room);
    }
    if (!f.footnote.empty())
        out.setups[0] += fmt::format("set label {} at screen 0.5, screen {:.4f} center font "
                                     "',{:.3g}' noenhanced\n",
                                     quoted(f.footnote), 0.9 * small / f.sheet.height, small);

    // The legend in the first panel that has room for it, else under them
    // all.
    out.keypanel = f.panels.size();
    for (std::size_t k = 0; k < f.panels.size() && !outside; ++k) {
        Legend l = legendfor(f, blocks, {k}, out.extra);
        if (l.lines.empty())
            break;
        std::vector<Box> places = corners(rooms[k], l);
        std::size_t at = rooms[k].place(places, false);
        if (at < places.size()) {
            out.keypanel = k;
            out.setups[k] += insidekey(l, places[at]);
            break;
        }
        if (k + 1 == f.panels.size())
            return false;
    }
    for (std::size_t k = 0; k < f.panels.size(); ++k)
        if (k != out.keypanel)
            out.setups[k] += "unset key\n";
    if (outside) {
        Legend l = legendfor(f, blocks, allpanels(f), out.extra);
        out.legend =
            legendpanel(l, strip(l, f.sheet.width, f.format), f.sheet.below, f.sheet.height);
    }
    return true;
}

// The strip the legend's own panel takes under the others, in points.
double outsideheight(const Page &f, const std::vector<Block> &blocks,
                     const std::vector<Entry> &extra)
{
    return strip(legendfor(f, blocks, allpanels(f), extra), f.sheet.width, f.format).height;
}

// What draws the figure once the terminal is set and `datafile` names the
// data.
std::string drawingcommands(const Page &f, const std::vector<Block> &blocks, const Arranged &a)
{
    std::string out = "set encoding utf8\n" +
                      fmt::format("set multiplot title {} noenhanced\n", quoted(f.title)) +
                      "set grid\n";
    for (std::size_t k = 0; k < f.panels.size(); ++k)
        out += a.setups[k] + plotcommand(blocks, f.panels[k], f.axes[k],
                                         k == a.keypanel ? a.extra : std::vector<Entry>());
    return out + a.legend + "unset multiplot\n";
}

// The page of the curves: its panels and their axes, the measurements of
// the curves' kind of star, and the window of their neutron stars.
Page page(const Picture &pic, const std::vector<Curve> &curves, const Plotted &d)
{
    Page f;
    f.format = pic.format;
    const Plan &first = curves.front().plan;
    bool neutron = neutroncurve(first), lambda = false;
    for (const Curve &c : curves)
        lambda = lambda || lambdapanel(c.plan);
    f.panels = pic.panels.empty() ? defaultpanels(lambda) : pic.panels;
    f.shown = shownmeasurements(pic, neutron);
    f.front = curves.size() > manycurves;
    Window w = neutron && !pic.radiusrange.given ? neutronwindow(d.stars) : Window{};
    double unit = pointsperunit(pic.format);
    f.sheet.font = pic.fontsize;
    if (pic.width > 0) {
        f.sheet.width = pic.width * unit;
        f.sheet.height = pic.height * unit;
    } else {
        defaultsize(static_cast<int>(f.panels.size()), f.sheet.width, f.sheet.height);
    }
    for (Panel panel : f.panels) {
        f.axes.push_back(panelaxes(panel, pic, first, d.extent, w, f.shown));
        const Interval &r = f.axes.back().x;
        // The line under the picture, shorter where the sheet is narrow.
        if (panel == Panel::radius && w.found && !r.empty()) {
            f.footnote = leftout(d.stars, r.lo, r.hi, false);
            if (textwidth(f.footnote, labelsize(f.sheet.font)) > 0.98 * f.sheet.width)
                f.footnote = leftout(d.stars, r.lo, r.hi, true);
        }
    }
    f.limits = limits(curves);
    f.title = titleof(curves, f.sheet.width, f.sheet.font);
    f.sheet.below = f.footnote.empty() ? 0 : 1.8 * labelsize(f.sheet.font);
    return f;
}

} // namespace

Figure figure(const Picture &pic, const std::vector<Curve> &curves, const Plotted &d)
{
    Page f = page(pic, curves, d);
    // The legend's panel goes under the others: a figure of the default
    // size grows by it, one of the size asked for makes the others lower,
    // which may leave more labels without room and more lines for the
    // legend, so it is made higher for them twice at most.
    Arranged a;
    if (!arrange(f, d.blocks, false, a)) {
        double below = f.sheet.below, height = f.sheet.height;
        for (int pass = 0; pass < 3; ++pass) {
            std::size_t lines = a.extra.size();
            double strip = outsideheight(f, d.blocks, a.extra);
            f.sheet.below = below + strip;
            if (!(pic.width > 0))
                f.sheet.height = height + strip;
            arrange(f, d.blocks, true, a);
            if (a.extra.size() <= lines)
                break;
        }
    }
    Figure out;
    out.panels = f.panels;
    out.shown = f.shown;
    double unit = pointsperunit(pic.format);
    out.terminal = terminal(pic.format, f.sheet.width / unit, f.sheet.height / unit, pic.fontname,
                            f.sheet.font);
    out.body = drawingcommands(f, d.blocks, a);
    return out;
}

} // namespace sweep
