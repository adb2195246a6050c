#include "columns.h"

#include <pybind11/numpy.h>

#include <cmath>

namespace py = pybind11;

namespace tolveripy {

namespace {

enum class Kind { number, flag, text };

struct Column {
    const char *name;
    Kind kind;
    bool tovonly; // only for stars built by TOV
    bool always;  // has its value without a surface too
    double (*value)(const Star &);
    const char *about; // for the docstrings
};

const char *ending(const Star &s) { return s.result.surface ? "surface" : s.result.failure; }

// The sweep's converged columns, as its CSV file has them; the stability
// of a star along a curve is the curve's, not the star's, and is not here.
const Column columns[] = {
    {"density_g_cm3", Kind::number, false, true, [](const Star &s) { return s.density; },
     "central rest-mass density, g/cm^3"},
    {"converged_mass_msun", Kind::number, false, false, [](const Star &s) { return s.result.mass; },
     "mass, solar masses (gravitational under TOV)"},
    {"converged_radius_km", Kind::number, false, false,
     [](const Star &s) { return s.result.radius; }, "radius where the pressure reaches 0, km"},
    {"converged_baryon_mass_msun", Kind::number, true, false,
     [](const Star &s) { return s.result.baryonmass; }, "rest mass, solar masses (TOV)"},
    {"converged_redshift", Kind::number, true, false,
     [](const Star &s) { return s.result.redshift; }, "surface gravitational redshift (TOV)"},
    {"converged_binding_energy_erg", Kind::number, true, false,
     [](const Star &s) { return s.result.bindingenergy; },
     "(baryon - gravitational mass) c^2, erg (TOV)"},
    {"converged_k2", Kind::number, false, false, [](const Star &s) { return s.result.k2; },
     "quadrupolar tidal Love number"},
    {"converged_lambda", Kind::number, false, false, [](const Star &s) { return s.result.lambda; },
     "tidal deformability (2/3) k2 (R c^2 / G M)^5"},
    {"converged_moment_g_cm2", Kind::number, false, false,
     [](const Star &s) { return s.result.moment; }, "moment of inertia of slow rotation, g cm^2"},
    {"converged_compactness", Kind::number, false, false,
     [](const Star &s) { return s.result.compactness; }, "G M / (R c^2)"},
    {"converged_central_pressure_dyn_cm2", Kind::number, false, false,
     [](const Star &s) { return s.result.centralpressure; }, "central pressure, dyn/cm^2"},
    {"converged_central_energy_density_erg_cm3", Kind::number, false, false,
     [](const Star &s) { return s.result.centralenergydensity; },
     "central energy density, erg/cm^3"},
    {"converged_central_sound_speed", Kind::number, false, false,
     [](const Star &s) { return s.result.centralsoundspeed; }, "central sound speed, units of c"},
    {"converged_causal", Kind::flag, false, false,
     [](const Star &s) { return s.result.causal ? 1.0 : 0.0; },
     "the sound speed is at most c everywhere inside"},
    {"converged_ending", Kind::text, false, true, nullptr,
     "'surface', or why the integration found none"},
};

struct ProfileColumn {
    const char *name;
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

bool shown(const Column &c, bool relativistic) { return relativistic || !c.tovonly; }

double number(const Column &c, const Star &s)
{
    return c.always || s.result.surface ? c.value(s) : NAN;
}

} // namespace

py::dict stardict(const Star &s, bool relativistic)
{
    py::dict d;
    for (const Column &c : columns) {
        if (!shown(c, relativistic))
            continue;
        if (c.kind == Kind::text)
            d[c.name] = py::str(ending(s));
        else if (c.kind == Kind::flag)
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
    for (const Column &c : columns) {
        if (!shown(c, relativistic))
            continue;
        if (c.kind == Kind::text) {
            py::list endings;
            for (const Star &s : stars)
                endings.append(py::str(ending(s)));
            d[c.name] = py::module_::import("numpy").attr("array")(endings, py::arg("dtype") = "str");
        } else if (c.kind == Kind::flag) {
            py::array_t<bool> a(n);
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
    for (const Column &c : columns)
        list += std::string("    ") + c.name + ": " + c.about + "\n";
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
