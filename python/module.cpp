// The Python module tolveri: the laws and the converged solver of the
// command, numpy arrays in and out. A thin layer: every number is the
// double the command computes for the same star, under the name its CSV
// file gives it.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <vector>

#include "columns.h"
#include "law.h"

namespace py = pybind11;
using namespace tolveripy;

namespace {

// Raw strings keep their line breaks and indentation, which is how help() shows them, so the
// layout of these texts is part of what the user sees.
const char *const moduledoc = R"(TOLVERI's converged solver and its equations of state, from Python.

A Law is any law the command's --eos takes, a table from numpy arrays, or a
condition code of the program. Its stars are solved by the adaptive TOV (or,
for the Newtonian condition codes, hydrostatic) solver to a relative
tolerance of 1e-10, with the tidal and frame-dragging equations beside the
structure, exactly as `tolveri sweep ... --solver converged` solves them:

    import tolveri
    sly = tolveri.Law("sly")
    c = sly.curve(1e14, 3e15, models=100)
    print(c["converged_mass_msun"].max())

Units are CGS unless a name says otherwise: densities in g/cm^3, masses in
solar masses, radii in km. The dictionaries' keys are the column names of
the sweep's CSV file; every key carries its unit.)";

// The signature and its default are written by hand, so a change to the constructor's arguments in
// the binding below has to be repeated here. The accepted crust values mirror crusted(), and the
// two exceptions named are the ones refuse() raises.
const char *const lawdoc = R"(An equation of state of cold matter, loaded once and read by any number
of threads.

Law(eos, crust=None)
    eos: any law the command's --eos takes:
        a named law: sly, apr4, mpa1, h4, ms1, eng, wff1, fps, alf2, gnh3
            (the piecewise-polytrope fits of Read et al. 2009, on the SLy
            crust fit);
        "polytrope:K=100,gamma=2": P = K rho^gamma, K in units where
            G = c = Msun = 1;
        "piecewise:logp1=34.384,gamma1=3.005,gamma2=2.988,gamma3=2.851":
            a piecewise polytrope on the SLy crust fit, logp1 the log10 of
            the pressure in dyn/cm^2 at 10^14.7 g/cm^3;
        a table's file, its first line naming each column with its unit as
            nb[1/fm3] e[MeV/fm3] p[MeV/fm3];
        a CompOSE directory (eos.thermo and eos.nb), or its eos.thermo.
    crust: "sly" puts the SLy crust fit under a table, below its first row;
        None for none.
    Stars of a law are solved with today's constants (CODATA 2018 G, the
    exact c, the nominal solar mass parameter).

Raises ValueError with the command's one-line message for a law it
refuses, FileNotFoundError for a missing file. A table's warnings (the
sound speed above c, no crust) are issued as UserWarning and kept in
`warnings`.)";

// A function and not a constant, because the key list is joined at run time from the library's
// columns. It also matters when it runs: called inside the module's init function, a column
// without a meaning becomes a failed import, while the same exception from a namespace-scope
// initialiser would end the process.
std::string stardoc()
{
    return R"(One star at central rest-mass density rho_c, g/cm^3 (within `densities`).
The keys are the CSV file's column names of a converged row:
)" + starkeys() + R"(
Values are floats, the flag a bool; a star without a surface has NaN for
every number but its density, False for the flag, and its ending says why.
A star built by Newtonian gravity (a Newtonian condition code) has no
baryon mass, redshift or binding energy.)";
}

