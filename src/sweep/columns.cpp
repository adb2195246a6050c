#include "sweep/columns.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "run/run.h"
#include "sequence/columns.h"
#include "sweep/extrapolation.h"
#include "sweep/marks.h"

namespace sweep {

namespace {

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

const char *noconverged(const Row &r) { return r.converged.surface ? nullptr : "no surface"; }

// The solver leaves the observables at 0 where it is not asked for them
// (--no-observables); the moment of inertia of a star is never 0.
const char *noobservables(const Row &r)
{
    if (!r.converged.surface)
        return "no surface";
    return r.converged.moment == 0 ? "" : nullptr;
}

// An estimate of the table's error needs the star on both halves of it.
const char *notableerror(const Row &r)
{
    return r.converged.surface && r.tableerror.surface ? nullptr : "no surface";
}

// A mode the search did not find, or a frequency whose omega^2 is not
// positive, has no value: its field is left empty.
const char *nomode(const Row &r) { return std::isnan(r.modes.omega2) ? "" : nullptr; }

const char *nof0(const Row &r) { return std::isnan(r.modes.f0) ? "" : nullptr; }

const char *nof1(const Row &r) { return std::isnan(r.modes.f1) ? "" : nullptr; }

// A sweep of one model, or a share of one, cannot tell a star's stability.
const char *nostability(const Row &r)
{
    return r.stability == Stability::unknown ? "unknown" : nullptr;
}

// The eccentricity of the meridian ellipse, as the model block shows it;
// none when the equator lies inside the pole.
double eccentricity(const Row &r)
{
    double e = 0;
    ::ellipticity(r.result.radiusratio, r.result.majorratio, e);
    return e;
}

const char *noellipse(const Row &r)
{
    double e;
    return ::ellipticity(r.result.radiusratio, r.result.majorratio, e) ? nullptr : "";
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
        mark += fmt::format("{}converged: {}", mark.empty() ? "" : "; ",
                           sequence::endingof(r.converged));
    else if (!prescribed(p))
        mark = "surface";
    return mark;
}

using F = Filled;
using C = Cell;
using P = const Plan &;
using R = const Row &;

// Where the sweep places a converged star's column: its central density,
// the one number a star has without a surface, is the row's own and
// second on the line; its ending goes with the runs' endings at the end;
// every other number between the prescribed integrators' and the star's
// stability.
enum class Place { centre, measured, ending };

Place placeof(const sequence::StarColumn &s)
{
    if (s.kind == sequence::StarColumn::text)
        return Place::ending;
    return s.always ? Place::centre : Place::measured;
}

// A converged star's column as the sweep shows it: the centre filled for
// every row, the rest by the converged solver (under TOV where only TOV
// gives it), in the table where the star's list heads it, and empty where
// the model reached no surface.
Column starcolumn(const sequence::StarColumn &s)
{
    const sequence::StarColumn *c = &s;
    bool shown = *s.title != '\0';
    Filled filled = placeof(s) == Place::centre ? F::always : s.tovonly ? F::tov : F::converged;
    auto value = [c](P, R r) -> Value {
        sequence::Star star{r.density, r.converged};
        if (c->kind == sequence::StarColumn::text)
            return std::string(c->words(star));
        if (c->kind == sequence::StarColumn::flag)
            return c->value(star) != 0.0;
        return c->value(star);
    };
    // The tidal and frame-dragging equations are left out by --no-observables.
    std::string name = s.name;
    bool observable =
        name == "converged_k2" || name == "converged_lambda" || name == "converged_moment_g_cm2";
    return {s.name, s.title, s.unit, filled, shown ? C::number : C::none, shown ? 13 : 0, true,
            value, s.always ? nullptr : observable ? noobservables : noconverged};
}

// The converged star's columns of one place, in the order of its list.
std::vector<Column> starcolumns(Place place)
{
    std::vector<Column> out;
    for (const sequence::StarColumn &s : sequence::starcolumns())
        if (placeof(s) == place)
            out.push_back(starcolumn(s));
    return out;
}

// The prescribed integrators' results, at the divisor and at two and four
// times it; the CSV file also takes the stored results the table leaves
// out.
std::vector<Column> prescribedcolumns()
{
    return {
        {"mass_upper_msun", "M upper", "Msun", F::prescribed, C::number, 13, true,
         [](P, R r) -> Value { return r.result.massratio; }, nosurface},
        {"mass_lower_msun", "M lower", "Msun", F::prescribed, C::number, 13, true,
         [](P, R r) -> Value { return r.result.massinner; }, nosurface},
        {"polar_radius_km", "R polar", "km", F::prescribed, C::number, 13, true,
         [](P, R r) -> Value { return kilometres(r.result.radiusratio); }, nosurface},
        {"equatorial_radius_km", "R equator", "km", F::prescribed, C::number, 13, true,
         [](P, R r) -> Value { return kilometres(r.result.majorratio); }, nosurface},
        {"moment_g_cm2", "moment", "g cm^2", F::prescribed, C::number, 13, true,
         [](P, R r) -> Value { return r.result.moment; }, nosurface},
        {"redshift", "redshift", "", F::prescribed, C::number, 13, true,
         [](P, R r) -> Value { return r.result.redshift; }, nosurface},
        {"binding_energy_erg", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return r.result.binding_energy; }, nosurface},
        {"thermal_energy_erg", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return r.result.thermal_energy; }, nosurface},
        {"tc_bound_k", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return r.result.tc; }, nullptr},
        {"step_width_cm", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return r.result.drx; }, nullptr},
        {"polar_radius_rsun", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return r.result.radiusratio; }, nosurface},
        {"equatorial_radius_rsun", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return r.result.majorratio; }, nosurface},

        {"mass_upper_2d_msun", "M upper 2d", "Msun", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return r.doubled.massratio; }, nosurfaceat2d},
        {"polar_radius_2d_km", "R polar 2d", "km", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return kilometres(r.doubled.radiusratio); }, nosurfaceat2d},
        {"mass_upper_4d_msun", "M upper 4d", "Msun", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return r.quadrupled.massratio; }, nosurfaceat4d},
        {"polar_radius_4d_km", "R polar 4d", "km", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return kilometres(r.quadrupled.radiusratio); }, nosurfaceat4d},
        {"convergence_ratio", "ratio", "", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return extrapolation(r).ratio; }, noratio},
        {"mass_extrapolated_msun", "M extrap", "Msun", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return extrapolation(r).mass; }, noextrapolation},
        {"mass_error_estimate_msun", "M error", "Msun", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return extrapolation(r).masserror; }, noextrapolation},
        {"polar_radius_extrapolated_km", "R extrap", "km", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return extrapolation(r).radius; }, noextrapolation},
        {"radius_error_estimate_km", "R error", "km", F::extrapolate, C::number, 13, true,
         [](P, R r) -> Value { return extrapolation(r).radiuserror; }, noextrapolation},
    };
}

