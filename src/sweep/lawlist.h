// The laws of a run of several: each --eos given, or each line of the
// --eos-list file, with the label its rows carry and the place a message
// names it by.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"

namespace sweep {

struct LawLine {
    std::string eos;  // the law as --eos takes it; a table's path from the list's directory
    std::string label; // its rows' law column: the list's label, else its place
    int place = 0;     // its line in the list, or which --eos it is, from 1
    std::string where; // "laws.csv:5", or "--eos" for a law of the command line
    std::string error; // why the line gives no law; empty when it gives one
};

// Every law the options name, in their order: a line of the list that
// gives none comes with its error. A usage error when the list cannot be
// read or its header is no form's, or empty.
std::string lawlines(const Options &o, std::vector<LawLine> &out);

} // namespace sweep