// The underscore in from_ is there because `from` is a keyword in Python. The Python argument grid
// arrives in curve() as spacing, and "density" is the only value accepted. With both ends included
// and even steps in log10, from_=1e14, to=1e16 and models=3 mean 1e14, 1e15 and 1e16.
std::string curvedoc()
{
    return R"(The stars from central density from_ to `to`, g/cm^3, both included:
`models` of them spread evenly in log10 of the density (grid="density", the
sweep's grid), the same central densities as `tolveri sweep --from FROM
--to TO --models N`. The keys are those of star(), each a numpy array with
an entry a star, in the order of rising density:
)" + starkeys();
}

// The list comes last and is built from the same table profiledict walks, so the documented keys
// and the returned ones cannot drift apart.
std::string profiledoc()
{
    return R"(The star at central density rho_c, g/cm^3, at every accepted step of the
solver from its centre out, as the columns of `tolveri sweep --profile`,
each a numpy array:
)" + profilekeys();
}

// This text is fixed, since its keys come from the library's JSON summary and not from a table in
// the module. A key added or renamed there has to be changed here by hand, and so do the default
// densities if those of the binding change.
const char *const atmassdoc = R"(The star of each of `masses` (solar masses: one, or a list or array) on
every stable branch that holds it, of the curve from central density from_
to `to`, g/cm^3 (by default 1e14 to 3e15, the neutron stars of the usual
laws), `models` stars on the grid of curve(). The branches are the runs of
stable stars by the turning-point rule, ended at the turns of the mass
refined on the solver; on each, the star of exactly that mass is found by
Brent's method in the central density on the solver, its mass within 1e-10
of the one asked, and solved as star() solves one: star(its density) gives
the same doubles. A law with twin branches gives one star on each.

The result is a list in the order of `masses`, a mass's stars in rising
density, of dicts as the summary file's "at_mass" holds them:
    mass_msun: the mass asked, solar masses;
    branch: its stable branch, from 1 in rising density; None for none;
    star: the star, keyed as star() is, and converged_stable True;
    reason: in place of star where no branch holds the mass, why not
        (above the heaviest stable star, between two branches, ...).)";

// The keys are again those of the library's JSON, kept in step by hand. With the binding's default
// of no masses, the list of stars asked for is empty while the maxima and warnings are still
// passed on.
const char *const summarydoc = R"(The law's entry of the summary file of `tolveri sweep --summary` for the
curve from central density from_ to `to`, g/cm^3, `models` stars on the
grid of curve(), with the stars of the masses `at_mass` (solar masses) as
at_mass() gives them: a dict of
    law: the law's name;
    constants: G, c and the solar mass in CGS, as its stars are solved:
        gravitational_constant_cm3_g_s2, speed_of_light_cm_s, solar_mass_g;
    densities_g_cm3: the grid, {from, to, models};
    maxima: every interior maximum of the mass, refined on the solver, in
        rising density, each {mass_msun, density_g_cm3, radius_km,
        stable_below, stable_above, kind}; kind "maximum", or "envelope"
        where the star is a small core in a vast envelope;
    branches: the stable branches, each {from_density_g_cm3,
        to_density_g_cm3, min_mass_msun, max_mass_msun};
    at_mass: the stars of the masses, as at_mass() lists them;
    causal_limit: {density_g_cm3, mass_msun} of the lowest central density
        whose centre is acausal (its sound speed above c), or None;
    warnings: the warnings of loading the law.
Its numbers are the solver's doubles, as the summary file's are.)";

// The default units repeat those fromarrays gives its columns. The count of units follows the
// arrays given: three with nb or rho, two for e and p alone, for example units=("erg/cm3",
// "dyn/cm2").
const char *const fromarraysdoc = R"(A tabulated law from arrays, read and checked as a table's file is: its rows
in rising order, at least 4, the pressure never falling (it stays where a
first-order phase transition spreads over rows), the energy density and the
density rising, every number positive.

    nb: baryon number density, in 1/fm3 (or 1/cm3); its rest-mass density
        is nb times the neutron mass;
    rho: or the rest-mass density itself, in g/cm3;
        with neither, the density follows from the first law;
    e: mass-energy density, in MeV/fm3 (or erg/cm3, or g/cm3 for e/c^2);
    p: pressure, in MeV/fm3 (or dyn/cm2, or g/cm3 for p/c^2);
    units: the unit of each array given, in the order (nb or rho, e, p),
        as a table's header names them; by default ("1/fm3", "MeV/fm3",
        "MeV/fm3") with nb, ("g/cm3", "MeV/fm3", "MeV/fm3") with rho;
    crust: "sly" puts the SLy crust fit under the first row; None for none.

Raises ValueError naming the row from 1 ("arrays:5: the pressure falls from
the row before") or the unit it does not know.)";

// The limits and defaults here repeat the checks in fromcode and must change with them: z from 1
// to 100 or 6, a or 12, alpha or 0.3333. Giving z or a with a neutron set raises ValueError.
const char *const codedoc = R"(The pressure law of one of the program's condition codes 0 to 17 in
closed form, with the program's own constants, solved by the gravity the
program gives the code (TOV for the relativistic codes, hydrostatic
equilibrium for the Newtonian ones), as `tolveri sweep --code N --solver
converged`. The law depends on the star's central density, so it is built
anew for each star.

    set: "dwarf" or "neutron"; by default dwarf for codes 0 to 7, else
        neutron. A neutron set is iron, Z 26 and A 56;
    z: nuclear charge 1 to 100 of a white-dwarf set (default 6);
    a: nuclear mass number of a white-dwarf set (default 12);
    alpha: D-quark mass in neutron masses, codes 15 and 16 (default 0.3333);
    quarks: the quark-model pressure limit above 1.44e16 g/cm^3.)";

// The keys listed are those of a law solved under TOV. A list that mixes in a Newtonian law gets a
// dict without the TOV-only keys for that law, so code that loops over the result should not
// assume equal keys.
std::string curvesdoc()
{
    return R"(The curve of every law of `laws` (Law objects, or strings loaded as
Law(eos)) from central density from_ to `to`, g/cm^3, `models` stars each
on the grid of Law.curve, solved on `jobs` threads (by default one a
processor) with the interpreter lock released. The result is a list of
curve dicts in the order of `laws`, each as Law.curve returns it:
)" + starkeys();
}

} // namespace

// Runs at import. The docstrings are put together here, and a C++ exception thrown on the way is
// reported by pybind11 as an ImportError.
PYBIND11_MODULE(tolveri, m)
{
    m.doc() = moduledoc;
    m.attr("__version__") = TOLVERI_VERSION;

    // The shared_ptr holder is what lets curves() take shared ownership of the Law objects it is
    // given and keep them alive while the lock is released. No setter is bound, so Python cannot
    // change a Source that solver threads are reading. kw_only makes from_arrays take its arrays
    // by name, which lets the required e and p follow optional densities and stops two arrays from
    // being swapped by position. The docstrings built as temporaries may die after this statement,
    // because pybind11 copies them.
    py::class_<Source, std::shared_ptr<Source>>(m, "Law", lawdoc)
        .def(py::init(&fromeos), py::arg("eos"), py::arg("crust") = py::none(),
             "The law `eos` names, with crust 'sly' or None: see help(tolveri.Law).")
        .def_static("from_arrays", &fromarrays, py::kw_only(), py::arg("nb") = py::none(),
                    py::arg("rho") = py::none(), py::arg("e"), py::arg("p"),
                    py::arg("units") = py::none(), py::arg("crust") = py::none(), fromarraysdoc)
        .def_static("code", &fromcode, py::arg("code"), py::arg("set") = py::none(),
                    py::arg("z") = py::none(), py::arg("a") = py::none(),
                    py::arg("alpha") = py::none(), py::arg("quarks") = false, codedoc)
        .def("star", &star, py::arg("rho_c"), stardoc().c_str())
        .def("curve", &curve, py::arg("from_"), py::arg("to"), py::arg("models") = 50,
             py::arg("grid") = "density", curvedoc().c_str())
        .def("at_mass", &atmass, py::arg("masses"), py::arg("from_") = 1e14, py::arg("to") = 3e15,
             py::arg("models") = 50, atmassdoc)
        .def("summary", &summary, py::arg("from_"), py::arg("to"), py::arg("models") = 50,
             py::arg("at_mass") = std::vector<double>{}, summarydoc)
        .def("profile", &profile, py::arg("rho_c"), profiledoc().c_str())
        .def_property_readonly(
            "name", [](const Source &s) { return s.name; },
            "The law's name as the command's titles give it.")
        .def_property_readonly(
            "relativistic", [](const Source &s) { return relativistic(s); },
            "True when its stars are built by TOV, False for Newtonian gravity.")
        .def_property_readonly(
            "densities",
            [](const Source &s) {
                // The same range centre() tests against, so a density at either returned end is
                // accepted if it is finite and above 0. An infinite end reaches Python as float
                // inf.
                laws::Densities d = densities(s);
                return py::make_tuple(d.lo, d.hi);
            },
            "(lowest, highest) central rest-mass density its stars may have, g/cm^3: a table's "
            "rows' range, else (0, inf).")
        .def_property_readonly(
            "warnings", [](const Source &s) { return s.warnings; },
            "The warnings of loading it, one line each.")
        .def("__repr__", [](const Source &s) { return "<tolveri.Law " + s.name + ">"; });

    // A function of the module and not a method, since it takes many laws. Leaving jobs as None
    // reaches C++ as an empty optional, and the thread count is then chosen from the machine.
    m.def("curves", &curves, py::arg("laws"), py::arg("from_"), py::arg("to"),
          py::arg("models") = 50, py::arg("jobs") = py::none(), curvesdoc().c_str());
}
