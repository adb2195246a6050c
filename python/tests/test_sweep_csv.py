# The module's numbers are the command's: a curve against the CSV file of
# the same sweep, value for value under the same names, and a profile
# against the sweep's --profile file.
import csv
import math

import numpy as np
import pytest

import tolveri
from conftest import SLY_TABLE, run

TABLE = str(SLY_TABLE)

# The sweep's words and the same law and grid from Python.
CASES = [
    (["--eos", "sly", "--from", "1e14", "--to", "3e15", "--models", "40"],
     lambda: tolveri.Law("sly"), (1e14, 3e15, 40)),
    (["--eos", "piecewise:logp1=34.5,gamma1=3.2,gamma2=2.6,gamma3=2.4", "--from", "2e14",
      "--to", "4e15", "--models", "17"],
     lambda: tolveri.Law("piecewise:logp1=34.5,gamma1=3.2,gamma2=2.6,gamma3=2.4"), (2e14, 4e15, 17)),
    (["--eos", TABLE, "--from", "1e14", "--to", "2e15", "--models", "25"],
     lambda: tolveri.Law(TABLE), (1e14, 2e15, 25)),
    (["--eos", TABLE, "--crust", "sly", "--from", "1e14", "--to", "2e15", "--models", "9"],
     lambda: tolveri.Law(TABLE, crust="sly"), (1e14, 2e15, 9)),
    (["--code", "10", "--solver", "converged", "--from", "1e14", "--to", "1e16", "--models", "30"],
     lambda: tolveri.Law.code(10), (1e14, 1e16, 30)),
    (["--code", "0", "--solver", "converged", "--from", "1e5", "--to", "1e12", "--models", "20"],
     lambda: tolveri.Law.code(0), (1e5, 1e12, 20)),
    (["--code", "3", "--solver", "converged", "--z", "26", "--a", "56", "--from", "1e6",
      "--to", "1e10", "--models", "12"],
     lambda: tolveri.Law.code(3, z=26, a=56), (1e6, 1e10, 12)),
    (["--code", "15", "--solver", "converged", "--alpha", "0.5", "--from", "1e15", "--to", "1e16",
      "--models", "8"],
     lambda: tolveri.Law.code(15, alpha=0.5), (1e15, 1e16, 8)),
    (["--code", "14", "--solver", "converged", "--quarks", "--from", "1e15", "--to", "1e17",
      "--models", "8"],
     lambda: tolveri.Law.code(14, quarks=True), (1e15, 1e17, 8)),
    (["--code", "8", "--solver", "converged", "--set", "dwarf", "--from", "1e15"],
     lambda: tolveri.Law.code(8, set="dwarf"), (1e15, 1e15, 1)),
]


def same(key, value, text):
    """The module's value against the CSV field of the same name."""
    if key == "converged_ending":
        return value == text
    if key == "converged_causal":
        return value == (text == "1")
    if text == "":
        return math.isnan(value)
    return value == float(text)


def matches(curve, rows):
    """The curve holds the rows of the file, value for value."""
    # Every converged column of the file is a key, but the stability of a
    # star along the sweep, which belongs to the whole curve, and the radial
    # modes, which the sweep finds in a pass of its own, and the models in a
    # transition's gap, which the sweep marks among its rows.
    columns = set(rows[0]) - {"model", "converged_stable", "converged_radial_omega2_s2",
                              "converged_radial_f0_khz", "converged_radial_f1_khz", "in_transition_gap"}
    assert set(curve) == columns
    for key, values in curve.items():
        assert len(values) == len(rows)
        for k, row in enumerate(rows):
            assert same(key, values[k].item(), row[key]), (key, k, values[k], row[key])


@pytest.mark.filterwarnings("ignore:.*the sound speed exceeds c")
@pytest.mark.parametrize("words, law, grid", CASES, ids=[" ".join(c[0][:2]) for c in CASES])
def test_a_curve_is_the_csv_of_the_same_sweep(sweep, words, law, grid):
    rows = sweep(*words)
    curve = law().curve(*grid)
    assert len(rows) == grid[2]
    matches(curve, rows)


# The Coulomb screening of iron lowers the electrons' pressure by a part
# that grows as their relativity parameter falls: at 1 g/cm^3 it takes all
# of it, and the star has no centre to start from. The file's fields are
# then empty, the module's numbers NaN and its flag False.
def test_a_star_without_a_surface_has_nan_where_the_file_has_nothing(sweep):
    rows = sweep("--code", "2", "--z", "26", "--a", "56", "--solver", "converged",
                 "--from", "1", "--to", "1e4", "--models", "5")
    curve = tolveri.Law.code(2, z=26, a=56).curve(1, 1e4, models=5)
    assert rows[0]["converged_ending"] != "surface"
    assert rows[0]["converged_mass_msun"] == ""
    assert rows[-1]["converged_ending"] == "surface"
    assert curve["converged_causal"][0] == False  # noqa: E712
    matches(curve, rows)


def test_a_star_is_its_row_of_the_curve():
    law = tolveri.Law("sly")
    curve = law.curve(1e14, 3e15, models=7)
    for k, rho in enumerate(curve["density_g_cm3"]):
        star = law.star(rho)
        for key, value in star.items():
            assert value == curve[key][k] or (isinstance(value, float) and math.isnan(value)
                                              and math.isnan(curve[key][k])), key


@pytest.mark.parametrize("words, law", [
    (["--eos", "sly"], lambda: tolveri.Law("sly")),
    (["--code", "10", "--solver", "converged"], lambda: tolveri.Law.code(10)),
    (["--code", "0", "--solver", "converged"], lambda: tolveri.Law.code(0)),
])
def test_a_profile_is_the_sweeps_profile_file(command, tmp_path, words, law):
    status, err = run(command, ["sweep", *words, "--from", "1e15", "--profile", "prof"], tmp_path)
    assert status == 0, err
    with open(tmp_path / "prof" / "model-0000.csv", newline="") as f:
        rows = list(csv.DictReader(f))
    profile = law().profile(1e15)
    # The sweep's file adds its fundamental radial mode, which the module
    # does not compute.
    assert list(rows[0]) == list(profile) + ["xi", "deltap_over_p"]
    for key, values in profile.items():
        assert values.dtype == np.float64
        assert [float(r[key]) for r in rows] == values.tolist(), key
