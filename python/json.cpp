/*
 * Converts a JSON value to Python objects by recursion, building each array or object from its
 * converted items; it needs the interpreter lock held.
 */
#include "json.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace tolveripy {

py::object pythonof(const nlohmann::ordered_json &j)
{
    using Type = nlohmann::ordered_json::value_t;
    switch (j.type()) {
    case Type::null:
        return py::none();
    case Type::boolean:
        return py::bool_(j.get<bool>());
    case Type::number_integer:
        return py::int_(j.get<std::int64_t>());
    // Unsigned numbers have their own case because those above 2^63 - 1 do not fit the signed
    // type.
    case Type::number_unsigned:
        return py::int_(j.get<std::uint64_t>());
    case Type::number_float:
        return py::float_(j.get<double>());
    case Type::string:
        return py::str(j.get_ref<const std::string &>());
    case Type::array: {
        py::list out;
        for (const auto &item : j)
            out.append(pythonof(item));
        return out;
    }
    case Type::object: {
        // Python dicts keep insertion order, so filling this one in the order of the ordered_json
        // preserves the key order.
        py::dict out;
        for (const auto &item : j.items())
            out[py::str(item.key())] = pythonof(item.value());
        return out;
    }
    case Type::binary:
    case Type::discarded:
        break;
    }
    throw std::logic_error("a summary holds no binary or discarded JSON values");
}

} // namespace tolveripy