// The steps and the endings of the prescribed runs.
std::vector<Column> runendings()
{
    return {
        {"ellipticity", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return eccentricity(r); }, noellipse},
        {"steps", "steps", "", F::prescribed, C::count, 6, true,
         [](P, R r) -> Value { return long(r.result.steps); }, nullptr},
        {"ending", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return std::string(endingname(r.ending)); }, nullptr},
        {"flyapart", "", "", F::prescribed, C::none, 0, true,
         [](P, R r) -> Value { return long(r.result.flyapart); }, nullptr},
        {"coarse", "", "", F::prescribed, C::none, 0, true,
         [](P p, R r) -> Value { return coarse(p, r); }, nullptr},
        {"beyond_buchdahl", "", "", F::prescribed, C::none, 0, true,
         [](P p, R r) -> Value { return beyondbuchdahl(p, r); }, nullptr},
        {"steps_2d", "steps 2d", "", F::extrapolate, C::count, 8, true,
         [](P, R r) -> Value { return long(r.doubled.steps); }, nullptr},
        {"ending_2d", "", "", F::extrapolate, C::none, 0, true,
         [](P, R r) -> Value { return std::string(endingname(r.doubledending)); }, nullptr},
        {"steps_4d", "steps 4d", "", F::extrapolate, C::count, 8, true,
         [](P, R r) -> Value { return long(r.quadrupled.steps); }, nullptr},
        {"ending_4d", "", "", F::extrapolate, C::none, 0, true,
         [](P, R r) -> Value { return std::string(endingname(r.quadrupledending)); }, nullptr},
        {"asymptotic", "", "", F::extrapolate, C::none, 0, true,
         [](P, R r) -> Value { return extrapolation(r).asymptotic; }, nullptr},
    };
}

