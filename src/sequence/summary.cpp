/*
 * Writes one law's results as an ordered JSON object, keeping the keys in the order they are set.
 * The maxima are listed first from the sequence's refined turns, in a separate step, so that a
 * caller can pass its own list to the summary instead. Stars of given masses go through the shared
 * column table, which gives them the CSV file's names. What is not known or not there is written
 * as null or replaced by a reason.
 */
#include "sequence/summary.h"

#include "sequence/columns.h"
#include "sequence/shape.h"

namespace sequence {

namespace {

using Json = nlohmann::ordered_json;

Json optionalflag(const std::optional<bool> &flag)
{
    return flag ? Json(*flag) : Json(nullptr);
}

// A star under the CSV file's column names; on a stable branch.
Json starobject(const Star &s)
{
    Json out = Json::object();
    for (const StarColumn &c : starcolumns()) {
        // Columns marked `tovonly` are left out for a star that is not relativistic, so the key is
        // absent and not null.
        if (c.tovonly && !s.result.relativistic)
            continue;
        if (c.kind == StarColumn::text)
            out[c.name] = c.words(s);
        else if (c.kind == StarColumn::flag)
            out[c.name] = c.value(s) != 0.0;
        else
            out[c.name] = c.value(s);
    }
    // Holds because atmass() takes its stars from stable branches; a star from elsewhere must not
    // be passed here.
    out["converged_stable"] = true;
    return out;
}

Json atmassobject(const AtMass &a)
{
    Json out = {{"mass_msun", a.mass}};
    // Branch numbers start at 1, so 0, meaning no branch, becomes null.
    out["branch"] = a.branch > 0 ? Json(a.branch) : Json(nullptr);
    if (a.star)
        out["star"] = starobject(*a.star);
    else
        out["reason"] = a.reason;
    return out;
}

} // namespace

std::vector<ListedMaximum> listedmaxima(const Sequence &s)
{
    std::vector<ListedMaximum> out;
    laws::Constants k = s.model().constants();
    for (const Turn &t : s.maxima()) {
        const ConvergedResult &r = t.star.result;
        // The star's mass is in the model's own solar mass, so that constant must convert it to
        // grams. A ratio of exactly 1e4 still counts as "maximum".
        bool giant = concentration(t.star.density, r.mass, r.radius, k.msolar) > giantconcentration;
        out.push_back({r.mass, t.star.density, r.radius, t.stablebelow, t.stableabove,
                       giant ? "envelope" : "maximum"});
    }
    return out;
}

nlohmann::ordered_json lawsummary(const std::string &law, const Sequence &s,
                                  const std::vector<AtMass> &atmass,
                                  const std::vector<ListedMaximum> &maxima,
                                  const std::vector<std::string> &warnings)
{
    laws::Constants k = s.model().constants();
    Json out;
    out["law"] = law;
    out["constants"] = {{"gravitational_constant_cm3_g_s2", k.g},
                        {"speed_of_light_cm_s", k.c},
                        {"solar_mass_g", k.msolar}};
    // front() and back() need a non-empty grid, which Sequence::make() ensures by refusing an
    // empty one.
    out["densities_g_cm3"] = {{"from", s.densities().front()},
                              {"to", s.densities().back()},
                              {"models", s.densities().size()}};
    // Made an array explicitly, so that a law without maxima gets an empty list; a default value
    // would stay null. The same holds for the two lists below.
    Json listed = Json::array();
    for (const ListedMaximum &m : maxima)
        listed.push_back({{"mass_msun", m.mass},
                          {"density_g_cm3", m.density},
                          {"radius_km", m.radius},
                          {"stable_below", optionalflag(m.stablebelow)},
                          {"stable_above", optionalflag(m.stableabove)},
                          {"kind", m.kind},
                          {"solver", m.solver}});
    out["maxima"] = listed;
    Json branches = Json::array();
    for (const Branch &b : s.branches())
        branches.push_back({{"from_density_g_cm3", b.fromdensity},
                            {"to_density_g_cm3", b.todensity},
                            {"min_mass_msun", b.minmass},
                            {"max_mass_msun", b.maxmass}});
    out["branches"] = branches;
    Json stars = Json::array();
    for (const AtMass &a : atmass)
        stars.push_back(atmassobject(a));
    out["at_mass"] = stars;
    const std::optional<CausalLimit> &c = s.causallimit();
    out["causal_limit"] =
        c ? Json{{"density_g_cm3", c->star.density}, {"mass_msun", c->star.result.mass}}
          : Json(nullptr);
    out["warnings"] = warnings;
    return out;
}

} // namespace sequence
