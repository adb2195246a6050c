// One law's entry of a run's summary file: its constants, the sweep's
// densities, its maxima, stable branches, stars of given masses and causal
// limit, and the warnings printed for it, as a JSON object whose numbers
// are the solver's doubles (the library writes each with the digits that
// read back as the same double, at most 17).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sequence/sequence.h"

namespace sequence {

// A maximum as the summary lists it.
struct ListedMaximum {
    double mass;                     // solar masses
    double density;                  // g/cm^3
    double radius;                   // km
    std::optional<bool> stablebelow; // the branch below it is stable; none: not known
    std::optional<bool> stableabove; // the branch above it
    std::string kind;                // maximum, envelope, joint, shell_width or step_error
    // Whose maximum it is: the converged solver's, or the prescribed
    // integrators' (their upper-bound mass and polar radius).
    std::string solver = "converged";
};

// The sequence's own maxima, in rising density: "maximum", or "envelope"
// where the star is a small core in a vast envelope.
std::vector<ListedMaximum> listedmaxima(const Sequence &s);

// The entry of the law `law` (its name or form as given): the
// sequence `s`, the results of its atmass for each asked mass, the maxima
// to list (listedmaxima(s), or the caller's), and the warnings printed.
nlohmann::ordered_json lawsummary(const std::string &law, const Sequence &s,
                                  const std::vector<AtMass> &atmass,
                                  const std::vector<ListedMaximum> &maxima,
                                  const std::vector<std::string> &warnings);

} // namespace sequence
