#include "sweep/plot.h"

#include <fmt/format.h>

#include <cstdio>

#include "conditioncodes.h"
#include "state/files.h"
#include "sweep/figure.h"
#include "sweep/gnuplot.h"
#include "sweep/outputs.h"
#include "sweep/plotdata.h"

namespace sweep {

namespace {

// The sources of the measurements drawn, for the script's reader.
std::string sources(const std::vector<Observation> &shown)
{
    std::string out;
    for (const Observation &m : shown)
        out += fmt::format("#   {}: {} ({})\n", m.name, m.source, levelname(m));
    return out.empty() ? "" : "# The measurements and their sources:\n" + out;
}

// The script kept beside the picture, for drawing it again by hand.
std::string scriptfile(const Figure &f, const std::string &commands, const std::string &dataname,
                       const std::string &scriptname, const std::string &picture)
{
    std::string panels;
    for (std::size_t k = 0; k < f.panels.size(); ++k)
        panels += (k == 0                     ? ""
                   : k + 1 == f.panels.size() ? " and "
                                              : ", ") +
                  std::string(panelname(f.panels[k]));
    return fmt::format("# {} from {}: {}.\n"
                       "{}"
                       "# Run in this directory: gnuplot {}\n"
                       "if (!exists(\"outfile\")) outfile = '{}'\n"
                       "datafile = '{}'\n"
                       "{}",
                       f.panels.size() == 1 ? "One panel"
                                            : fmt::format("{} panels", f.panels.size()),
                       dataname, panels, sources(f.shown), scriptname, picture, dataname, commands);
}

// The script gnuplot is given: the data inline as a datablock, the picture
// on its standard output. gnuplot never sees a name of the user's.
std::string scriptpiped(const std::string &commands, const std::string &data)
{
    return "$tolveri << EOD\n" + data + "EOD\ndatafile = '$tolveri'\n" + commands;
}

// The data file: its header, then its blocks, each after its comment and
// ended by two blank lines, as gnuplot's index counts them.
std::string datafile(const Plotted &d)
{
    std::string out = d.header;
    for (const Block &b : d.blocks)
        out += "# " + b.comment + "\n" + b.lines + "\n\n";
    return out;
}

// Why gnuplot gave no picture, or empty when it gave a finished one.
std::string failure(const Drawn &d, const Picture &pic)
{
    if (d.timedout)
        return fmt::format("gnuplot did not finish within {} s (--plot-timeout) and was ended",
                           pic.timeout);
    if (d.interrupted != 0)
        return "the sweep was interrupted while gnuplot drew";
    if (d.status != 0)
        return fmt::format("gnuplot ended with status {}", d.status);
    return unfinished(d.picture, pic.format);
}

} // namespace

std::string curvelabel(const Plan &p)
{
    if (p.law)
        return p.lawname + (tov(p) ? "" : ", Newtonian gravity");
    const laws::Condition &c = p.code;
    std::string chemistry = codes::screened(c.code) ? fmt::format(" Z {} A {}", c.z, c.a) : "";
    return fmt::format("condition code {}, {} set{}", c.code,
                       c.neutronset ? "neutron" : "white-dwarf", chemistry);
}

int drawplot(const Picture &pic, const std::vector<Curve> &curves)
{
    const std::string &path = pic.path;
    std::string data = picturedata(path), script = picturescript(path);
    Plotted d = plotted(curves);
    Figure f = figure(pic, curves, d);
    std::string text = datafile(d);
    if (!writewhole(data, text) ||
        !writewhole(script, scriptfile(f, f.terminal + "set output outfile\n" + f.body,
                                       pathbase(data), pathbase(script), pathbase(path))))
        return 1;

    Drawn drawn = rungnuplot(scriptpiped(f.terminal + f.body, text), pic.timeout);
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
    std::string why = failure(drawn, pic);
    if (!why.empty()) {
        std::fprintf(stderr, "tolveri sweep: %s; %s is not written\n", why.c_str(), path.c_str());
        return 1;
    }
    return writewhole(path, drawn.picture) ? 0 : 1;
}

} // namespace sweep
