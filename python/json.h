// A JSON document of the library as Python's own objects: an object a
// dict in its order, an array a list, a number an int or a float (the
// same double), a string a str, a boolean a bool and null None.
#pragma once

#include <pybind11/pybind11.h>

#include <nlohmann/json.hpp>

namespace tolveripy {

pybind11::object pythonof(const nlohmann::ordered_json &j);

} // namespace tolveripy
