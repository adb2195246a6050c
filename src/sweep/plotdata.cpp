#include "sweep/plotdata.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <set>

#include "sweep/columns.h"
#include "sweep/marks.h"

namespace sweep {

namespace {

// The ways a model can end, each a block of the data file drawn in its own
// marker: the curve itself, and the models that did not finish it. The
// data file names its block, the legend names the models in it.
struct Kind {
    const char *block, *legend;
    const char *marker;
    const char *colour; // of a single curve's
    bool (*holds)(const Row &);
};

const Kind kinds[] = {
    {"reached the surface", "reached the surface", "linespoints pt 7 ps 0.4 lw 1.5", "#1f5fa8",
     [](const Row &r) { return r.ending == Ending::surface && r.result.flyapart == 0; }},
    {"flew apart", "flew apart", "points pt 4 ps 1.2", "#8c4fb0",
     [](const Row &r) { return r.result.flyapart == 1; }},
    {"step limit, no surface", "step limit, no surface", "points pt 6 ps 1.2", "#d2452d",
     [](const Row &r) { return r.ending == Ending::steplimit && r.result.flyapart == 0; }},
    {"relativistic limit, no surface", "relativistic limit, no surface", "points pt 8 ps 1.2",
     "#e09a1a",
     [](const Row &r) { return r.ending == Ending::relativisticlimit && r.result.flyapart == 0; }},
    // Its numbers are those of the central sphere alone.
    {"no shell, central pressure at most 1 dyn/cm^2",
     "no shell, central pressure at most 1 dyn/cm²", "points pt 12 ps 1.2", "#5a8f29",
     [](const Row &r) { return r.ending == Ending::noshell; }},
};

// The palette of several curves: Okabe and Ito's, without the yellow that
// vanishes on white; past its seven colours the same again dashed.
const char *const palette[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                               "#e69f00", "#56b4e9", "#000000"};
constexpr std::size_t colours = sizeof palette / sizeof *palette;

const char *const grey = "#909090";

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
    return fields(p, r,
                  {"model", "density_g_cm3", "converged_mass_msun", "converged_radius_km",
                   "converged_lambda"});
}

Point prescribedpoint(const Row &r)
{
    return {r.density, r.result.massratio, kilometres(r.result.radiusratio), 0};
}

Point convergedpoint(const Row &r)
{
    return {r.density, r.converged.mass, r.converged.radius, r.converged.lambda};
}

// The legend of the models off the curve names them, runs of consecutive
// models as their first and last: "models 0–9, 12".
template <class Holds>
std::string named(std::string text, const std::vector<Row> &rows, const Holds &holds)
{
    std::vector<std::pair<int, int>> runs;
    std::size_t models = 0;
    for (const Row &r : rows) {
        if (!holds(r))
            continue;
        ++models;
        if (!runs.empty() && runs.back().second + 1 == r.model)
            runs.back().second = r.model;
        else
            runs.push_back({r.model, r.model});
    }
    std::size_t shown = 0, more = models;
    for (std::size_t k = 0; k < runs.size() && k < 3; ++k) {
        auto [first, last] = runs[k];
        text +=
            fmt::format("{}{}", k == 0 ? (models == 1 ? ": model " : ": models ") : ", ",
                        first == last ? std::to_string(first) : fmt::format("{}–{}", first, last));
        shown += static_cast<std::size_t>(last - first + 1);
    }
    more -= shown;
    return more > 0 ? text + fmt::format(" and {} more", more) : text;
}

// The models beyond Buchdahl's limit are drawn hollow off the curve and
// named in the legend: they reached a surface no static star has.
const char *const buchdahlblock = "beyond Buchdahl, 2GM/Rc^2 above 8/9";
const char *const buchdahllegend = "beyond Buchdahl, 2GM/Rc² above 8/9";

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

// The converged models by their stability against radial oscillation,
// unstable ones hollow; a sweep of one model cannot tell, and draws its
// star as a stable one.
struct Stable {
    const char *name; // of the data block
    const char *legend;
    const char *marker;
    Stability which;
};
const Stable stables[] = {
    {"stable", "", "points pt 7 ps 0.45", Stability::stable},
    {"stability unknown", "", "points pt 7 ps 0.45", Stability::unknown},
    {"unstable", "unstable", "points pt 6 ps 0.9 lw 1.2", Stability::unstable},
};

// What a maximum is, as its mark says it.
const char *breakname(Break at)
{
    return at == Break::band   ? "shell-width band change, not a maximum"
           : at == Break::step ? "the fixed step's, not a maximum"
                               : "joint of the law, not a maximum";
}

// The blocks of one curve, of `n`, appended to `out`. Its title comes in
// each legend line for several curves; a legend line several curves
// would repeat is given once, by the first.
class Builder {
public:
    Builder(Plotted &out, std::size_t n) : out_(out), n_(n) {}

