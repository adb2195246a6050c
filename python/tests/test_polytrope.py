# The test star of the field, K = 100, Gamma = 2 in units where
# G = c = Msun = 1, at central rest-mass density 1.28e-3 in those units:
# gravitational mass 1.400 Msun, baryon mass 1.506 Msun and radius 9.586
# G Msun / c^2 (Font et al. 2002 and the codes tested against them).
import math

import tolveri

# Today's constants, with which a law's stars are solved: CODATA 2018 G,
# the exact c, and the nominal solar mass parameter G Msun.
G = 6.67430e-8  # cm^3 g^-1 s^-2
C = 2.99792458e10  # cm/s
GM = 1.3271244e26  # cm^3 s^-2

# In G = c = Msun = 1 a length is G Msun / c^2 and a density Msun over that
# length cubed, c^6 / (G^3 Msun^2) = c^6 / (G (G Msun)^2).
LENGTH_KM = GM / C**2 / 1e5
DENSITY = C**6 / (G * GM**2)


def test_the_known_star_of_k100_gamma2():
    star = tolveri.Law("polytrope:K=100,gamma=2").star(1.28e-3 * DENSITY)
    assert math.isclose(1.28e-3 * DENSITY, 7.905e14, rel_tol=1e-3)
    assert abs(star["converged_mass_msun"] - 1.400) < 5e-4
    assert abs(star["converged_baryon_mass_msun"] - 1.506) < 5e-4
    assert abs(star["converged_radius_km"] / LENGTH_KM - 9.586) < 5e-4
    assert star["converged_ending"] == "surface"
    assert star["converged_causal"] is True
    # Compactness and binding energy follow from mass and radius.
    assert math.isclose(star["converged_compactness"],
                        star["converged_mass_msun"] * LENGTH_KM / star["converged_radius_km"],
                        rel_tol=1e-12)
    msun_erg = GM / G * C**2
    assert math.isclose(star["converged_binding_energy_erg"],
                        (star["converged_baryon_mass_msun"] - star["converged_mass_msun"]) * msun_erg,
                        rel_tol=1e-9)


def test_a_star_is_floats_and_a_flag_under_the_csv_names():
    star = tolveri.Law("polytrope:K=100,gamma=2").star(7.9e14)
    assert list(star) == [
        "density_g_cm3", "converged_mass_msun", "converged_radius_km",
        "converged_baryon_mass_msun", "converged_redshift", "converged_binding_energy_erg",
        "converged_k2", "converged_lambda", "converged_moment_g_cm2", "converged_compactness",
        "converged_central_pressure_dyn_cm2", "converged_central_energy_density_erg_cm3",
        "converged_central_sound_speed", "converged_causal", "converged_ending"]
    for key, value in star.items():
        kind = bool if key == "converged_causal" else str if key == "converged_ending" else float
        assert type(value) is kind, key


def test_newtonian_gravity_has_no_baryon_mass_redshift_or_binding_energy():
    # Code 0, the ideal electron gas, is built by Newtonian gravity. Its
    # lightest dwarfs are polytropes of index 3/2, whose mass and radius
    # obey M R^3 = const and M ~ rho_c^(1/2): below 80 g/cm^3 the electrons'
    # relativity parameter x is under 0.035 and the pressure within x^2,
    # 1.2e-3, of that polytrope's.
    law = tolveri.Law.code(0)
    assert not law.relativistic
    a, b = law.star(10.0), law.star(80.0)
    for key in ("converged_baryon_mass_msun", "converged_redshift", "converged_binding_energy_erg"):
        assert key not in a
    ratio = (b["converged_mass_msun"] * b["converged_radius_km"] ** 3) / (
        a["converged_mass_msun"] * a["converged_radius_km"] ** 3)
    assert abs(ratio - 1) < 2e-3
    # Eight times the density, sqrt(8) times the mass.
    assert abs(b["converged_mass_msun"] / a["converged_mass_msun"] / math.sqrt(8) - 1) < 2e-3
