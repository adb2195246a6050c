# The module as it is found and installed: its version is the program's,
# help() documents every argument, cmake --install puts it where the
# interpreter looks under the prefix, and pip installs it into a virtual
# environment from the source tree.
import inspect
import os
import pathlib
import shutil
import site
import subprocess
import sys

import pytest

import tolveri
from conftest import SOURCE

# Every call and the arguments its docstring must name.
ARGUMENTS = [
    (tolveri.Law, ["eos", "crust"]),
    (tolveri.Law.from_arrays, ["nb", "rho", "e", "p", "units", "crust"]),
    (tolveri.Law.code, ["code", "set", "z", "a", "alpha", "quarks"]),
    (tolveri.Law.star, ["rho_c"]),
    (tolveri.Law.curve, ["from_", "to", "models", "grid"]),
    (tolveri.Law.at_mass, ["masses", "from_", "to", "models"]),
    (tolveri.Law.summary, ["from_", "to", "models", "at_mass"]),
    (tolveri.Law.profile, ["rho_c"]),
    (tolveri.curves, ["laws", "from_", "to", "models", "jobs"]),
]


def test_the_version_is_the_programs(command):
    said = subprocess.run([command, "--version"], capture_output=True, text=True).stdout
    assert said == "tolveri " + tolveri.__version__ + "\n"


@pytest.mark.parametrize("call, names", ARGUMENTS, ids=[c.__name__ for c, _ in ARGUMENTS])
def test_help_documents_every_argument_and_its_unit(call, names):
    doc = inspect.getdoc(call)
    # The text below the signature pybind11 writes first.
    text = doc.split("\n", 1)[1] if doc.startswith(call.__name__ + "(") else doc
    for name in names:
        assert name in text, name
    if {"rho_c", "from_", "rho"} & set(names):
        assert "g/cm^3" in text or "g/cm3" in text


def built():
    return pathlib.Path(os.environ["TOLVERI_BUILD"])


@pytest.fixture
def needsbuild():
    if "TOLVERI_BUILD" not in os.environ:
        pytest.skip("TOLVERI_BUILD names no build directory")


def fresh(python, code, cwd):
    """`code` run by `python` in `cwd` without this run's module path."""
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    done = subprocess.run([python, "-c", code], cwd=cwd, env=env, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip()


def test_cmake_install_puts_it_among_the_interpreters_packages(needsbuild, tmp_path):
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", str(built()), "--prefix", str(prefix)], check=True,
                   capture_output=True)
    there = prefix / os.environ["TOLVERI_PYTHON_INSTALL_DIR"]
    assert str(there) in site.getsitepackages([str(prefix)])
    found = fresh(sys.executable, "import site, sys; sys.path[:0] = site.getsitepackages(['%s']); "
                                  "import tolveri; print(tolveri.__file__)" % prefix, tmp_path)
    assert pathlib.Path(found).parent == there


def test_pip_installs_it_into_a_virtual_environment(needsbuild, tmp_path):
    # A copy of the source tree without its builds, as a fresh checkout.
    tree = tmp_path / "tolveri"
    shutil.copytree(SOURCE, tree, ignore=shutil.ignore_patterns(
        "build", "build-*", ".git", "__pycache__", "*.egg-info"))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    python = str(venv / "bin" / "python")
    done = subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-deps",
                           "--no-index", "--quiet", str(tree)], capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr
    found = fresh(python, "import tolveri; print(tolveri.__file__); print(tolveri.__version__); "
                          "print(repr(tolveri.Law('sly').star(1e15)['converged_mass_msun']))", tmp_path)
    where, version, mass = found.splitlines()
    assert pathlib.Path(where).is_relative_to(venv)
    assert version == tolveri.__version__
    assert float(mass) == tolveri.Law("sly").star(1e15)["converged_mass_msun"]
