#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "state/tally.h"
#include "sweep/sweep.h"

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

std::string dataline(const Row &r)
{
    return fmt::format("{} {} {} {}\n", r.model, r.density, r.result.massratio,
                       kilometres(r.result.radiusratio));
}

// The legend of the models off the curve names them.
std::string legend(const Kind &kind, const std::vector<Row> &rows, bool named)
{
    std::string text = kind.legend;
    if (!named)
        return text;
    int shown = 0, more = 0;
    for (const Row &r : rows) {
        if (!kind.holds(r))
            continue;
        if (shown < 6)
            text += fmt::format("{}{}", shown++ == 0 ? ": models " : ", ", r.model);
        else
            ++more;
    }
    return more > 0 ? text + fmt::format(" and {} more", more) : text;
}

std::string basename(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directory(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Runs gnuplot on the script in the picture's directory, the picture going
// to `output`; its exit status, 127 when gnuplot could not be started.
int gnuplot(const std::string &dir, const std::string &script, const std::string &output)
{
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0)
        return 127;
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0)
            dup2(devnull, STDOUT_FILENO);
        if (chdir(dir.c_str()) == 0) {
            std::string set = "outfile='" + output + "'";
            execlp("gnuplot", "gnuplot", "-e", set.c_str(), script.c_str(), (char *)nullptr);
        }
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

// The data file and what the script draws from it on each side: mass
// against density (0) and against polar radius (1).
struct Drawing {
    std::string data;
    std::string plots[2];
    std::string ranges[2];
};

std::string convergedline(const Row &r)
{
    return fmt::format("{} {} {} {}\n", r.model, r.density, r.converged.mass, r.converged.radius);
}

Drawing drawing(const Options &o, const std::vector<Row> &rows, const Maximum &max,
                const Maximum &convergedmax, const std::string &dataname)
{
    Drawing d;
    d.data = "# model, central density g/cm^3, upper-bound mass Msun, polar radius km\n";
    const char *const columns[2] = {"2:3", "4:3"};
    auto draw = [&](int block, const std::string &style, const std::string &legend_) {
        for (int side = 0; side < 2; ++side)
            d.plots[side] += fmt::format("{}'{}' index {} using {} with {} title \"{}\"",
                                         d.plots[side].empty() ? "plot " : ", \\\n     ",
                                         dataname, block, columns[side], style, legend_);
    };
    int block = 0;
    double topmass = 0, topradius = 0;
    if (prescribed(o))
        for (const Kind &kind : kinds) {
            bool curve = &kind == &kinds[0];
            std::string lines;
            for (const Row &r : rows)
                if (kind.holds(r)) {
                    lines += dataline(r);
                    if (curve) {
                        topmass = std::max(topmass, r.result.massratio);
                        topradius = std::max(topradius, kilometres(r.result.radiusratio));
                    }
                }
            if (lines.empty())
                continue;
            d.data += fmt::format("# {}\n{}\n\n", kind.legend, lines);
            // Beside the converged line the prescribed models are points.
            std::string style = kind.style;
            if (curve && converged(o))
                style = "points pt 7 ps 0.6 lc rgb '#1f5fa8'";
            draw(block++, style, legend(kind, rows, !curve));
        }
    if (converged(o)) {
        std::string lines;
        for (const Row &r : rows)
            if (r.converged.surface) {
                lines += convergedline(r);
                topmass = std::max(topmass, r.converged.mass);
                topradius = std::max(topradius, r.converged.radius);
            }
        if (!lines.empty()) {
            const char *legend_ = tov(o) ? "converged, TOV (gravitational mass)"
                                                           : "converged, Newtonian";
            d.data += fmt::format("# {}\n{}\n\n", legend_, lines);
            draw(block++, "lines lw 2 lc rgb '#202020'", legend_);
        }
    }
    if (max.found && max.interior) {
        d.data += fmt::format("# heaviest model\n{}\n\n", dataline(max.best));
        draw(block++, "points pt 3 ps 2.5 lw 2 lc rgb 'black'",
             fmt::format("maximum {:.4f} Msun at {:.4e} g/cm^3", max.best.result.massratio,
                         max.best.density));
    }
    if (convergedmax.found && convergedmax.interior) {
        d.data += fmt::format("# heaviest converged model\n{}\n\n", convergedline(convergedmax.best));
        draw(block, "points pt 2 ps 2.5 lw 2 lc rgb 'black'",
             fmt::format("converged maximum {:.4f} Msun at {:.4e} g/cm^3",
                         convergedmax.best.converged.mass, convergedmax.best.density));
    }

    // The axes fit the curve: a model cut short may carry any mass and
    // radius, and is named in the legend even when it lies outside.
    if (topmass > 0) {
        d.ranges[0] = fmt::format("set yrange [0:{:.4g}]\n", 1.25 * topmass);
        d.ranges[1] = fmt::format("set xrange [0:{:.4g}]\n", 1.1 * topradius);
    }
    return d;
}

std::string gnuplotscript(const Drawing &d, const std::string &title, const std::string &dataname,
                          const std::string &scriptname, const std::string &picture, bool png,
                          const std::string &ylabel)
{
    return fmt::format(
        "# Mass against central density and against polar radius, from {0}.\n"
        "# Run in this directory: gnuplot {1}\n"
        "if (!exists(\"outfile\")) outfile = '{2}'\n"
        "set terminal {3} size 1280,560 font 'sans,12'\n"
        "set output outfile\n"
        "set multiplot layout 1,2 title \"{4}\"\n"
        "set grid\n"
        "set key top left Left reverse\n"
        "set ylabel '{9}'\n"
        "{7}"
        "set logscale x\n"
        "set format x '10^{{%L}}'\n"
        "set xlabel 'central density (g/cm^3)'\n"
        "{5}\n"
        "unset logscale x\n"
        "set format x '%g'\n"
        "set xlabel 'polar radius (km)'\n"
        "{8}"
        "set key top right Right noreverse\n"
        "{6}\n"
        "unset multiplot\n",
        dataname, scriptname, picture, png ? "pngcairo" : "svg enhanced", title, d.plots[0],
        d.plots[1], d.ranges[0], d.ranges[1], ylabel);
}

} // namespace

