/*
 * Describes each column of a star as one table entry, and words how a star's solve ended. The kind
 * of an entry tells which of its two accessors is set: value for numbers and flags, words for
 * texts, with the other one null. The ending column takes its text from endingof, so the table and
 * direct callers agree on the wording.
 */
#include "sequence/columns.h"

namespace sequence {

// A surface wins over any failure text. Without one, the solver's own reason is passed on, and a
// null reason gives "not run".
const char *endingof(const ConvergedResult &r)
{
    if (r.surface)
        return "surface";
    return r.failure ? r.failure : "not run";
}

// The list is built on the first call and shared by later ones, so references to its entries stay
// valid.
const std::vector<StarColumn> &starcolumns()
{
    using C = StarColumn;
    // Entries are filled by position, and the two adjacent bools are tovonly, then always:
    // swapping them still compiles. The baryon mass, with true and false, is for TOV stars that
    // have a surface; the density, with false and true, holds for a star without one too.
    static const std::vector<StarColumn> columns = {
        {"density_g_cm3", C::number, false, true, "density", "g/cm^3",
         [](const Star &s) { return s.density; }, nullptr},
        {"converged_mass_msun", C::number, false, false, "M conv", "Msun",
         [](const Star &s) { return s.result.mass; }, nullptr},
        {"converged_radius_km", C::number, false, false, "R conv", "km",
         [](const Star &s) { return s.result.radius; }, nullptr},
        {"converged_baryon_mass_msun", C::number, true, false, "M baryon", "Msun",
         [](const Star &s) { return s.result.baryonmass; }, nullptr},
        {"converged_redshift", C::number, true, false, "z conv", "",
         [](const Star &s) { return s.result.redshift; }, nullptr},
        {"converged_binding_energy_erg", C::number, true, false, "", "",
         [](const Star &s) { return s.result.bindingenergy; }, nullptr},
        {"converged_k2", C::number, false, false, "k2 conv", "",
         [](const Star &s) { return s.result.k2; }, nullptr},
        {"converged_lambda", C::number, false, false, "Lambda conv", "",
         [](const Star &s) { return s.result.lambda; }, nullptr},
        {"converged_moment_g_cm2", C::number, false, false, "I conv", "g cm^2",
         [](const Star &s) { return s.result.moment; }, nullptr},
        {"converged_compactness", C::number, false, false, "", "",
         [](const Star &s) { return s.result.compactness; }, nullptr},
        {"converged_central_pressure_dyn_cm2", C::number, false, false, "", "",
         [](const Star &s) { return s.result.centralpressure; }, nullptr},
        {"converged_central_energy_density_erg_cm3", C::number, false, false, "", "",
         [](const Star &s) { return s.result.centralenergydensity; }, nullptr},
        {"converged_central_sound_speed", C::number, false, false, "", "",
         [](const Star &s) { return s.result.centralsoundspeed; }, nullptr},
        {"converged_causal", C::flag, false, false, "", "",
         [](const Star &s) { return s.result.causal ? 1.0 : 0.0; }, nullptr},
        {"converged_ending", C::text, false, true, "", "", nullptr,
         [](const Star &s) { return endingof(s.result); }},
    };
    return columns;
}

} // namespace sequence
