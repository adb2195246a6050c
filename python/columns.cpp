/*
 * Turns solved stars and profiles into Python dicts, and lists the dict keys for the docstrings.
 * Star columns come from starcolumns() and are joined by name to a local table of meanings, while
 * the profile columns are declared here in full. stardict and curvedict walk the same list with
 * the same filter and the same rules for text, flags and numbers, so entry k of a curve's arrays
 * holds what stardict gives for star k. The dict builders create Python objects, so their caller
 * must hold the interpreter lock; the key listings touch only C++ strings.
 */
#include "columns.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "sequence/columns.h"

namespace py = pybind11;

namespace tolveripy {

namespace {

using sequence::StarColumn;
using sequence::starcolumns;

// What the module says of each of a star's columns, beside its name: its
// meaning and unit for the docstrings, and whether it holds for a star
// without a surface too (the central density it was asked at, not the
// solver's). The columns themselves, their order and their values are
// the library's list, which the CSV file and the summary read too.
struct Meaning {
    const char *name;
    const char *about;
    bool given;
};

// Rows are found by name, so their order here does not affect the order of the keys, and a column
// renamed in the library must be renamed here too.
const Meaning meanings[] = {
    {"density_g_cm3", "central rest-mass density, g/cm^3", true},
    {"converged_mass_msun", "mass, solar masses (gravitational under TOV)", false},
    {"converged_radius_km", "radius where the pressure reaches 0, km", false},
    {"converged_baryon_mass_msun", "rest mass, solar masses (TOV)", false},
    {"converged_redshift", "surface gravitational redshift (TOV)", false},
    {"converged_binding_energy_erg", "(baryon - gravitational mass) c^2, erg (TOV)", false},
    {"converged_k2", "quadrupolar tidal Love number", false},
    {"converged_lambda", "tidal deformability (2/3) k2 (R c^2 / G M)^5", false},
    {"converged_moment_g_cm2", "moment of inertia of slow rotation, g cm^2", false},
    {"converged_compactness", "G M / (R c^2)", false},
    {"converged_central_pressure_dyn_cm2", "central pressure, dyn/cm^2", false},
    {"converged_central_energy_density_erg_cm3", "central energy density, erg/cm^3", false},
    {"converged_central_sound_speed", "central sound speed, units of c", false},
    {"converged_causal", "the sound speed is at most c everywhere inside", false},
    {"converged_ending", "'surface', or why the integration found none", true},
};

// A column the list gained without a meaning here fails the module's
// import, so that help() never leaves a key out.
const Meaning &meaning(const StarColumn &c)
{
    for (const Meaning &m : meanings)
        if (std::strcmp(m.name, c.name) == 0)
            return m;
    // starkeys() looks up every column while the module builds its docstrings, so this is thrown
    // inside the module's init function, where pybind11 turns it into an ImportError.
    throw std::logic_error(std::string("the star's column ") + c.name + " has no meaning in the module");
}

struct ProfileColumn {
    const char *name;
    // A pointer to member lets profiledict fill each column with one loop, so a new column of
    // doubles needs only a new row in the table.
    double ProfilePoint::*field;
    const char *about;
};

// The columns of a --profile file.
const ProfileColumn profilecolumns[] = {
    {"radius_km", &ProfilePoint::radius, "radius, km"},
    {"mass_msun", &ProfilePoint::mass, "enclosed gravitational mass, solar masses"},
    {"pressure_dyn_cm2", &ProfilePoint::pressure, "pressure, dyn/cm^2"},
    {"energy_density_erg_cm3", &ProfilePoint::energydensity, "energy density, erg/cm^3"},
    {"density_g_cm3", &ProfilePoint::density, "rest-mass density, g/cm^3"},
    {"nu", &ProfilePoint::nu, "metric potential, g_tt = -exp(nu), matched at the surface"},
    {"omegabar_over_omega", &ProfilePoint::omegabar,
     "frame dragging: omega-bar over the star's angular velocity"},
};

bool shown(const StarColumn &c, bool relativistic) { return relativistic || !c.tovonly; }

// The condition reads as (given or surface) ? value : NaN. A star without a surface thus keeps the
// density it was asked at, and for its other numbers c.value is not called at all.
double number(const StarColumn &c, const Star &s)
{
    return meaning(c).given || s.result.surface ? c.value(s) : NAN;
}

} // namespace

py::dict stardict(const Star &s, bool relativistic)
{
    py::dict d;
    for (const StarColumn &c : starcolumns()) {
        if (!shown(c, relativistic))
            continue;
        // A bool has no NaN, so a flag is false without a surface; the && also keeps c.value from
        // being read for such a star.
        if (c.kind == StarColumn::text)
            d[c.name] = py::str(c.words(s));
        else if (c.kind == StarColumn::flag)
            d[c.name] = py::bool_(s.result.surface && c.value(s) != 0.0);
        else
            d[c.name] = py::float_(number(c, s));
    }
    return d;
}

py::dict curvedict(const std::vector<Star> &stars, bool relativistic)
{
    py::dict d;
    py::ssize_t n = static_cast<py::ssize_t>(stars.size());
    for (const StarColumn &c : starcolumns()) {
        if (!shown(c, relativistic))
            continue;
        if (c.kind == StarColumn::text) {
            py::list endings;
            for (const Star &s : stars)
                endings.append(py::str(c.words(s)));
            // With dtype "str" numpy picks a text width that fits the longest ending, and an empty
            // list still gives a text array instead of numpy's default of floats.
            d[c.name] = py::module_::import("numpy").attr("array")(endings, py::arg("dtype") = "str");
        } else if (c.kind == StarColumn::flag) {
            py::array_t<bool> a(n);
            // Unchecked access skips bounds checks, which holds because the loop stops at the n
            // the array was made with. The new array starts uninitialised, so every entry has to
            // be written.
            auto at = a.mutable_unchecked<1>();
            for (py::ssize_t k = 0; k < n; ++k)
                at(k) = stars[k].result.surface && c.value(stars[k]) != 0.0;
            d[c.name] = a;
        } else {
            py::array_t<double> a(n);
            auto at = a.mutable_unchecked<1>();
            for (py::ssize_t k = 0; k < n; ++k)
                at(k) = number(c, stars[k]);
            d[c.name] = a;
        }
    }
    return d;
}

py::dict profiledict(const std::vector<ProfilePoint> &points)
{
    py::dict d;
    py::ssize_t n = static_cast<py::ssize_t>(points.size());
    // No column is filtered here, and the values are copied, so the arrays do not depend on the
    // vector of points afterwards.
    for (const ProfileColumn &c : profilecolumns) {
        py::array_t<double> a(n);
        auto at = a.mutable_unchecked<1>();
        for (py::ssize_t k = 0; k < n; ++k)
            at(k) = points[static_cast<std::size_t>(k)].*c.field;
        d[c.name] = a;
    }
    return d;
}

std::string starkeys()
{
    std::string list;
    for (const StarColumn &c : starcolumns())
        list += std::string("    ") + c.name + ": " + meaning(c).about + "\n";
    return list;
}

std::string profilekeys()
{
    std::string list;
    for (const ProfileColumn &c : profilecolumns)
        list += std::string("    ") + c.name + ": " + c.about + "\n";
    return list;
}

} // namespace tolveripy
