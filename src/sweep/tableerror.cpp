/*
 * Judges an interpolated table in two ways. One solves the same star again on each of the plan's
 * half tables and keeps the largest relative change of mass, radius and lambda; the other solves
 * nothing and only picks out the coarse stretches that overlap the pressures of the sweep's stars.
 */
#include "sweep/tableerror.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "laws/words.h"
#include "sweep/model.h"

namespace sweep {

namespace {

// The stretches a note names one by one; the rest it counts.
constexpr std::size_t named = 3;

// Relative to the whole table's value: 1.38 against 1.40 gives about 0.014. A zero whole value
// counts as no change, which avoids the division.
double change(double half, double whole) { return whole == 0 ? 0 : std::fabs(half / whole - 1); }

} // namespace

TableError tableerror(const Plan &p, double density, const ConvergedResult &whole)
{
    TableError out;
    if (!whole.surface)
        return out;
    out.surface = true;
    for (const auto &half : p.halves) {
        ConvergedResult r = solvelaw(*half, density, lawsolve(p));
        // One half that fails to reach the surface is enough to clear this for good.
        out.surface = out.surface && r.surface;
        out.mass = std::max(out.mass, change(r.mass, whole.mass));
        out.radius = std::max(out.radius, change(r.radius, whole.radius));
        out.lambda = std::max(out.lambda, change(r.lambda, whole.lambda));
    }
    return out;
}

std::string coarsenote(const laws::Loaded &loaded, const Options &o, const std::string &eos)
{
    // The pressures the sweep's stars hold, from their centres out to
    // where the crust fit takes over from the table.
    double top = loaded.law->pressure(o.to);
    // Without a join the table is taken to hold down to zero pressure.
    double bottom = loaded.join ? loaded.join->pressure : 0;
    std::vector<laws::Coarse> held;
    // Overlap is enough, a stretch need not lie wholly inside; one that merely touches an end of
    // the range is left out.
    for (const laws::Coarse &c : loaded.coarse)
        if (c.lo < top && c.hi > bottom)
            held.push_back(c);
    if (held.empty())
        return "";
    std::string list;
    for (std::size_t k = 0; k < held.size() && k < named; ++k)
        list += fmt::format("{}lines {} to {} ({})", k == 0 ? "" : ", ", held[k].from, held[k].to,
                            held[k].kink ? "a kink" : "fewer than 100 rows a decade");
    // Five stretches held give three by name "and 2 more".
    if (held.size() > named)
        list += fmt::format(" and {} more", held.size() - named);
    return "--eos " + laws::excerpt(eos) +
           ": its interpolation is coarse where the sweep's stars hold it, at " + list +
           "; a star centred there may be off by a percent (--table-error estimates by how much)";
}

} // namespace sweep
