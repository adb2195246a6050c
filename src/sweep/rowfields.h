// The fields a row is kept by in the partial file: every value its runs
// stored, by name, each written as a text that reads back to the same
// bits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sweep/row.h"

namespace sweep {

struct Field {
    std::string name; // "model", "result.massratio", "converged.k2", ...
    std::function<std::string(const Row &)> write;
    // False when the text is no value of the field.
    std::function<bool(const std::string &, Row &)> read;
};

// Every field of a row but its stability, which the sweep finds again
// once all its rows are back.
const std::vector<Field> &rowfields();

// The converged solver's reason `text` for a model without surface, as the
// rows of this process point at it: rows read back, or sent by a process
// not forked from this one, whose texts lie at other addresses.
const char *failuretext(const std::string &text);

} // namespace sweep
