/*
 * Evaluates the law on both sides of each joint; the strict comparisons keep a joint of equal
 * densities from ever holding one.
 */
#include "laws/law.h"

namespace laws {

std::vector<Joint> jointsof(const Law &law)
{
    std::vector<Joint> out;
    for (double p : law.joints())
        out.push_back({p, law.at(p, Side::denser).density, law.at(p, Side::lighter).density});
    return out;
}

std::optional<Joint> gapholding(const Law &law, double rho)
{
    for (const Joint &j : jointsof(law))
        if (rho > j.lighter && rho < j.denser)
            return j;
    return std::nullopt;
}

} // namespace laws