    void curve(const Curve &c, std::size_t k)
    {
        colour_ = curvecolour(k, n_);
        dash_ = n_ > 1 && n_ <= manycurves && k >= colours ? " dashtype 2" : "";
        lead_ = n_ > 1 ? c.label + ": " : "";
        const Plan &p = c.plan;
        std::vector<Star> pstars, cstars;
        for (const Row &r : c.rows) {
            out_.extent.takedensity(r.density);
            if (prescribed(p) && kinds[0].holds(r) && !beyondbuchdahl(p, r)) {
                pstars.push_back({r.density, r.result.massratio, kilometres(r.result.radiusratio)});
                out_.extent.takestar(pstars.back().mass, pstars.back().radius);
            }
            if (converged(p) && r.converged.surface) {
                cstars.push_back({r.density, r.converged.mass, r.converged.radius});
                out_.extent.takestar(r.converged.mass, r.converged.radius);
                out_.extent.takelambda(r.converged.lambda);
            }
        }
        for (auto *stars : {&pstars, &cstars})
            if (!stars->empty())
                out_.stars.push_back(*stars);
        if (n_ > manycurves)
            return many(c);
        if (prescribed(p))
            prescribedblocks(c);
        if (converged(p))
            convergedblocks(c);
        for (bool conv : {false, true})
            for (const Maximum &m : (conv ? c.convergedmax : c.max).all)
                maximum(c, m, conv);
    }

private:
    void add(Block b)
    {
        if (!b.title.empty() && !titles_.insert(b.title).second)
            b.title.clear();
        out_.blocks.push_back(std::move(b));
    }

    // The curve of a law of many: its one line, thin and grey.
    void many(const Curve &c)
    {
        Block b;
        b.comment = c.label;
        b.many = b.joined = true;
        b.style = fmt::format("lines lw 0.6 lc rgb '{}'", grey);
        b.title = fmt::format("{} laws", n_);
        b.lambda = converged(c.plan);
        for (const Row &r : c.rows)
            if (converged(c.plan) ? r.converged.surface : kinds[0].holds(r)) {
                b.lines += converged(c.plan) ? convergedline(c.plan, r) : dataline(c.plan, r);
                b.points.push_back(converged(c.plan) ? convergedpoint(r) : prescribedpoint(r));
            }
        add(b);
    }

    void prescribedblocks(const Curve &c)
    {
        const Plan &p = c.plan;
        for (const Kind &kind : kinds) {
            bool curve = &kind == &kinds[0];
            Block b;
            for (const Row &r : c.rows)
                if (kind.holds(r) && !(curve && beyondbuchdahl(p, r))) {
                    b.lines += dataline(p, r);
                    b.points.push_back(prescribedpoint(r));
                }
            if (b.lines.empty())
                continue;
            b.comment = lead_ + kind.block;
            std::string colour = n_ == 1 ? kind.colour : colour_;
            // Beside the converged line the prescribed models are points.
            b.joined = curve && !converged(p);
            b.style = b.joined ? fmt::format("{} lc rgb '{}'{}", kind.marker, colour, dash_)
                      : curve  ? fmt::format("points pt 7 ps 0.6 lc rgb '{}'", colour)
                               : fmt::format("{} lc rgb '{}'", kind.marker, colour);
            b.marksize = curve ? 3 : 6;
            b.law = curve && n_ > 1 && !converged(p);
            if (!curve)
                b.title = named(lead_ + kind.legend, c.rows, kind.holds);
            else if (n_ > 1 && !converged(p))
                b.title = c.label;
            else if (n_ == 1)
                b.title = converged(p) ? "prescribed, reached the surface" : kind.legend;
            add(b);
        }
        Block compact;
        for (const Row &r : c.rows)
            if (beyondbuchdahl(p, r)) {
                compact.lines += dataline(p, r);
                compact.points.push_back(prescribedpoint(r));
            }
        if (compact.lines.empty())
            return;
        compact.comment = lead_ + buchdahlblock;
        compact.style = fmt::format("points pt 6 ps 1.4 lw 1.5 lc rgb '{}'",
                                    n_ == 1 ? kinds[0].colour : colour_);
        compact.title = named(lead_ + buchdahllegend, c.rows,
                              [&p](const Row &r) { return beyondbuchdahl(p, r); });
        compact.marksize = 7;
        add(compact);
    }

