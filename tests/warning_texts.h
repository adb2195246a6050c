// The lines the program says on stderr of a model it could not have meant:
// the tests' quick models are of code 18, which runs no integrator.
#pragma once

#include <string>

inline std::string nocode(int model, int code = 18)
{
    return "tolveri: model " + std::to_string(model) + ": condition code " +
           std::to_string(code) +
           " does not exist: the model was not integrated; its line in the report holds no star\n";
}

// Those of models `from` to `to` - 1, in order.
inline std::string nocodes(int from, int to)
{
    std::string lines;
    for (int k = from; k < to; ++k)
        lines += nocode(k);
    return lines;
}
