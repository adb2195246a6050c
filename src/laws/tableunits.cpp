/*
 * Gives the table reader its known column names with their factors to CGS, and words their units
 * for its messages.
 */
#include "laws/tableunits.h"

#include "laws/law.h"
#include "laws/units.h"

namespace laws {

std::vector<Quantity> tablequantities()
{
    double c2 = todaysconstants().c * todaysconstants().c;
    double mevfm3 = mev / fm3; // erg/cm^3 in an MeV/fm^3
    // nb becomes a rest-mass density, counting each baryon as a neutron: 0.16 per fm^3 gives about
    // 2.7e14 g/cm^3.
    return {
        {"rho", {{"g/cm3", 1.0}}},
        {"nb", {{"1/fm3", neutronmass() / fm3}, {"1/cm3", neutronmass()}}},
        {"e", {{"g/cm3", 1.0}, {"erg/cm3", 1.0 / c2}, {"MeV/fm3", mevfm3 / c2}}},
        {"p", {{"dyn/cm2", 1.0}, {"MeV/fm3", mevfm3}, {"g/cm3", c2}}},
    };
}

std::string unitsof(const Quantity &q)
{
    std::string list;
    for (std::size_t k = 0; k < q.units.size(); ++k)
        list += (k == 0 ? "" : k + 1 == q.units.size() ? " or " : ", ") + std::string(q.units[k].name);
    return list;
}

} // namespace laws
