#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "conditioncodes.h"
#include "sweep/marks.h"

namespace sweep {

namespace {

constexpr int fewestshells = 100; // shells a resolved prescribed model takes at least
constexpr int steplimit = 32767;  // the largest step limit the program's int holds

} // namespace

bool coarse(const Plan &p, const Row &r)
{
    return prescribed(p) && r.ending == Ending::surface && r.result.steps < fewestshells;
}

// The stored redshift is G M / (R c^2) with the upper-bound mass and the
// polar radius, so twice it is the model's 2GM/Rc^2. No static star of
// any law reaches Buchdahl's 8/9; the prescribed relativistic equations
// can, as their mass is an upper bound integrated in flat space.
bool beyondbuchdahl(const Plan &p, const Row &r)
{
    return prescribed(p) && codes::relativistic(p.code.code) && r.ending == Ending::surface &&
           2.0 * r.result.redshift > 8.0 / 9.0;
}

sequence::Stability stableflags(const std::vector<Row> &rows)
{
    std::vector<ConvergedResult> stars;
    for (const Row &r : rows)
        stars.push_back(r.converged);
    return sequence::turningpoints(stars);
}

void markstability(const Plan &p, std::vector<Row> &rows)
{
    std::size_t stars = 0;
    for (const Row &r : rows)
        stars += r.converged.surface ? 1 : 0;
    if (p.grid.parts > 1 || stars < 2)
        return;
    // A model without a surface is no star of the curve, and stays unknown.
    sequence::Stability flags = stableflags(rows);
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].converged.surface)
            rows[k].stability = flags[k] ? Stability::stable : Stability::unstable;
}

std::vector<std::string> warnmodels(const Plan &p, const std::vector<Row> &rows)
{
    int shortmodels = 0, shortdoubled = 0, coarsemodels = 0, compact = 0;
    for (const Row &r : rows) {
        shortmodels += prescribed(p) && r.ending == Ending::steplimit ? 1 : 0;
        bool finershort =
            r.doubledending == Ending::steplimit || r.quadrupledending == Ending::steplimit;
        shortdoubled += p.settings.extrapolate && finershort ? 1 : 0;
        coarsemodels += coarse(p, r) ? 1 : 0;
        compact += beyondbuchdahl(p, r) ? 1 : 0;
    }
    std::vector<std::string> said;
    // Each line on stderr, and kept.
    auto say = [&said](const std::string &line) {
        std::fprintf(stderr, "tolveri sweep: %s\n", line.c_str());
        said.push_back(line);
    };
    // A larger divisor makes the shells thinner, so the same depth takes
    // more of them; a smaller one reaches the surface in fewer, coarser ones.
    const char *advice =
        p.settings.steps < steplimit
            ? "a larger --steps lets them reach their surface (a larger --divisor does not; "
              "a smaller one reaches it in fewer, coarser shells)"
            : "--steps is at its limit, so only a smaller --divisor (fewer, coarser shells) "
              "or --solver converged remain";
    if (shortmodels > 0)
        say(fmt::format("{} of {} models stopped at the step limit of {} before their surface; {}",
                        shortmodels, rows.size(), p.settings.steps, advice));
    if (shortdoubled > 0)
        say(fmt::format("{} of {} models stopped at the step limit of {} at two or four times the "
                        "divisor, and have no extrapolation; {}",
                        shortdoubled, rows.size(), p.settings.steps, advice));
    if (coarsemodels > 0)
        say(fmt::format("{} of {} models reached their surface in fewer than {} shells (coarse): "
                        "their numbers are not resolved; --solver converged gives their structure",
                        coarsemodels, rows.size(), fewestshells));
    if (compact > 0)
        say(fmt::format("{} of {} models are beyond Buchdahl: 2GM/Rc^2 above 8/9, more compact "
                        "than any static star; the prescribed relativistic equations allow it, "
                        "--solver converged gives their TOV stars",
                        compact, rows.size()));
    return said;
}

} // namespace sweep
