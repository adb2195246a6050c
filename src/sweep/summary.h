// The summary file of a run: one JSON document, written whole, naming the
// program, its version and the command, with an entry a law.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sweep/maxima.h"
#include "sweep/plan.h"
#include "sweep/stars.h"

namespace sweep {

// The entry of the plan's law (sequence/summary.h): its sequence and stars
// of given masses, the maxima --max printed for it (the prescribed
// integrators' when they ran, then the converged solver's), the warnings
// printed for it, and where a table meets the crust fit under it.
nlohmann::ordered_json lawentry(const Plan &p, const LawStars &stars, const Maxima &prescribedmax,
                                const Maxima &convergedmax,
                                const std::vector<std::string> &warnings);

// The document of the laws' entries, for the command `words` (those after
// "sweep"); false after a message on stderr.
bool writesummary(const std::string &path, const std::vector<std::string> &words,
                  const std::vector<nlohmann::ordered_json> &laws);

} // namespace sweep
