#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "run/run.h"
#include "sweep/extrapolation.h"
#include "sweep/marks.h"
#include "sweep/outputs.h"
#include "sweep/table.h"

namespace sweep {

namespace {

// A numeric column of the table and the CSV file: its names there, the
// value of a row, and the text that stands in for it where a row has none
// (nullptr: the row has the number).
struct Column {
    const char *title; // table header
    const char *unit;  // table units line
    const char *csv;   // CSV header
    double (*value)(const Row &);
    const char *(*gap)(const Row &);
};

// The program's own relativistic equations end without a surface where the
// metric factor reaches 0, and a model whose central pressure is already at
// the cut-off takes no shell: such a run has no mass or radius to show.
const char *notastar(Ending e)
{
    if (e == Ending::relativisticlimit)
        return "no surface";
    return e == Ending::noshell ? "no shell" : nullptr;
}

const char *nosurface(const Row &r) { return notastar(r.ending); }

const char *nosurfaceat2d(const Row &r) { return notastar(r.doubledending); }

const char *nosurfaceat4d(const Row &r) { return notastar(r.quadrupledending); }

// An extrapolation needs the three runs at their surface. They start from
// the same central pressure, so all take a shell or none does.
const char *noextrapolation(const Row &r)
{
    if (extrapolation(r).valid)
        return nullptr;
    const Ending ends[] = {r.ending, r.doubledending, r.quadrupledending};
    auto any = [&ends](Ending e) {
        return std::find(std::begin(ends), std::end(ends), e) != std::end(ends);
    };
    if (r.ending == Ending::noshell)
        return "no shell";
    if (any(Ending::relativisticlimit))
        return "no surface";
    if (any(Ending::steplimit))
        return "step limit";
    return "flew apart";
}

// Three equal masses have no convergence ratio.
const char *noratio(const Row &r)
{
    const char *none = noextrapolation(r);
    return none ? none : std::isfinite(extrapolation(r).ratio) ? nullptr : "none";
}

const char *noconverged(const Row &r)
{
    return r.converged.surface ? nullptr : "no surface";
}

const char *noneatall(const Row &) { return nullptr; }

const Column prescribedcolumns[] = {
    {"M upper", "Msun", "mass_upper_msun", [](const Row &r) { return r.result.massratio; },
     nosurface},
    {"M lower", "Msun", "mass_lower_msun", [](const Row &r) { return r.result.massinner; },
     nosurface},
    {"R polar", "km", "polar_radius_km",
     [](const Row &r) { return kilometres(r.result.radiusratio); }, nosurface},
    {"R equator", "km", "equatorial_radius_km",
     [](const Row &r) { return kilometres(r.result.majorratio); }, nosurface},
    {"moment", "g cm^2", "moment_g_cm2", [](const Row &r) { return r.result.moment; }, nosurface},
    {"redshift", "", "redshift", [](const Row &r) { return r.result.redshift; }, nosurface},
};

// The stored results the table leaves out, in the CSV file only.
const Column csvcolumns[] = {
    {"", "", "binding_energy_erg", [](const Row &r) { return r.result.binding_energy; }, nosurface},
    {"", "", "thermal_energy_erg", [](const Row &r) { return r.result.thermal_energy; }, nosurface},
    {"", "", "tc_bound_k", [](const Row &r) { return r.result.tc; }, noneatall},
    {"", "", "step_width_cm", [](const Row &r) { return r.result.drx; }, noneatall},
    {"", "", "polar_radius_rsun", [](const Row &r) { return r.result.radiusratio; }, nosurface},
    {"", "", "equatorial_radius_rsun", [](const Row &r) { return r.result.majorratio; },
     nosurface},
};

const Column extrapolatedcolumns[] = {
    {"M upper 2d", "Msun", "mass_upper_2d_msun", [](const Row &r) { return r.doubled.massratio; },
     nosurfaceat2d},
    {"R polar 2d", "km", "polar_radius_2d_km",
     [](const Row &r) { return kilometres(r.doubled.radiusratio); }, nosurfaceat2d},
    {"M upper 4d", "Msun", "mass_upper_4d_msun",
     [](const Row &r) { return r.quadrupled.massratio; }, nosurfaceat4d},
    {"R polar 4d", "km", "polar_radius_4d_km",
     [](const Row &r) { return kilometres(r.quadrupled.radiusratio); }, nosurfaceat4d},
    {"ratio", "", "convergence_ratio", [](const Row &r) { return extrapolation(r).ratio; },
     noratio},
    {"M extrap", "Msun", "mass_extrapolated_msun", [](const Row &r) { return extrapolation(r).mass; },
     noextrapolation},
    {"M error", "Msun", "mass_error_estimate_msun",
     [](const Row &r) { return extrapolation(r).masserror; }, noextrapolation},
    {"R extrap", "km", "polar_radius_extrapolated_km",
     [](const Row &r) { return extrapolation(r).radius; }, noextrapolation},
    {"R error", "km", "radius_error_estimate_km",
     [](const Row &r) { return extrapolation(r).radiuserror; }, noextrapolation},
};

// The converged solver's mass is the gravitational one under TOV, where the
// baryon mass and the redshift follow it.
const Column convergedcolumns[] = {
    {"M conv", "Msun", "converged_mass_msun", [](const Row &r) { return r.converged.mass; },
     noconverged},
    {"R conv", "km", "converged_radius_km", [](const Row &r) { return r.converged.radius; },
     noconverged},
};
const Column tovcolumns[] = {
    {"M baryon", "Msun", "converged_baryon_mass_msun",
     [](const Row &r) { return r.converged.baryonmass; }, noconverged},
    {"z conv", "", "converged_redshift", [](const Row &r) { return r.converged.redshift; },
     noconverged},
};

// Under TOV the baryon mass gives the binding energy; in the CSV file only.
const Column tovcsvcolumns[] = {
    {"", "", "converged_binding_energy_erg",
     [](const Row &r) { return r.converged.bindingenergy; }, noconverged},
};

// What today's measurements test, from the equations integrated beside the
// structure: the tidal Love number and deformability, and the moment of
// inertia of slow rotation.
const Column observablecolumns[] = {
    {"k2 conv", "", "converged_k2", [](const Row &r) { return r.converged.k2; }, noconverged},
    {"Lambda conv", "", "converged_lambda", [](const Row &r) { return r.converged.lambda; },
     noconverged},
    {"I conv", "g cm^2", "converged_moment_g_cm2", [](const Row &r) { return r.converged.moment; },
     noconverged},
};

// A sweep of one model, or a share of one, cannot tell a star's stability.
const char *nostability(const Row &r)
{
    return r.stability == Stability::unknown ? "unknown" : nullptr;
}

// The centre, causality and stability, in the CSV file only; the flags are
// 1 for yes and 0 for no.
const Column observablecsvcolumns[] = {
    {"", "", "converged_compactness", [](const Row &r) { return r.converged.compactness; },
     noconverged},
    {"", "", "converged_central_pressure_dyn_cm2",
     [](const Row &r) { return r.converged.centralpressure; }, noconverged},
    {"", "", "converged_central_energy_density_erg_cm3",
     [](const Row &r) { return r.converged.centralenergydensity; }, noconverged},
    {"", "", "converged_central_sound_speed",
     [](const Row &r) { return r.converged.centralsoundspeed; }, noconverged},
    {"", "", "converged_causal", [](const Row &r) { return r.converged.causal ? 1.0 : 0.0; },
     noconverged},
    {"", "", "converged_stable",
     [](const Row &r) { return r.stability == Stability::stable ? 1.0 : 0.0; }, nostability},
};

// The columns the options fill, in the order of the table; the CSV file
// also takes the prescribed results the table leaves out.
std::vector<Column> columns(const Plan &p, bool csv)
{
    std::vector<Column> out = {
        {"density", "g/cm^3", "density_g_cm3", [](const Row &r) { return r.density; }, noneatall}};
    auto add = [&out](const auto &list) { out.insert(out.end(), std::begin(list), std::end(list)); };
    if (prescribed(p)) {
        add(prescribedcolumns);
        if (csv)
            add(csvcolumns);
    }
    if (p.settings.extrapolate)
        add(extrapolatedcolumns);
    if (converged(p)) {
        add(convergedcolumns);
        if (tov(p)) {
            add(tovcolumns);
            if (csv)
                add(tovcsvcolumns);
        }
        add(observablecolumns);
        if (csv)
            add(observablecsvcolumns);
    }
    return out;
}

// The eccentricity of the meridian ellipse, as the model block shows it;
// none when the equator lies inside the pole.
std::string ellipticity(const Result &r)
{
    double e;
    return ::ellipticity(r.radiusratio, r.majorratio, e) ? fmt::format("{}", e) : "";
}

// How the row's runs ended, for the table's last column.
std::string endingmark(const Plan &p, const Row &r)
{
    std::string mark;
    if (prescribed(p))
        mark = std::string(endingname(r.ending)) + (r.result.flyapart == 1 ? ", flyapart" : "") +
               (coarse(p, r) ? ", coarse" : "") + (beyondbuchdahl(p, r) ? ", beyond Buchdahl" : "");
    if (p.settings.extrapolate && r.doubledending != r.ending)
        mark += fmt::format(", at 2d {}", endingname(r.doubledending));
    if (p.settings.extrapolate && r.quadrupledending != r.doubledending)
        mark += fmt::format(", at 4d {}", endingname(r.quadrupledending));
    if (p.settings.extrapolate && extrapolation(r).valid && !extrapolation(r).asymptotic)
        mark += ", not asymptotic";
    if (converged(p) && !r.converged.surface)
        mark += fmt::format("{}converged: {}", mark.empty() ? "" : "; ", r.converged.failure);
    else if (!prescribed(p))
        mark = "surface";
    return mark;
}

} // namespace

void printtable(const Plan &p, const std::vector<Row> &rows)
{
    std::vector<Column> cols = columns(p, false);
    std::string head = fmt::format("{:>6}", "model"), units = fmt::format("{:>6}", "");
    for (const Column &c : cols) {
        head += fmt::format(" {:>13}", c.title);
        units += fmt::format(" {:>13}", c.unit);
    }
    if (prescribed(p))
        head += fmt::format(" {:>6}", "steps");
    if (p.settings.extrapolate)
        head += fmt::format(" {:>8} {:>8}", "steps 2d", "steps 4d");
    std::fputs((head + "  end\n").c_str(), stdout);
    std::fputs((units + "\n").c_str(), stdout);
    for (const Row &r : rows) {
        std::string line = fmt::format("{:>6}", r.model);
        for (const Column &c : cols) {
            const char *gap = c.gap(r);
            line += gap ? fmt::format(" {:>13}", gap) : fmt::format(" {:>13.6e}", c.value(r));
        }
        if (prescribed(p))
            line += fmt::format(" {:>6}", r.result.steps);
        if (p.settings.extrapolate)
            line += fmt::format(" {:>8} {:>8}", r.doubled.steps, r.quadrupled.steps);
        line += fmt::format("  {}\n", endingmark(p, r));
        std::fputs(line.c_str(), stdout);
    }
}

bool writecsv(const std::string &path, const Plan &p, const std::vector<Row> &rows)
{
    std::vector<Column> cols = columns(p, true);
    std::string text = "model";
    for (const Column &c : cols)
        text += fmt::format(",{}", c.csv);
    if (prescribed(p))
        text += ",ellipticity,steps,ending,flyapart,coarse,beyond_buchdahl";
    if (p.settings.extrapolate)
        text += ",steps_2d,ending_2d,steps_4d,ending_4d,asymptotic";
    if (converged(p))
        text += ",converged_ending";
    text += "\n";
    for (const Row &r : rows) {
        text += fmt::format("{}", r.model);
        // A field without a number is left empty.
        for (const Column &c : cols)
            text += c.gap(r) ? std::string(",") : fmt::format(",{}", c.value(r));
        if (prescribed(p))
            text += fmt::format(",{},{},{},{},{:d},{:d}", ellipticity(r.result), r.result.steps,
                                endingname(r.ending), r.result.flyapart, coarse(p, r),
                                beyondbuchdahl(p, r));
        if (p.settings.extrapolate)
            text += fmt::format(",{},{},{},{},{:d}", r.doubled.steps, endingname(r.doubledending),
                                r.quadrupled.steps, endingname(r.quadrupledending),
                                extrapolation(r).asymptotic);
        if (converged(p))
            text += fmt::format(",{}", r.converged.surface ? "surface" : r.converged.failure);
        text += "\n";
    }
    return writewhole(path, text);
}

} // namespace sweep
