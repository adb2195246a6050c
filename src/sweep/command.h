// `tolveri sweep ...`: the whole command, from the options to the exit
// status.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// Returns the exit status.
int sweepcommand(const std::vector<std::string> &words);

} // namespace sweep
