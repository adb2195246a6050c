# Every kind of bad input: a law the command refuses raises ValueError, a
# missing file FileNotFoundError, each with the command's own one-line
# message; an argument of the module's own is named in its message.
import math
import warnings

import numpy as np
import pytest

import tolveri
from conftest import run

GOOD = ("rho[g/cm3] e[g/cm3] p[dyn/cm2]\n1e10 1.00001e10 1e28\n1e11 1.0001e11 1e29\n"
        "1e12 1.001e12 1e30\n1e13 1.01e13 1e31\n")
NB = "1\n4\n0.1\n0.2\n0.3\n0.4\n"

# A law as --eos names it, the files it reads, the crust, and what Python raises.
REFUSED = [
    ("missing.txt", {}, None, FileNotFoundError),
    ("slyy", {}, None, ValueError),
    ("t.txt", {"t.txt": "rho[kg/m3] e[g/cm3] p[dyn/cm2]\n"}, None, ValueError),
    ("t.txt", {"t.txt": GOOD.replace("1e30", "1e27")}, None, ValueError),
    ("t.txt", {"t.txt": GOOD.replace("1.01e13 1e31", "1.01e13 nan")}, None, ValueError),
    ("t.txt", {"t.txt": GOOD.replace("1e31", "1e30")}, None, ValueError),
    ("polytrope:K=-1,gamma=2", {}, None, ValueError),
    ("polytrope:K=100,gamma=two", {}, None, ValueError),
    ("piecewise:logp1=20,gamma1=3,gamma2=3,gamma3=3", {}, None, ValueError),
    ("cold", {"cold/eos.thermo": "939.56542 938.27 1\n"}, None, FileNotFoundError),
    ("cold", {"cold/eos.nb": NB, "cold/eos.thermo": "939.56542 938.27 1\n1 5 1 1 0 0 0 0 0 0.01 0\n"},
     None, ValueError),
    ("sly", {}, "sly", ValueError),
]


@pytest.mark.parametrize("eos, files, crust, raised", REFUSED)
def test_a_refused_law_raises_the_commands_message(command, tmp_path, monkeypatch, eos, files,
                                                   crust, raised):
    for name, text in files.items():
        (tmp_path / name).parent.mkdir(exist_ok=True)
        (tmp_path / name).write_text(text)
    status, err = run(command, ["sweep", "--eos", eos, "--from", "1e15"]
                      + (["--crust", crust] if crust else []), tmp_path)
    assert status == 2
    said = err.splitlines()[0].removeprefix("tolveri sweep: --eos ")
    monkeypatch.chdir(tmp_path)
    with pytest.raises(raised) as caught:
        tolveri.Law(eos, crust=crust)
    assert str(caught.value) == said
    assert type(caught.value) is raised


# A central density outside a table's rows: the command names its option,
# the module its argument.
@pytest.mark.parametrize("words, call", [
    (["--from", "1e9"], lambda law: law.star(1e9)),
    (["--from", "1e9"], lambda law: law.profile(1e9)),
    (["--from", "1e9"], lambda law: law.curve(1e9, 1e12)),
    (["--from", "1e11", "--to", "1e14", "--models", "2"], lambda law: law.curve(1e11, 1e14)),
    (["--from", "1e11", "--to", "1e14", "--models", "2"], lambda law: tolveri.curves([law], 1e11, 1e14)),
    (["--from", "1e9"], lambda law: law.at_mass(0.1, 1e9, 1e12)),
    (["--from", "1e11", "--to", "1e14", "--models", "2"], lambda law: law.summary(1e11, 1e14)),
])
@pytest.mark.filterwarnings("ignore:.*the lowest pressure")
def test_a_density_outside_the_table_is_named_as_the_command_names_it(command, tmp_path, words, call):
    (tmp_path / "t.txt").write_text(GOOD)
    status, err = run(command, ["sweep", "--eos", "t.txt", *words], tmp_path)
    assert status == 2
    said = err.splitlines()[0].removeprefix("tolveri sweep: ")
    option = said.split()[0]
    law = tolveri.Law(str(tmp_path / "t.txt"))
    with pytest.raises(ValueError) as caught:
        call(law)
    name = {"--from": ("rho_c", "from_"), "--to": ("to",)}[option]
    table = said.removeprefix(option)
    assert str(caught.value) in [n + table for n in name]


SLY = tolveri.Law("sly")
ROWS = dict(rho=[1e10, 1e11, 1e12, 1e13], e=[1.00001e10, 1.0001e11, 1.001e12, 1.01e13],
            p=[1e28, 1e29, 1e30, 1e31])
CGS = ("g/cm3", "g/cm3", "dyn/cm2")


def arrays(**change):
    return lambda: tolveri.Law.from_arrays(**{**ROWS, "units": CGS, **change})


