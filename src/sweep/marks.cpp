#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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

bool moded(const Row &r) { return r.converged.surface && !std::isnan(r.modes.omega2); }

namespace {

// A star of the curve: a model in a transition's gap repeats the star at
// the transition's pressure, a plateau or a dip that is no turning point.
bool oncurve(const Row &r) { return r.converged.surface && !r.ingap; }

sequence::Stability turningflags(const std::vector<Row> &rows)
{
    std::vector<std::size_t> place;
    std::vector<double> mass, radius;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (oncurve(rows[k])) {
            place.push_back(k);
            mass.push_back(rows[k].converged.mass);
            radius.push_back(rows[k].converged.radius);
        }
    return sequence::turningpoints(rows.size(), place, mass, radius);
}

// The turning-point rule needs the whole curve from its first star.
bool wholecurve(const Plan &p, const std::vector<Row> &rows)
{
    std::size_t stars = 0;
    for (const Row &r : rows)
        stars += oncurve(r) ? 1 : 0;
    return p.grid.parts == 1 && stars >= 2;
}

// The models the turning-point rule marks otherwise than their fundamental
// does, leaving out a star whose neighbour on the curve has a fundamental
// of the other sign: the turning point lies between the two samples, and
// which of them the rule gives the stable side is a convention of the grid.
std::vector<int> disagreements(const std::vector<Row> &rows)
{
    if (std::none_of(rows.begin(), rows.end(), moded))
        return {};
    sequence::Stability turning = turningflags(rows);
    std::vector<std::size_t> star;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (oncurve(rows[k]))
            star.push_back(k);
    auto stable = [&rows](std::size_t k) { return rows[k].modes.omega2 > 0; };
    std::vector<int> out;
    for (std::size_t i = 0; i < star.size(); ++i) {
        std::size_t k = star[i];
        if (!moded(rows[k]) || turning[k] == stable(k))
            continue;
        bool beside = (i > 0 && moded(rows[star[i - 1]]) && stable(star[i - 1]) != stable(k)) ||
                      (i + 1 < star.size() && moded(rows[star[i + 1]]) &&
                       stable(star[i + 1]) != stable(k));
        if (!beside)
            out.push_back(rows[k].model);
    }
    return out;
}

} // namespace

sequence::Stability stableflags(const std::vector<Row> &rows)
{
    sequence::Stability flags = turningflags(rows);
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (moded(rows[k]))
            flags[k] = rows[k].modes.omega2 > 0;
    return flags;
}

void markstability(const Plan &p, std::vector<Row> &rows)
{
    bool curve = wholecurve(p, rows);
    // A model without a surface is no star of the curve, and stays unknown.
    sequence::Stability flags = stableflags(rows);
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (moded(rows[k]) || (curve && oncurve(rows[k])))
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
    std::vector<int> differ = wholecurve(p, rows) ? disagreements(rows) : std::vector<int>{};
    if (!differ.empty()) {
        std::string list;
        for (int model : differ)
            list += fmt::format("{}{}", list.empty() ? "" : ", ", model);
        say(fmt::format("the turning points of M mark {} {} otherwise than the sign of their "
                        "omega0^2, which converged_stable follows: model{} {}",
                        differ.size(), differ.size() == 1 ? "model" : "models",
                        differ.size() == 1 ? "" : "s", list));
    }
    if (compact > 0)
        say(fmt::format("{} of {} models are beyond Buchdahl: 2GM/Rc^2 above 8/9, more compact "
                        "than any static star; the prescribed relativistic equations allow it, "
                        "--solver converged gives their TOV stars",
                        compact, rows.size()));
    return said;
}

} // namespace sweep