int drawplot(const std::string &path, const std::string &title, const Options &o,
             const std::vector<Row> &rows, const Maximum &max, const Maximum &convergedmax)
{
    std::string stem = path.substr(0, path.size() - 4);
    std::string data = stem + ".dat", script = stem + ".gp";
    bool png = path.compare(path.size() - 4, 4, ".png") == 0;
    Drawing d = drawing(o, rows, max, convergedmax, basename(data));
    if (!writewhole(data, d.data) ||
        !writewhole(script, gnuplotscript(d, title, basename(data), basename(script),
                                          basename(path), png,
                                          converged(o) ? "mass (solar masses)"
                                                       : "mass, upper bound (solar masses)")))
        return 1;

    // gnuplot draws into a temporary of a name no other run can take, which
    // replaces the picture only once it is complete.
    std::string dir = directory(path), tempath = dir + "/.tolveri-picture.XXXXXX";
    int fd = mkstemp(tempath.data());
    if (fd < 0) {
        writefailed(path.c_str());
        return 1;
    }
    // The picture gets the bits a file the user creates gets, not mkstemp's.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    int status = gnuplot(dir, basename(script), basename(tempath));
    if (status == 127) {
        std::remove(tempath.c_str());
        std::fprintf(stderr,
                     "tolveri sweep: gnuplot is not installed (Debian package gnuplot-nox); "
                     "%s and %s are written, no %s\n",
                     script.c_str(), data.c_str(), path.c_str());
        return 1;
    }
    if (status != 0 || std::rename(tempath.c_str(), path.c_str()) != 0) {
        std::remove(tempath.c_str());
        std::fprintf(stderr, "tolveri sweep: gnuplot could not draw %s from %s\n", path.c_str(),
                     script.c_str());
        return 1;
    }
    return 0;
}

} // namespace sweep
