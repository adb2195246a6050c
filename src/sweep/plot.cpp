#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "state/files.h"
#include "sweep/columns.h"
#include "sweep/gnuplot.h"
#include "sweep/marks.h"
#include "sweep/outputs.h"
#include "sweep/panels.h"
#include "sweep/plot.h"

namespace sweep {

namespace {

// The ways a model can end, each a block of the data file drawn in its own
// style: the curve itself, and the models that did not finish it.
struct Kind {
    const char *legend;
    const char *style;
    bool (*holds)(const Row &);
};

const Kind kinds[] = {
    {"reached the surface", "linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8'",
     [](const Row &r) { return r.ending == Ending::surface && r.result.flyapart == 0; }},
    {"flew apart", "points pt 4 ps 1.2 lc rgb '#8c4fb0'",
     [](const Row &r) { return r.result.flyapart == 1; }},
    {"step limit, no surface", "points pt 6 ps 1.2 lc rgb '#d2452d'",
     [](const Row &r) { return r.ending == Ending::steplimit && r.result.flyapart == 0; }},
    {"relativistic limit, no surface", "points pt 8 ps 1.2 lc rgb '#e09a1a'",
     [](const Row &r) { return r.ending == Ending::relativisticlimit && r.result.flyapart == 0; }},
    // Its numbers are those of the central sphere alone.
    {"no shell, central pressure at most 1 dyn/cm^2", "points pt 12 ps 1.2 lc rgb '#5a8f29'",
     [](const Row &r) { return r.ending == Ending::noshell; }},
};

// A line of the data file: the row's values in the columns `names`.
std::string fields(const Plan &p, const Row &r, std::initializer_list<const char *> names)
{
    std::string line;
    for (const char *name : names)
        line += (line.empty() ? "" : " ") + plain(column(name).value(p, r));
    return line + "\n";
}

// The prescribed and the converged blocks of the data file.
std::string dataline(const Plan &p, const Row &r)
{
    return fields(p, r, {"model", "density_g_cm3", "mass_upper_msun", "polar_radius_km"});
}

std::string convergedline(const Plan &p, const Row &r)
{
    return fields(p, r, {"model", "density_g_cm3", "converged_mass_msun", "converged_radius_km",
                         "converged_lambda"});
}

// The legend of the models off the curve names them.
template <class Holds>
std::string named(std::string text, const std::vector<Row> &rows, const Holds &holds)
{
    int shown = 0, more = 0;
    for (const Row &r : rows) {
        if (!holds(r))
            continue;
        if (shown < 6)
            text += fmt::format("{}{}", shown++ == 0 ? ": models " : ", ", r.model);
        else
            ++more;
    }
    return more > 0 ? text + fmt::format(" and {} more", more) : text;
}

std::string legend(const Kind &kind, const std::vector<Row> &rows, bool named_)
{
    return named_ ? named(kind.legend, rows, kind.holds) : kind.legend;
}

// The models beyond Buchdahl's limit are drawn hollow off the curve and
// named in the legend: they reached a surface no static star has.
const char *const buchdahllegend = "beyond Buchdahl, 2GM/Rc^2 above 8/9";

std::string buchdahllines(const Plan &p, const std::vector<Row> &rows)
{
    std::string lines;
    for (const Row &r : rows)
        if (beyondbuchdahl(p, r))
            lines += dataline(p, r);
    return lines;
}

std::string buchdahlnames(const Plan &p, const std::vector<Row> &rows)
{
    return named(buchdahllegend, rows, [&p](const Row &r) { return beyondbuchdahl(p, r); });
}

// The data file's columns, and what its blocks of each solver hold in them.
std::string dataheader(const Plan &p)
{
    std::string text = "# columns: model, central density g/cm^3, mass solar masses, radius km\n";
    for (bool conv : {false, true})
        if (conv ? converged(p) : prescribed(p))
            text += fmt::format("# {} blocks: {}, {}\n", conv ? "converged" : "prescribed",
                                massname(p, conv), radiusname(p, conv));
    if (converged(p))
        text += "# the converged blocks' fifth column: tidal deformability\n";
    return text;
}

// The data file and what the script draws from it in each panel: mass
// against density (0), against polar radius (1) and, for neutron stars by
// the converged solver, tidal deformability against mass (2); and what
// each panel sets up before it is drawn.
struct Drawing {
    std::string data;
    std::string plots[3];
    std::string setups[3];
    int panels = 2;
};

// The converged models by their stability against radial oscillation,
// unstable ones hollow; a sweep of one model cannot tell, and draws its
// star as a stable one.
struct Stable {
    const char *name; // of the data block
    const char *legend;
    const char *style;
    Stability which;
};
const Stable stables[] = {
    {"stable", "", "points pt 7 ps 0.45 lc rgb '#202020'", Stability::stable},
    {"stability unknown", "", "points pt 7 ps 0.45 lc rgb '#202020'", Stability::unknown},
    {"unstable", "unstable (turning points of the mass)",
     "points pt 6 ps 0.9 lw 1.2 lc rgb '#202020'", Stability::unstable},
};

// A marked model of the picture: its data block, style and legend.
struct Mark {
    std::string data, style, legend;
    bool lambda; // drawn in the deformability panel too
};

// Each maximum the --max lines report, a cross for the prescribed and a
// plus for the converged solver; one at a break of the integration or of
// the law is drawn grey and named for what it is.
std::vector<Mark> maximummarks(const Plan &p, const Maxima &max, const Maxima &convergedmax)
{
    std::vector<Mark> marks;
    for (bool conv : {false, true})
        for (const Maximum &m : (conv ? convergedmax : max).all) {
            bool real = m.at == Break::none;
            Mark mark;
            mark.data = fmt::format("# {}maximum\n{}\n\n", conv ? "converged " : "",
                                    conv ? convergedline(p, m.best) : dataline(p, m.best));
            mark.style = fmt::format("points pt {} ps 2.5 lw 2 lc rgb '{}'", conv ? 1 : 2,
                                     real ? "black" : "#909090");
            mark.legend = fmt::format(
                "{}{} {:.4f} Msun at {:.4e} g/cm^3", conv ? "converged " : "",
                real                    ? "maximum"
                : m.at == Break::band   ? "shell-width band change, not a maximum"
                : m.at == Break::step   ? "the fixed step's, not a maximum"
                                        : "joint of the law, not a maximum",
                conv ? m.best.converged.mass : m.best.result.massratio, m.best.density);
            mark.lambda = conv && m.best.converged.lambda > 0;
            marks.push_back(mark);
        }
    return marks;
}

Drawing drawing(const Options &o, const Plan &p, const std::vector<Row> &rows, const Maxima &max,
                const Maxima &convergedmax)
{
    Drawing d;
    d.panels = lambdapanel(p) ? 3 : 2;
    d.data = dataheader(p);
    const char *const columns[3] = {"2:3", "4:3", "3:5"};
    // `lambda`: the block has a deformability above 0 to draw in panel 2.
    auto draw = [&](int block, const std::string &style, const std::string &legend_,
                    bool lambda = false) {
        for (int side = 0; side < (lambda && d.panels == 3 ? 3 : 2); ++side)
            d.plots[side] += fmt::format("{}datafile index {} using {} with {} {}",
                                         d.plots[side].empty() ? "plot " : ", \\\n     ",
                                         block, columns[side], style,
                                         legend_.empty() ? std::string("notitle")
                                                         : "title \"" + legend_ + "\"");
    };
    int block = 0;
    Extent extent;
    if (prescribed(p))
        for (const Kind &kind : kinds) {
            bool curve = &kind == &kinds[0];
            std::string lines;
            for (const Row &r : rows)
                if (kind.holds(r) && !(curve && beyondbuchdahl(p, r))) {
                    lines += dataline(p, r);
                    if (curve)
                        extent.takestar(r.result.massratio, kilometres(r.result.radiusratio));
                }
            if (lines.empty())
                continue;
            d.data += fmt::format("# {}\n{}\n\n", kind.legend, lines);
            // Beside the converged line the prescribed models are points.
            std::string style = kind.style;
            if (curve && converged(p))
                style = "points pt 7 ps 0.6 lc rgb '#1f5fa8'";
            draw(block++, style, legend(kind, rows, !curve));
        }
    std::string compact = buchdahllines(p, rows);
    if (!compact.empty()) {
        d.data += fmt::format("# {}\n{}\n\n", buchdahllegend, compact);
        draw(block++, "points pt 6 ps 1.4 lw 1.5 lc rgb '#1f5fa8'", buchdahlnames(p, rows));
    }
    if (converged(p)) {
        std::string lines;
        bool lambda = false;
        for (const Row &r : rows)
            if (r.converged.surface) {
                lines += convergedline(p, r);
                extent.takestar(r.converged.mass, r.converged.radius);
                extent.takelambda(r.converged.lambda);
                lambda = lambda || r.converged.lambda > 0;
            }
        if (!lines.empty()) {
            const char *legend_ = tov(p) ? "converged, TOV (gravitational mass)"
                                         : "converged, Newtonian";
            d.data += fmt::format("# {}\n{}\n\n", legend_, lines);
            draw(block++, "lines lw 2 lc rgb '#202020'", legend_, lambda);
        }
        for (const Stable &st : stables) {
            std::string points;
            bool slambda = false;
            for (const Row &r : rows)
                if (r.converged.surface && r.stability == st.which) {
                    points += convergedline(p, r);
                    slambda = slambda || r.converged.lambda > 0;
                }
            if (points.empty())
                continue;
            d.data += fmt::format("# converged, {}\n{}\n\n", st.name, points);
            draw(block++, st.style, st.legend, slambda);
        }
    }
    for (const Mark &mark : maximummarks(p, max, convergedmax)) {
        d.data += mark.data;
        draw(block++, mark.style, mark.legend, mark.lambda);
    }
    // Without a deformability to draw the panel still shows its bound.
    if (d.panels == 3 && d.plots[2].empty())
        d.plots[2] = "plot NaN notitle";

    // The axes fit the curve: a model cut short may carry any mass and
    // radius, and is named in the legend even when it lies outside.
    d.setups[0] = densitypanel(o, p, extent);
    d.setups[1] = radiuspanel(o, p, extent);
    if (d.panels == 3)
        d.setups[2] = lambdapanelsetup(o, p, extent);
    return d;
}

// What both scripts draw once `datafile` names the data: the one beside
// the picture, which sets the output to its file, and the one gnuplot
// reads on its standard input, which leaves it on the standard output.
std::string drawingcommands(const Drawing &d, const std::string &title, bool png,
                            const std::string &ylabel, const std::string &output)
{
    std::string panels;
    for (int k = 0; k < d.panels; ++k)
        panels += d.setups[k] + d.plots[k] + "\n";
    return fmt::format("set terminal {0} size {1},560 font 'sans,12'\n"
                       "{2}"
                       "set multiplot layout 1,{3} title \"{4}\"\n"
                       "set grid\n"
                       "set key top left Left reverse\n"
                       "{5}"
                       "{6}"
                       "unset multiplot\n",
                       png ? "pngcairo" : "svg enhanced", 640 * d.panels, output, d.panels, title,
                       labelcommand("y", ylabel), panels);
}

// The script kept beside the picture, for drawing it again by hand.
std::string scriptfile(const Drawing &d, const std::string &commands, const std::string &dataname,
                       const std::string &scriptname, const std::string &picture)
{
    return fmt::format("# {4} panels from {0}: mass against central density, mass against "
                       "radius{5}.\n"
                       "# Run in this directory: gnuplot {1}\n"
                       "if (!exists(\"outfile\")) outfile = '{2}'\n"
                       "datafile = '{0}'\n"
                       "{3}",
                       dataname, scriptname, picture, commands, d.panels,
                       d.panels == 3 ? ", tidal deformability against mass" : "");
}

// The script gnuplot is given: the data inline as a datablock, the picture
// on its standard output. gnuplot never sees a name of the user's.
std::string scriptpiped(const std::string &commands, const std::string &data)
{
    return "$tolveri << EOD\n" + data + "EOD\ndatafile = '$tolveri'\n" + commands;
}

// What ends a picture that gnuplot finished: the closing tag of an SVG
// document, the IEND chunk of a PNG image; empty when it is there.
std::string unfinished(const std::string &picture, bool png)
{
    if (picture.empty())
        return "gnuplot wrote nothing";
    if (png) {
        static const std::string signature("\x89PNG\r\n\x1a\n", 8);
        static const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        if (picture.compare(0, signature.size(), signature) != 0)
            return "what gnuplot wrote is no PNG image";
        if (picture.size() < signature.size() + iend.size() ||
            picture.compare(picture.size() - iend.size(), iend.size(), iend) != 0)
            return "gnuplot's PNG image ends without its IEND chunk";
        return "";
    }
    std::size_t last = picture.find_last_not_of(" \t\r\n");
    if (picture.find("<svg") == std::string::npos || last == std::string::npos || last < 5 ||
        picture.compare(last - 5, 6, "</svg>") != 0)
        return "gnuplot's SVG document ends without its closing </svg> tag";
    return "";
}

// Why gnuplot gave no picture, or empty when it gave a finished one.
std::string failure(const Drawn &d, const Options &o, bool png)
{
    if (d.timedout)
        return fmt::format("gnuplot did not finish within {} s (--plot-timeout) and was ended",
                           o.plottimeout);
    if (d.interrupted != 0)
        return "the sweep was interrupted while gnuplot drew";
    if (d.status != 0)
        return fmt::format("gnuplot ended with status {}", d.status);
    return unfinished(d.picture, png);
}

} // namespace

int drawplot(const std::string &path, const std::string &title, const Options &o, const Plan &p,
             const std::vector<Row> &rows, const Maxima &max, const Maxima &convergedmax)
{
    std::string data = picturedata(path), script = picturescript(path);
    bool png = path.compare(path.size() - 4, 4, ".png") == 0;
    Drawing d = drawing(o, p, rows, max, convergedmax);
    std::string ylabel = massaxislabel(p);
    if (!writewhole(data, d.data) ||
        !writewhole(script, scriptfile(d, drawingcommands(d, title, png, ylabel,
                                                          "set output outfile\n"),
                                       pathbase(data), pathbase(script), pathbase(path))))
        return 1;

    Drawn drawn = rungnuplot(scriptpiped(drawingcommands(d, title, png, ylabel, ""), d.data),
                             o.plottimeout);
    if (!drawn.unstarted.empty()) {
        std::fprintf(stderr, "tolveri sweep: cannot start gnuplot: %s; %s and %s are written, no %s\n",
                     drawn.unstarted.c_str(), script.c_str(), data.c_str(), path.c_str());
        return 1;
    }
    if (!drawn.started) {
        std::fprintf(stderr,
                     "tolveri sweep: gnuplot is not installed (Debian package gnuplot-nox); "
                     "%s and %s are written, no %s\n",
                     script.c_str(), data.c_str(), path.c_str());
        return 1;
    }
    std::string why = failure(drawn, o, png);
    if (!why.empty()) {
        std::fprintf(stderr, "tolveri sweep: %s; %s is not written\n", why.c_str(), path.c_str());
        return 1;
    }
    return writewhole(path, drawn.picture) ? 0 : 1;
}

} // namespace sweep
