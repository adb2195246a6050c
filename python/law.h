// The Law of the Python module as Python makes and asks it: from a name,
// from arrays or from a condition code; its star, curve and profile, its
// stars of given masses and its summary; and the curves of many laws on
// threads. Bad input raises ValueError (a missing file FileNotFoundError)
// with the command's own one-line message; the solving runs with the
// interpreter lock released.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "stars.h"

namespace tolveripy {

using Array = pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>;

// One mass or many, in solar masses.
using Masses = std::variant<double, std::vector<double>>;

// Any law --eos takes, with crust "sly" or none.
Source fromeos(const std::string &eos, const std::optional<std::string> &crust);

// A table's columns as arrays, in the units named in order (the density's,
// if given, then e's and p's); each unit by default the one of
// nb[1/fm3] or rho[g/cm3], e[MeV/fm3] and p[MeV/fm3].
Source fromarrays(const std::optional<Array> &nb, const std::optional<Array> &rho, const Array &e,
                  const Array &p, const std::optional<std::vector<std::string>> &units,
                  const std::optional<std::string> &crust);

// A condition code with the chemistry of its set, the D-quark mass and the
// quark switch, as the sweep's --set, --z, --a, --alpha and --quarks take them.
Source fromcode(int code, const std::optional<std::string> &set, std::optional<int> z,
                std::optional<double> a, std::optional<double> alpha, bool quarks);

pybind11::dict star(const Source &s, double rho);
pybind11::dict curve(const Source &s, double from, double to, int models, const std::string &spacing);
pybind11::dict profile(const Source &s, double rho);

// The stars of each of `masses` on every stable branch of the curve from
// `from` to `to` that holds it, as the summary's "at_mass" lists them.
pybind11::list atmass(const Source &s, const Masses &masses, double from, double to, int models);

// The law's entry of the summary file: the curve's maxima, stable
// branches, stars of `masses`, causal limit and warnings.
pybind11::dict summary(const Source &s, double from, double to, int models, const Masses &masses);

pybind11::list curves(const pybind11::sequence &laws, double from, double to, int models,
                      std::optional<int> jobs);

} // namespace tolveripy
