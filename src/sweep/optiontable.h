// The options of `tolveri sweep`, one entry each: the parser takes its
// values by it and the help is written from it, so the two cannot part.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"

namespace sweep {

struct Option {
    const char *name;     // --code
    const char *argument; // the value as the help names it; nullptr: the option takes none
    const char *accepts;  // what the value may be, for the usage errors
    const char *help;     // its lines in the help, parted by '\n'
    // Takes a value ("" for an option without one); false when it is refused.
    bool (*take)(const std::string &, Options &);
    // May be given more than once, each time adding to what it says; any
    // other option given twice is a usage error.
    bool repeatable = false;
};

// Every option, in the order of the help.
const std::vector<Option> &optiontable();

} // namespace sweep
