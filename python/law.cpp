/*
 * Makes a Source from a name, arrays or a condition code, and answers Python's questions about it.
 * Each query follows one path: arguments are checked and a grid is made with the interpreter lock
 * held, the solver runs in an inner block with the lock released, and the results become Python
 * objects once that block has ended. Checks come first because raising a Python error and creating
 * Python objects both need the lock. Star, curve and profile go straight to the solver, while
 * atmass and summary share solved() and the library's JSON summary.
 */
#include "law.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "columns.h"
#include "conditioncodes.h"
#include "json.h"
#include "laws/arrays.h"
#include "laws/load.h"
#include "sequence/shape.h"
#include "sequence/summary.h"

namespace py = pybind11;

namespace tolveripy {

namespace {

// Six significant digits at most, for messages only: 1e14 prints as 1e+14 and 2.5e15 as 2.5e+15,
// which fits easily in 32 characters.
std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// A law's one-line error as Python raises it: a missing file as
// FileNotFoundError, anything else as ValueError.
[[noreturn]] void refuse(const std::string &message)
{
    // The kind of error is known only from the end of its text, compared in lower case. A message
    // shorter than the tail is compared whole, which avoids a negative start for substr. The cast
    // to unsigned char is needed because tolower is undefined for negative values.
    std::string tail = "no such file or directory";
    std::string end = message.size() < tail.size() ? message : message.substr(message.size() - tail.size());
    for (char &c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (end == tail) {
        // error_already_set picks up the Python error that is pending, so the error has to be set
        // before it is constructed.
        PyErr_SetString(PyExc_FileNotFoundError, message.c_str());
        throw py::error_already_set();
    }
    throw py::value_error(message);
}

// Each warning of loading a law as a Python UserWarning.
void warn(const std::vector<std::string> &warnings)
{
    // PyErr_WarnEx returns a negative value when Python's warning filter turns warnings into
    // errors; the throw passes that exception on, and the law is then not returned.
    for (const std::string &w : warnings)
        if (PyErr_WarnEx(PyExc_UserWarning, w.c_str(), 2) < 0)
            throw py::error_already_set();
}

// A null law is the sign of failure, and its error text is raised. The warnings are both issued
// here and kept in the Source, since summary() and the warnings property read them later.
Source loaded(const laws::Loaded &l)
{
    if (!l.law)
        refuse(l.error);
    warn(l.warnings);
    Source s;
    s.law = l.law;
    s.name = l.name;
    s.warnings = l.warnings;
    return s;
}

// Anything but "sly" or None has been refused by the time of the return, so having a value is the
// same as asking for the SLy crust.
bool crusted(const std::optional<std::string> &crust)
{
    if (crust && *crust != "sly")
        throw py::value_error("crust accepts 'sly', the SLy crust fit under a table, or None, not '" +
                              *crust + "'");
    return crust.has_value();
}

// Array is declared c_style and forcecast, so the data are contiguous doubles whatever the caller
// passed, and a plain pointer range copies them. Scalars (0 dimensions) and matrices (2) are
// refused first, since their size would not describe one column.
std::vector<double> values(const Array &a, const char *name)
{
    if (a.ndim() != 1)
        throw py::value_error(std::string(name) + " accepts a one-dimensional array, not one of " +
                              std::to_string(a.ndim()) + " dimensions");
    return std::vector<double>(a.data(), a.data() + a.size());
}

// A central density the source's stars may have, else ValueError.
double centre(const Source &s, double rho, const char *name)
{
    // Written as !(rho > 0) so that NaN fails too. Infinity needs its own test, because the upper
    // end of the range below may itself be infinite.
    if (!(rho > 0.0) || !std::isfinite(rho))
        throw py::value_error(std::string(name) + " accepts a central density in g/cm^3 above 0, not " +
                              number(rho));
    laws::Densities range = densities(s);
    // Both ends of the range are allowed, so a star can be asked at exactly a table's first or
    // last density.
    if (rho < range.lo || rho > range.hi)
        throw py::value_error(std::string(name) + " " + number(rho) + " lies outside the densities of " +
                              s.name + ", " + number(range.lo) + " to " + number(range.hi) + " g/cm^3");
    return rho;
}

std::vector<double> grid(const std::vector<const Source *> &sources, double from, double to,
                         int models, const std::string &spacing)
{
    if (spacing != "density")
        throw py::value_error("grid accepts 'density' (central densities spread evenly in log10), "
                              "not '" + spacing + "'");
    if (models < 1)
        throw py::value_error("models accepts a number of models of 1 or more, not " +
                              std::to_string(models));
    // Checking the two ends against each source is enough: once from <= to holds as well, the
    // densities between them lie in the same range. Equal ends pass here, and solved() is
    // stricter.
    for (const Source *s : sources) {
        centre(*s, from, "from_");
        centre(*s, to, "to");
    }
    if (from > to)
        throw py::value_error("from_ must not be above to");
    return sequence::logspaced(from, to, models);
}

// The masses asked for, each above 0 solar masses, else ValueError
// naming the argument.
std::vector<double> massesof(const Masses &given, const char *name)
{
    // A single number becomes a list of one, so later code handles one form. An empty list passes
    // and simply asks for no stars.
    std::vector<double> masses =
        std::holds_alternative<double>(given) ? std::vector<double>{std::get<double>(given)}
                                              : std::get<std::vector<double>>(given);
    for (double m : masses)
        if (!(m > 0.0) || !std::isfinite(m))
            throw py::value_error(std::string(name) + " accepts masses in solar masses above 0, not " +
                                  number(m));
    return masses;
}

// The source's sequence on the grid of curve, and its stars of `masses`,
// solved with the interpreter lock released.
struct Solved {
    // Shared ownership keeps the sequence alive after the Built it came from is gone, as
    // lawsummary reads it later.
    std::shared_ptr<const sequence::Sequence> sequence;
    std::vector<sequence::AtMass> stars;
};

Solved solved(const Source &s, double from, double to, int models, const std::vector<double> &masses)
{
    std::vector<double> rhos = grid({&s}, from, to, models, "density");
    // A sequence's stars lie at rising central densities.
    if (models > 1 && from == to)
        throw py::value_error("from_ must be below to for more than one model");
    // Both results are declared outside the inner block so that they outlive it.
    sequence::Built built;
    Solved out;
    {
        py::gil_scoped_release free;
        built = sequence::Sequence::solve(model(s), rhos);
        // A failed build leaves the sequence null, so the masses are skipped and the error is
        // raised below, after the lock is held again. Stars are appended mass by mass: for masses
        // {1.4, 2.0}, all the stars of 1.4 come before those of 2.0, and one mass may add several.
        if (built.sequence)
            for (double m : masses)
                for (const sequence::AtMass &a : built.sequence->atmass(m))
                    out.stars.push_back(a);
    }
    if (!built.sequence)
        throw py::value_error(built.error);
    out.sequence = built.sequence;
    return out;
}

} // namespace

Source fromeos(const std::string &eos, const std::optional<std::string> &crust)
{
    return loaded(laws::loadlaw(eos, crusted(crust)));
}

Source fromarrays(const std::optional<Array> &nb, const std::optional<Array> &rho, const Array &e,
                  const Array &p,
                  const std::optional<std::vector<std::string>> &units,
                  const std::optional<std::string> &crust)
{
    if (nb && rho)
        throw py::value_error("from_arrays takes one density, nb or rho, not both");
    // columns, given and the caller's units are matched by position, so all three must follow the
    // order density, e, p. With rho given there are three columns and units needs three entries;
    // with neither density there are two, and units of length 3 is refused.
    std::vector<laws::Column> columns;
    if (nb)
        columns.push_back({"nb", "1/fm3", {}});
    if (rho)
        columns.push_back({"rho", "g/cm3", {}});
    columns.push_back({"e", "MeV/fm3", {}});
    columns.push_back({"p", "MeV/fm3", {}});
    if (units) {
        if (units->size() != columns.size())
            throw py::value_error("units accepts one unit for each of " +
                                  std::string(nb ? "nb, " : rho ? "rho, " : "") + "e and p, not " +
                                  std::to_string(units->size()));
        for (std::size_t k = 0; k < columns.size(); ++k)
            columns[k].unit = (*units)[k];
    }
    // These point into the function's own arguments, so they are good only during this call.
    std::vector<const Array *> given;
    if (nb)
        given.push_back(&*nb);
    if (rho)
        given.push_back(&*rho);
    given.push_back(&e);
    given.push_back(&p);
    for (std::size_t k = 0; k < columns.size(); ++k)
        columns[k].values = values(*given[k], columns[k].name.c_str());
    return loaded(laws::loadarrays(columns, crusted(crust)));
}

Source fromcode(int code, const std::optional<std::string> &set, std::optional<int> z,
                std::optional<double> a, std::optional<double> alpha, bool quarks)
{
    if (!codes::exists(code))
        throw py::value_error("code accepts a condition code 0 to 17, not " + std::to_string(code));
    if (set && *set != "dwarf" && *set != "neutron")
        throw py::value_error("set accepts 'dwarf' or 'neutron', not '" + *set + "'");
    // An explicit set wins over the one the code belongs to. The lookup by code relies on the
    // existence check above.
    bool neutron = set ? *set == "neutron" : codes::of(code).neutronset;
    // z and a are refused for a neutron set even when they equal the fixed 26 and 56, so an
    // argument is never silently ignored.
    if (neutron && (z || a))
        throw py::value_error(std::string(z ? "z" : "a") +
                              " is for white-dwarf sets (set='dwarf'); a neutron set is iron, Z 26");
    if (z && (*z < 1 || *z > 100))
        throw py::value_error("z accepts a nuclear charge 1 to 100, not " + std::to_string(*z));
    if (a && !(*a > 0.0 && std::isfinite(*a)))
        throw py::value_error("a accepts a nuclear mass number above 0, not " + number(*a));
    if (alpha && !codes::takesalpha(code))
        throw py::value_error("alpha is for the D-quark gases, codes 15 and 16");
    if (alpha && !(*alpha > 0.0 && std::isfinite(*alpha)))
        throw py::value_error("alpha accepts a D-quark mass in neutron masses above 0, not " +
                              number(*alpha));
    Source s;
    s.code.code = code;
    // A neutron set is iron, Z 26 and A 56, as the program resets it.
    s.code.z = neutron ? 26.0 : z.value_or(6);
    s.code.a = neutron ? 56.0 : a.value_or(12.0);
    // The default is stored for every code, but a caller may give alpha only where takesalpha
    // allows it.
    s.code.alpha = alpha.value_or(0.3333);
    s.code.quarks = quarks;
    s.code.neutronset = neutron;
    s.name = "condition code " + std::to_string(code);
    return s;
}

py::dict star(const Source &s, double rho)
{
    centre(s, rho, "rho_c");
    Star one;
    {
        py::gil_scoped_release free;
        one = solve(s, rho);
    }
    return stardict(one, relativistic(s));
}

py::dict curve(const Source &s, double from, double to, int models, const std::string &spacing)
{
    // A list of one source lets a single curve use the same grid check and solver as curves(), on
    // one thread; its result is then the first and only entry.
    std::vector<const Source *> one = {&s};
    std::vector<double> rhos = grid(one, from, to, models, spacing);
    std::vector<std::vector<Star>> stars;
    {
        py::gil_scoped_release free;
        stars = solvecurves(one, rhos, 1);
    }
    return curvedict(stars[0], relativistic(s));
}

py::dict profile(const Source &s, double rho)
{
    centre(s, rho, "rho_c");
    // The solver fills this through the pointer passed below. The Star it returns is not needed
    // here.
    std::vector<ProfilePoint> points;
    {
        py::gil_scoped_release free;
        solve(s, rho, &points);
    }
    return profiledict(points);
}

py::list atmass(const Source &s, const Masses &masses, double from, double to, int models)
{
    // The name passed to massesof is the Python argument an error should mention: "masses" here,
    // "at_mass" in summary(). The masses are checked before any star is solved.
    Solved found = solved(s, from, to, models, massesof(masses, "masses"));
    // The entries as the summary writes them, so that the two never differ.
    return py::list(
        pythonof(sequence::lawsummary(s.name, *found.sequence, found.stars, {}, {})["at_mass"]));
}

py::dict summary(const Source &s, double from, double to, int models, const Masses &masses)
{
    // Unlike atmass, this passes the maxima and the source's warnings, since the whole document is
    // returned and not just its at_mass entry.
    Solved found = solved(s, from, to, models, massesof(masses, "at_mass"));
    return py::dict(pythonof(sequence::lawsummary(s.name, *found.sequence, found.stars,
                                                  sequence::listedmaxima(*found.sequence),
                                                  s.warnings)));
}

py::list curves(const py::sequence &given, double from, double to, int models,
                std::optional<int> jobs)
{
    // The laws given by name are loaded here, with the interpreter
    // lock held; the Law objects stay alive in `held` while it is released.
    std::vector<std::shared_ptr<const Source>> held;
    for (const py::handle &item : given) {
        if (py::isinstance<py::str>(item))
            held.push_back(std::make_shared<Source>(fromeos(item.cast<std::string>(), std::nullopt)));
        else if (py::isinstance<Source>(item))
            held.push_back(item.cast<std::shared_ptr<Source>>());
        else
            throw py::type_error("laws accepts Law objects and the strings Law takes, not " +
                                 std::string(py::str(py::type::of(item).attr("__name__"))));
    }
    // The solver takes plain pointers, and held owns what they point to, so held must not change
    // or go away before the last use of sources.
    std::vector<const Source *> sources;
    for (const auto &s : held)
        sources.push_back(s.get());
    if (jobs && *jobs < 1)
        throw py::value_error("jobs accepts a number of threads of 1 or more, not " + std::to_string(*jobs));
    // All laws share one grid, so both ends must lie in the range of each of them. One table that
    // is too narrow refuses the whole call before any solving.
    std::vector<double> rhos = grid(sources, from, to, models, "density");
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    int threads = jobs ? *jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::vector<Star>> stars;
    {
        py::gil_scoped_release free;
        stars = solvecurves(sources, rhos, threads);
    }
    py::list out;
    for (std::size_t k = 0; k < sources.size(); ++k)
        out.append(curvedict(stars[k], relativistic(*sources[k])));
    return out;
}

} // namespace tolveripy
