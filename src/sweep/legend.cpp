#include "sweep/legend.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "sweep/layout.h"

namespace sweep {

namespace {

// The sample, two characters long, and the gaps either side of it: four
// characters in all; and a character of its text, in units of the font's
// size, as wide as most of them in the sans fonts.
constexpr double samplecharacters = 4;
constexpr double character = 0.62;

// What gnuplot reckons a character of the legend at when it lays out its
// columns, in units of the font's size: wider in its cairo terminals than
// the text is, narrower in its SVG terminal.
double reckoned(Format f) { return f == Format::svg ? 0.55 : 0.64; }

std::string style(const Legend &l)
{
    return fmt::format("Left reverse samplen 2 spacing 1 font ',{:.3g}'", l.font);
}

} // namespace

double Legend::width() const { return (characters + samplecharacters) * character * font; }

double Legend::height() const { return lines.size() * lineheight(font) + 0.5 * font; }

Legend legendof(const std::vector<Entry> &lines, double font)
{
    Legend l;
    l.font = font;
    for (const Entry &e : lines)
        if (std::none_of(l.lines.begin(), l.lines.end(),
                         [&e](const Entry &x) { return x.title == e.title; })) {
            l.lines.push_back(e);
            l.characters = std::max(l.characters, characters(e.title));
        }
    return l;
}

std::vector<Box> corners(const Room &room, const Legend &l)
{
    double w = room.wide(l.width()), h = room.high(l.height());
    double px = room.wide(0.4 * l.font), py = room.high(0.4 * l.font);
    std::vector<Box> out;
    for (double y0 : {1 - py - h, py, (1 - h) / 2})
        for (double x0 : {px, 1 - px - w})
            out.push_back({x0, y0, x0 + w, y0 + h});
    return out;
}

std::string insidekey(const Legend &l, const Box &at)
{
    return fmt::format("set key at graph {:.4f}, graph {:.4f} left top {}\n", at.x0, at.y1,
                       style(l));
}

Strip strip(const Legend &l, double width, Format f)
{
    Strip s;
    // gnuplot's columns widened or narrowed to the text's own width.
    double needed = l.width() / l.font;
    s.widen = static_cast<int>(
        std::ceil(needed / reckoned(f) - static_cast<double>(l.characters) - samplecharacters));
    double column = (l.characters + samplecharacters + s.widen) * reckoned(f) * l.font;
    // gnuplot keeps a margin about its legend.
    s.columns = std::max<std::size_t>(1, static_cast<std::size_t>(0.9 * width / column));
    s.columns = std::min(s.columns, std::max<std::size_t>(1, l.lines.size()));
    s.rows = (l.lines.size() + s.columns - 1) / s.columns;
    s.height = s.rows * lineheight(l.font) + 1.2 * l.font;
    return s;
}

std::string legendpanel(const Legend &l, const Strip &s, double top, double height)
{
    std::string out = fmt::format(
        "set lmargin at screen 0.01\nset rmargin at screen 0.99\n"
        "set bmargin at screen {:.4f}\nset tmargin at screen {:.4f}\n"
        "unset border\nunset tics\nunset xlabel\nunset ylabel\nunset grid\nunset object\n"
        "unset label\nunset arrow\nunset logscale\nset xrange [0:1]\nset yrange [0:1]\n"
        "set key inside center top horizontal maxcols {} {} width {}\n",
        (top - s.height) / height, top / height, s.columns, style(l), s.widen);
    std::string clauses;
    for (const Entry &e : l.lines)
        clauses += (clauses.empty() ? "plot " : ", \\\n     ") +
                   fmt::format("NaN with {} title {}", e.style, quoted(e.title));
    return out + clauses + "\n";
}

std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char ch : text)
        out += ch == '\''                                     ? std::string("''")
               : std::iscntrl(static_cast<unsigned char>(ch)) ? std::string("?")
                                                              : std::string(1, ch);
    return out + "'";
}

} // namespace sweep