    void convergedblocks(const Curve &c)
    {
        const Plan &p = c.plan;
        Block line;
        for (const Row &r : c.rows)
            if (r.converged.surface) {
                line.lines += convergedline(p, r);
                line.points.push_back(convergedpoint(r));
                line.lambda = line.lambda || r.converged.lambda > 0;
            }
        if (line.lines.empty())
            return;
        const char *legend = tov(p) ? "converged, TOV" : "converged, Newtonian";
        std::string colour = n_ == 1 ? "#202020" : colour_;
        line.comment = lead_ + legend + (tov(p) ? " (gravitational mass)" : "");
        line.title = n_ == 1 ? legend : c.label;
        line.law = n_ > 1;
        line.style = fmt::format("lines lw {} lc rgb '{}'{}", n_ == 1 ? 2 : 1.5, colour, dash_);
        line.joined = true;
        add(line);
        for (const Stable &st : stables) {
            // Several curves show their lines, and of the stars only the
            // unstable ones.
            if (n_ > 1 && st.which != Stability::unstable)
                continue;
            Block b;
            for (const Row &r : c.rows)
                if (r.converged.surface && r.stability == st.which) {
                    b.lines += convergedline(p, r);
                    b.points.push_back(convergedpoint(r));
                    b.lambda = b.lambda || r.converged.lambda > 0;
                }
            if (b.lines.empty())
                continue;
            b.comment = lead_ + "converged, " + st.name;
            b.style = fmt::format("{} lc rgb '{}'", st.marker, colour);
            b.title = st.legend;
            if (n_ > 1)
                b.sample = fmt::format("{} lc rgb 'black'", st.marker);
            b.marksize = 4;
            add(b);
        }
    }

    // Each maximum the --max lines report, a cross for the prescribed and a
    // plus for the converged solver; one at a break of the integration or
    // of the law grey and named for what it is, one of the envelope giants
    // a grey diamond, neither in the list of maxima.
    void maximum(const Curve &c, const Maximum &m, bool conv)
    {
        bool envelope = m.at == Break::none && envelopegiant(m);
        bool real = m.at == Break::none && !envelope;
        double mass = conv ? m.best.converged.mass : m.best.result.massratio;
        Block b;
        b.comment = lead_ + (conv ? "converged maximum" : "maximum");
        b.lines = conv ? convergedline(c.plan, m.best) : dataline(c.plan, m.best);
        b.points.push_back(conv ? convergedpoint(m.best) : prescribedpoint(m.best));
        b.lambda = conv && m.best.converged.lambda > 0;
        b.marksize = 14;
        std::string colour = !real ? grey : n_ == 1 ? "black" : colour_;
        b.style = envelope
                      ? fmt::format("points pt 12 ps 1.8 lw 1.5 lc rgb '{}'", colour)
                      : fmt::format("points pt {} ps 2.5 lw 2 lc rgb '{}'", conv ? 1 : 2, colour);
        // Both solvers' maxima are told apart; the --max lines give their
        // densities.
        std::string solver = conv && prescribed(c.plan) ? "converged " : "";
        if (envelope)
            b.title = "envelope giants' maximum";
        else if (!real)
            b.title = solver + breakname(m.at);
        else if (n_ == 1)
            b.title = fmt::format("{}maximum {:.4f} M☉", solver, mass);
        else
            b.title = solver + "maximum of each law";
        if (n_ > 1 && real)
            b.sample = fmt::format("points pt {} ps 2.5 lw 2 lc rgb 'black'", conv ? 1 : 2);
        add(b);
    }

    Plotted &out_;
    std::size_t n_;
    std::string colour_, dash_, lead_;
    std::set<std::string> titles_;
};

} // namespace

std::string curvecolour(std::size_t k, std::size_t n)
{
    if (n > manycurves)
        return grey;
    if (n == 1)
        return "#202020";
    return palette[k % colours];
}

Plotted plotted(const std::vector<Curve> &curves)
{
    Plotted out;
    out.header = dataheader(curves.front().plan);
    if (curves.size() > 1)
        out.header += fmt::format("# {} laws, each block named after its law\n", curves.size());
    Builder build(out, curves.size());
    for (std::size_t k = 0; k < curves.size(); ++k)
        build.curve(curves[k], k);
    // The laws' own lines first, in the data file and in the legend.
    std::stable_partition(out.blocks.begin(), out.blocks.end(),
                          [](const Block &b) { return b.law; });
    return out;
}

} // namespace sweep
