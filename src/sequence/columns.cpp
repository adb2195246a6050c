#include "sequence/columns.h"

namespace sequence {

namespace {

const char *ending(const Star &s)
{
    return s.result.surface ? "surface" : s.result.failure;
}

} // namespace

const std::vector<StarColumn> &starcolumns()
{
    using C = StarColumn;
    static const std::vector<StarColumn> columns = {
        {"density_g_cm3", C::number, false, [](const Star &s) { return s.density; }, nullptr},
        {"converged_mass_msun", C::number, false, [](const Star &s) { return s.result.mass; },
         nullptr},
        {"converged_radius_km", C::number, false, [](const Star &s) { return s.result.radius; },
         nullptr},
        {"converged_baryon_mass_msun", C::number, true,
         [](const Star &s) { return s.result.baryonmass; }, nullptr},
        {"converged_redshift", C::number, true, [](const Star &s) { return s.result.redshift; },
         nullptr},
        {"converged_binding_energy_erg", C::number, true,
         [](const Star &s) { return s.result.bindingenergy; }, nullptr},
        {"converged_k2", C::number, false, [](const Star &s) { return s.result.k2; }, nullptr},
        {"converged_lambda", C::number, false, [](const Star &s) { return s.result.lambda; },
         nullptr},
        {"converged_moment_g_cm2", C::number, false, [](const Star &s) { return s.result.moment; },
         nullptr},
        {"converged_compactness", C::number, false,
         [](const Star &s) { return s.result.compactness; }, nullptr},
        {"converged_central_pressure_dyn_cm2", C::number, false,
         [](const Star &s) { return s.result.centralpressure; }, nullptr},
        {"converged_central_energy_density_erg_cm3", C::number, false,
         [](const Star &s) { return s.result.centralenergydensity; }, nullptr},
        {"converged_central_sound_speed", C::number, false,
         [](const Star &s) { return s.result.centralsoundspeed; }, nullptr},
        {"converged_causal", C::flag, false,
         [](const Star &s) { return s.result.causal ? 1.0 : 0.0; }, nullptr},
        {"converged_ending", C::text, false, nullptr, ending},
    };
    return columns;
}

} // namespace sequence