// Every column in the order of the table and the CSV file: the model's
// number and central density, the prescribed integrators' results, the
// converged star's with its stability, the runs' steps and endings, and
// the table's mark of how they ended. Today's measurements test the
// converged star's tidal Love number and deformability and its moment of
// inertia of slow rotation, integrated beside the structure; its centre,
// causality and stability are in the CSV file only, the flags 1 for yes
// and 0 for no.
std::vector<Column> listed()
{
    std::vector<Column> out = {
        {"law", "", "", F::several, C::none, 0, true, [](P p, R) -> Value { return p.label; },
         nullptr},
        {"model", "model", "", F::always, C::key, 6, true,
         [](P, R r) -> Value { return long(r.model); }, nullptr}};
    auto append = [&out](const std::vector<Column> &more) {
        out.insert(out.end(), more.begin(), more.end());
    };
    append(starcolumns(Place::centre));
    append(prescribedcolumns());
    append(starcolumns(Place::measured));
    // The radial modes: omega0^2 signed, the frequencies where omega^2 > 0.
    append({{"converged_radial_omega2_s2", "", "", F::modes, C::none, 0, true,
             [](P, R r) -> Value { return r.modes.omega2; }, nomode},
            {"converged_radial_f0_khz", "", "", F::modes, C::none, 0, true,
             [](P, R r) -> Value { return r.modes.f0; }, nof0},
            {"converged_radial_f1_khz", "", "", F::modes, C::none, 0, true,
             [](P, R r) -> Value { return r.modes.f1; }, nof1}});
    out.push_back({"converged_stable", "", "", F::converged, C::none, 0, true,
                   [](P, R r) -> Value { return r.stability == Stability::stable; }, nostability});
    out.push_back({"in_transition_gap", "", "", F::converged, C::none, 0, true,
                   [](P, R r) -> Value { return r.ingap; }, nullptr});
    // The estimate of a table's interpolation error (--table-error).
    append({{"table_error_mass", "dM table", "", F::tableerror, C::number, 13, true,
             [](P, R r) -> Value { return r.tableerror.mass; }, notableerror},
            {"table_error_radius", "dR table", "", F::tableerror, C::number, 13, true,
             [](P, R r) -> Value { return r.tableerror.radius; }, notableerror},
            {"table_error_lambda", "dLambda table", "", F::tableerror, C::number, 13, true,
             [](P, R r) -> Value { return r.tableerror.lambda; }, notableerror}});
    append(runendings());
    append(starcolumns(Place::ending));
    out.push_back({"end", "end", "", F::always, C::mark, 0, false,
                   [](P p, R r) -> Value { return endingmark(p, r); }, nullptr});
    return out;
}

const std::vector<Column> &all()
{
    static const std::vector<Column> columns = listed();
    return columns;
}

bool fills(const Plan &p, Filled f)
{
    switch (f) {
    case Filled::always:
        return true;
    case Filled::prescribed:
        return prescribed(p);
    case Filled::extrapolate:
        return p.settings.extrapolate;
    case Filled::converged:
        return converged(p);
    case Filled::tov:
        return converged(p) && tov(p);
    case Filled::several:
        return !p.label.empty();
    case Filled::tableerror:
        return p.settings.tableerror;
    case Filled::modes:
        return converged(p) && p.settings.modes;
    }
    return false;
}

} // namespace

const std::vector<Column> &columns() { return all(); }

std::vector<const Column *> columnsof(const Plan &p)
{
    std::vector<const Column *> out;
    for (const Column &c : all())
        if (fills(p, c.filled))
            out.push_back(&c);
    return out;
}

const Column &column(const std::string &name)
{
    for (const Column &c : all())
        if (name == c.name)
            return c;
    throw std::logic_error("no column " + name);
}

const char *gapof(const Column &c, const Row &r) { return c.gap ? c.gap(r) : nullptr; }

bool alongthecurve(const Column &c) { return std::string(c.name) == "converged_stable"; }

std::string plain(const Value &v)
{
    if (const double *x = std::get_if<double>(&v))
        return fmt::format("{}", *x);
    if (const long *n = std::get_if<long>(&v))
        return fmt::format("{}", *n);
    if (const bool *b = std::get_if<bool>(&v))
        return *b ? "1" : "0";
    return std::get<std::string>(v);
}

} // namespace sweep
