# The stars of a given mass and a law's summary: each star is the solver's
# own at the central density found, its mass the one asked to 1e-10; a
# mass no stable branch holds says why; and a third family gives a star
# of the same mass on each of its two stable branches.
import math

import numpy as np
import pytest

import tolveri
from conftest import NEUTRON, SLY_TABLE

SLY = tolveri.Law("sly")


def test_the_star_of_1_4_msun_is_the_solvers_star_at_its_central_density():
    found = SLY.at_mass(1.4)
    assert len(found) == 1
    assert found[0]["mass_msun"] == 1.4
    assert type(found[0]["branch"]) is int and found[0]["branch"] == 1
    twin = found[0]["star"]
    assert abs(twin["converged_mass_msun"] - 1.4) < 1e-10
    assert twin["converged_stable"] is True
    # Solved again at the density found, the same doubles under every key.
    star = SLY.star(twin["density_g_cm3"])
    assert list(twin) == list(star) + ["converged_stable"]
    for key, value in star.items():
        assert type(twin[key]) is type(value), key
        assert twin[key] == value, key
    # Read et al. (2009), SLy's table: R(1.4 Msun) = 11.7 km.
    assert abs(twin["converged_radius_km"] - 11.7) < 0.1


def test_several_masses_are_each_the_one_mass_in_their_order():
    masses = [2.0, 1.0, 1.4]
    together = SLY.at_mass(np.array(masses))
    assert [a["mass_msun"] for a in together] == masses
    for mass, a in zip(masses, together):
        assert a == SLY.at_mass(mass)[0]


def test_a_mass_above_the_maximum_has_no_star_and_says_why():
    heaviest = max(b["max_mass_msun"] for b in SLY.summary(1e14, 3e15)["branches"])
    # Read et al. (2009): SLy's heaviest star is 2.05 Msun.
    assert abs(heaviest - 2.05) < 0.01
    found = SLY.at_mass(2.5)
    assert len(found) == 1
    assert found[0]["mass_msun"] == 2.5
    assert found[0]["branch"] is None
    assert "star" not in found[0]
    assert found[0]["reason"] == "above the heaviest stable star, %.7g Msun" % heaviest


def test_the_summary_is_one_laws_entry_of_the_summary_file():
    s = SLY.summary(1e14, 3e15, models=40, at_mass=[1.4, 2.5])
    assert list(s) == ["law", "constants", "densities_g_cm3", "maxima", "branches", "at_mass",
                       "causal_limit", "warnings"]
    assert s["law"] == SLY.name
    # Today's constants: CODATA 2018 G, the exact c, and the solar mass of
    # the nominal G Msun = 1.3271244e26 cm^3/s^2.
    k = s["constants"]
    assert list(k) == ["gravitational_constant_cm3_g_s2", "speed_of_light_cm_s", "solar_mass_g"]
    assert (k["gravitational_constant_cm3_g_s2"], k["speed_of_light_cm_s"]) == (6.67430e-8, 2.99792458e10)
    assert math.isclose(k["solar_mass_g"] * k["gravitational_constant_cm3_g_s2"], 1.3271244e26,
                        rel_tol=1e-15)
    assert s["densities_g_cm3"] == {"from": 1e14, "to": 3e15, "models": 40}
    assert s["at_mass"] == SLY.at_mass([1.4, 2.5], 1e14, 3e15, models=40)
    assert s["warnings"] == []
    for m in s["maxima"]:
        assert list(m) == ["mass_msun", "density_g_cm3", "radius_km", "stable_below",
                           "stable_above", "kind", "solver"]
    for b in s["branches"]:
        assert list(b) == ["from_density_g_cm3", "to_density_g_cm3", "min_mass_msun", "max_mass_msun"]
    # The heaviest star is a maximum of its branch, every star of the grid
    # no heavier, and its own star is the solver's at its density.
    top = max(s["maxima"], key=lambda m: m["mass_msun"])
    assert (top["kind"], top["stable_below"], top["stable_above"]) == ("maximum", True, False)
    assert top["mass_msun"] == max(b["max_mass_msun"] for b in s["branches"])
    assert top["mass_msun"] >= SLY.curve(1e14, 3e15, models=40)["converged_mass_msun"].max()
    assert SLY.star(top["density_g_cm3"])["converged_mass_msun"] == top["mass_msun"]
    # The causal limit: the centre acausal there, causal just below.
    limit = s["causal_limit"]
    assert list(limit) == ["density_g_cm3", "mass_msun"]
    assert SLY.star(limit["density_g_cm3"])["converged_central_sound_speed"] > 1
    assert SLY.star(limit["density_g_cm3"] * (1 - 1e-8))["converged_central_sound_speed"] <= 1


