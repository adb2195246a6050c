# A table from numpy arrays is the same law as the same table from a file:
# the same rows in the same units give the same doubles, star for star.
import numpy as np
import pytest

import tolveri
from conftest import C, FM3, MEV, NEUTRON, SLY_TABLE, equal


def columns(path):
    """The numbers of a table file's rows, one list a column."""
    lines = [l for l in open(path) if l.strip() and not l.lstrip().startswith("#")]
    return [list(map(float, column)) for column in zip(*(l.split() for l in lines[1:]))]


NB, E, P = columns(SLY_TABLE)
# The same rows in CGS, as a table of rho[g/cm3] e[erg/cm3] p[dyn/cm2] holds them.
RHO = [nb * NEUTRON / FM3 for nb in NB]
E_ERG = [e * MEV / FM3 for e in E]
P_DYN = [p * MEV / FM3 for p in P]


def written(tmp_path, header, *values):
    """A table file of the columns `values` under `header`, every double as it is."""
    path = tmp_path / "t.txt"
    path.write_text(header + "\n" + "".join(" ".join(repr(v) for v in row) + "\n"
                                             for row in zip(*values)))
    return str(path)


def strided(values):
    """The values as a view into a larger array, not contiguous."""
    return np.repeat(np.asarray(values), 2)[::2]


CASES = [
    ("nb e p in the file's own units", None,
     lambda: tolveri.Law.from_arrays(nb=np.array(NB), e=np.array(E), p=np.array(P))),
    ("the same, units named", None,
     lambda: tolveri.Law.from_arrays(nb=NB, e=E, p=P, units=("1/fm3", "MeV/fm3", "MeV/fm3"))),
    ("nb per cm3", ("nb[1/cm3] e[MeV/fm3] p[MeV/fm3]", [nb / FM3 for nb in NB], E, P),
     lambda: tolveri.Law.from_arrays(nb=strided([nb / FM3 for nb in NB]), e=strided(E),
                                     p=strided(P), units=("1/cm3", "MeV/fm3", "MeV/fm3"))),
    ("rho e p in CGS", ("rho[g/cm3] e[erg/cm3] p[dyn/cm2]", RHO, E_ERG, P_DYN),
     lambda: tolveri.Law.from_arrays(rho=RHO, e=E_ERG, p=P_DYN,
                                     units=("g/cm3", "erg/cm3", "dyn/cm2"))),
    ("no density", ("e[erg/cm3] p[dyn/cm2]", E_ERG, P_DYN),
     lambda: tolveri.Law.from_arrays(e=E_ERG, p=P_DYN, units=("erg/cm3", "dyn/cm2"))),
    ("p over c^2", ("rho[g/cm3] e[MeV/fm3] p[g/cm3]", RHO, E, [p / C**2 for p in P_DYN]),
     lambda: tolveri.Law.from_arrays(rho=RHO, e=E, p=[p / C**2 for p in P_DYN],
                                     units=("g/cm3", "MeV/fm3", "g/cm3"))),
]


@pytest.mark.filterwarnings("ignore:.*the sound speed exceeds c")
@pytest.mark.parametrize("name, table, law", CASES, ids=[c[0] for c in CASES])
def test_arrays_are_the_same_law_as_the_file(tmp_path, name, table, law):
    path = written(tmp_path, *table) if table else str(SLY_TABLE)
    fromfile, fromarrays = tolveri.Law(path), law()
    assert fromarrays.densities == fromfile.densities
    lo, hi = fromfile.densities
    a = fromarrays.curve(max(lo, 1e14), min(hi, 3e15), models=12)
    b = fromfile.curve(max(lo, 1e14), min(hi, 3e15), models=12)
    equal(a, b)
    np.testing.assert_array_equal(fromarrays.profile(1e15)["radius_km"],
                                  fromfile.profile(1e15)["radius_km"])


@pytest.mark.filterwarnings("ignore:.*the sound speed exceeds c")
def test_arrays_on_the_crust_are_the_file_on_the_crust():
    a = tolveri.Law.from_arrays(nb=NB, e=E, p=P, crust="sly")
    b = tolveri.Law(str(SLY_TABLE), crust="sly")
    assert a.densities == b.densities
    assert a.densities[0] == 0.0
    ca, cb = a.curve(1e14, 3e15, models=9), b.curve(1e14, 3e15, models=9)
    for key in ca:
        np.testing.assert_array_equal(ca[key], cb[key], err_msg=key)


def test_warnings_of_the_rows_are_the_files():
    # Rows that start at 1e28 dyn/cm^2 leave their stars without a crust.
    rows = dict(rho=[1e10, 1e11, 1e12, 1e13], e=[1.00001e10, 1.0001e11, 1.001e12, 1.01e13],
                p=[1e28, 1e29, 1e30, 1e31])
    with pytest.warns(UserWarning, match="^arrays: the lowest pressure is 1e[+]28 dyn/cm"):
        law = tolveri.Law.from_arrays(**rows, units=("g/cm3", "g/cm3", "dyn/cm2"))
    assert len(law.warnings) == 1
    # Sound faster than light between rows 3 and 4 alone: there the pressure
    # rises by twice c^2 times the energy density.
    with pytest.warns(UserWarning, match="^arrays:4: the sound speed exceeds c"):
        tolveri.Law.from_arrays(rho=[0.5, 1.0, 1.5, 1.51], e=[1.0, 2.0, 3.0, 3.05], p=[0.1, 0.2, 0.3, 0.4],
                                units=("g/cm3", "g/cm3", "g/cm3"))