# The module's own arguments, and the rows of arrays, each as the table
# reader would say it of a file: what is raised and the message.
ARGUMENTS = [
    (lambda: tolveri.Law("sly", crust="fps"), ValueError,
     "crust accepts 'sly', the SLy crust fit under a table, or None, not 'fps'"),
    (lambda: SLY.star(-1.0), ValueError, "rho_c accepts a central density in g/cm^3 above 0, not -1"),
    (lambda: SLY.star(math.nan), ValueError, "rho_c accepts a central density in g/cm^3 above 0, not nan"),
    (lambda: SLY.profile(0.0), ValueError, "rho_c accepts a central density in g/cm^3 above 0, not 0"),
    (lambda: SLY.curve(1e15, 1e14), ValueError, "from_ must not be above to"),
    (lambda: SLY.curve(1e14, 1e15, models=0), ValueError,
     "models accepts a number of models of 1 or more, not 0"),
    (lambda: SLY.curve(1e14, 1e15, grid="pressure"), ValueError,
     "grid accepts 'density' (central densities spread evenly in log10), not 'pressure'"),
    (lambda: SLY.at_mass(-1.4), ValueError, "masses accepts masses in solar masses above 0, not -1.4"),
    (lambda: SLY.at_mass([1.4, math.nan]), ValueError,
     "masses accepts masses in solar masses above 0, not nan"),
    (lambda: SLY.at_mass(1.4, from_=3e15, to=1e14), ValueError, "from_ must not be above to"),
    (lambda: SLY.at_mass("1.4"), TypeError, "at_mass(): incompatible function arguments"),
    (lambda: SLY.summary(1e14, 3e15, at_mass=[0.0]), ValueError,
     "at_mass accepts masses in solar masses above 0, not 0"),
    (lambda: SLY.summary(1e15, 1e15, models=3), ValueError,
     "from_ must be below to for more than one model"),
    (lambda: tolveri.Law.code(18), ValueError, "code accepts a condition code 0 to 17, not 18"),
    (lambda: tolveri.Law.code(10, set="star"), ValueError, "set accepts 'dwarf' or 'neutron', not 'star'"),
    (lambda: tolveri.Law.code(10, z=6), ValueError,
     "z is for white-dwarf sets (set='dwarf'); a neutron set is iron, Z 26"),
    (lambda: tolveri.Law.code(3, set="neutron", a=12), ValueError,
     "a is for white-dwarf sets (set='dwarf'); a neutron set is iron, Z 26"),
    (lambda: tolveri.Law.code(3, z=0), ValueError, "z accepts a nuclear charge 1 to 100, not 0"),
    (lambda: tolveri.Law.code(3, a=-1), ValueError, "a accepts a nuclear mass number above 0, not -1"),
    (lambda: tolveri.Law.code(10, alpha=0.5), ValueError, "alpha is for the D-quark gases, codes 15 and 16"),
    (lambda: tolveri.Law.code(15, alpha=0), ValueError,
     "alpha accepts a D-quark mass in neutron masses above 0, not 0"),
    (lambda: tolveri.curves([SLY], 1e14, 1e15, jobs=0), ValueError,
     "jobs accepts a number of threads of 1 or more, not 0"),
    (lambda: tolveri.curves([SLY, 1], 1e14, 1e15), TypeError, "laws accepts Law objects and the strings Law takes, not int"),
    (lambda: tolveri.curves(["sly", "slyy"], 1e14, 1e15), ValueError, "slyy: no law of that name"),
    (lambda: tolveri.Law.from_arrays(nb=[1, 2, 3, 4], **ROWS), ValueError,
     "from_arrays takes one density, nb or rho, not both"),
    (arrays(units=("g/cm3", "g/cm3")), ValueError, "units accepts one unit for each of rho, e and p, not 2"),
    (arrays(units=("g/cm3", "J/m3", "dyn/cm2")), ValueError,
     "arrays: expected the unit of e in g/cm3, erg/cm3 or MeV/fm3, not 'J/m3'"),
    (arrays(units=("kg/m3", "g/cm3", "dyn/cm2")), ValueError,
     "arrays: expected the unit of rho in g/cm3, not 'kg/m3'"),
    (arrays(e=ROWS["e"][:3]), ValueError, "arrays: expected e as long as p, 4 values, not 3"),
    (arrays(rho=ROWS["rho"][:3], e=ROWS["e"][:3], p=ROWS["p"][:3]), ValueError,
     "arrays:3: expected at least 4 rows, found 3"),
    (arrays(p=[1e28, 1e29, 1e27, 1e31]), ValueError, "arrays:3: the pressure falls from the row before"),
    (arrays(e=[1.00001e10, 1.0001e11, 1.0001e11, 1.01e13]), ValueError,
     "arrays:3: the energy density does not rise from the row before"),
    (arrays(rho=[1e10, 1e11, 1e9, 1e13]), ValueError, "arrays:3: the density does not rise from the row before"),
    (arrays(p=[-1e28, 1e29, 1e30, 1e31]), ValueError,
     "arrays:1: expected a positive pressure, not a negative or zero one"),
    (arrays(e=[1.00001e10, math.nan, 1.001e12, 1.01e13]), ValueError, "arrays:2: expected a finite e"),
    (arrays(p=[1e28, 1e29, 1e30, 1e30]), ValueError,
     "arrays:4: expected two rows or more of rising pressure on each side of a phase transition"),
    (arrays(p=np.ones((2, 2))), ValueError, "p accepts a one-dimensional array, not one of 2 dimensions"),
    (arrays(crust="fps"), ValueError, "crust accepts 'sly', the SLy crust fit under a table, or None, not 'fps'"),
]


@pytest.mark.filterwarnings("ignore:.*the lowest pressure")
@pytest.mark.parametrize("call, raised, message", ARGUMENTS, ids=[a[2] for a in ARGUMENTS])
def test_a_bad_argument_is_named(call, raised, message):
    with pytest.raises(raised) as caught:
        call()
    assert type(caught.value) is raised
    assert str(caught.value).startswith(message), str(caught.value)


def test_a_warning_made_an_error_raises(tmp_path):
    (tmp_path / "t.txt").write_text(GOOD)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(UserWarning, match="the lowest pressure is 1e[+]28 dyn/cm"):
            tolveri.Law(str(tmp_path / "t.txt"))