def test_a_tables_warnings_are_the_summarys():
    with pytest.warns(UserWarning):
        law = tolveri.Law(str(SLY_TABLE))
    assert law.warnings
    assert law.summary(1e14, 3e15, models=5)["warnings"] == law.warnings


# SLy's table up to 1e15 g/cm^3, then an energy-density jump of 130 % at the
# transition's pressure p_t, then matter with c_s^2 = 1, in MeV/fm3 where
# c = 1: p = e - e*, e* = e_d - p_t, and by the first law
# d ln nb = de / (e + p) = de / (2e - e*), nb = nb_d ((2e - e*)/(2e_d - e*))^(1/2);
# across the jump nb_d = nb_t (e_d + p_t) / (e_t + p_t). So strong a jump
# (far above Seidov's 1/2 + 3/2 p/e) makes the mass fall as soon as the
# centre passes the gap, and the stiff cores rise again to a third family.
def third_family():
    rows = np.loadtxt(SLY_TABLE, skiprows=3)
    nb, e, p = rows[rows[:, 0] <= 0.5970407684655].T
    nbt, et, pt = nb[-1], e[-1], p[-1]
    ed = 2.3 * et
    estar = ed - pt
    nbd = nbt * (ed + pt) / (et + pt)
    core = ed * 10.0 ** (np.arange(201) / 100.0)
    pcore = np.concatenate([[pt], core[1:] - estar])
    nbcore = nbd * np.sqrt((2.0 * core - estar) / (2.0 * ed - estar))
    law = tolveri.Law.from_arrays(nb=np.concatenate([nb, nbcore]), e=np.concatenate([e, core]),
                                  p=np.concatenate([p, pcore]))
    return law, nbt * NEUTRON * 1e39, nbd * NEUTRON * 1e39


@pytest.mark.filterwarnings("ignore:.*the sound speed exceeds c")
def test_a_third_family_has_a_star_of_one_mass_on_each_stable_branch():
    law, lighter, denser = third_family()
    # The third family's lightest and heaviest stars from the solver's
    # stars 3 % apart past the gap; the hadronic maximum is the last star
    # of the lighter phase. A mass between the lightest and the lower of
    # the two maxima lies on both stable branches.
    hadronic = law.star(lighter)["converged_mass_msun"]
    at = denser * 1.03 ** np.arange(1, 80)
    scan = np.array([law.star(rho)["converged_mass_msun"] for rho in at[at < 1e16]])
    low = next(k for k in range(1, len(scan) - 1) if scan[k - 1] > scan[k] < scan[k + 1])
    high = next(k for k in range(low + 1, len(scan) - 1) if scan[k - 1] < scan[k] > scan[k + 1])
    lightest, heaviest = scan[low], min(scan[high], hadronic)
    assert lightest < heaviest
    mass = 0.5 * (lightest + heaviest)

    found = law.at_mass(mass, 1e14, 1e16, models=60)
    assert [a["branch"] for a in found] == [1, 2]
    for a in found:
        twin = a["star"]
        assert abs(twin["converged_mass_msun"] - mass) < 1e-10 * mass
        # On a stable branch the mass rises with the central density.
        rho = twin["density_g_cm3"]
        assert law.star(rho / 1.001)["converged_mass_msun"] < law.star(rho * 1.001)["converged_mass_msun"]
    hadron, hybrid = (a["star"]["density_g_cm3"] for a in found)
    assert hadron < lighter
    assert at[low] < hybrid < at[high]
    assert len(law.summary(1e14, 1e16, models=60)["branches"]) == 2
