// The plan of `tolveri sweep ARGS` as the command makes it, for the tests
// that run a sweep's models in their own process.
#pragma once

#include <string>

#include "sweep/plan.h"

// The plan of the words `args` (split at blanks); a usage error fails the
// test.
sweep::Plan sweepplan(const std::string &args);
