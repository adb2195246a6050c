# What the module's tests share: the built command, the source tree's
# example tables and the factors of a table's units, a sweep's CSV file
# read back as rows, and two curves held against each other.
import csv
import os
import pathlib
import subprocess

import numpy as np
import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]
SLY_TABLE = SOURCE / "examples" / "eos" / "sly.txt"

# The factors of the table reader's units, for tables written in them.
C = 2.99792458e10  # cm/s
MEV = 1.602176634e-6  # erg
NEUTRON = 939.56542 * MEV / C**2  # g
FM3 = 1e-39  # cm^3


@pytest.fixture
def command():
    """The built tolveri, as CTest names it to the tests."""
    exe = os.environ.get("TOLVERI_EXE")
    if not exe:
        pytest.skip("TOLVERI_EXE names no built tolveri")
    return exe


def run(command, args, cwd):
    """tolveri ARGS in `cwd`: its exit status and its stderr."""
    done = subprocess.run([command, *args], cwd=cwd, capture_output=True, text=True)
    return done.returncode, done.stderr


@pytest.fixture
def sweep(command, tmp_path):
    """tolveri sweep ARGS --csv in a fresh directory: the CSV rows as dicts."""

    def swept(*args):
        status, err = run(command, ["sweep", *args, "--csv", "c.csv", "--jobs", "4"], tmp_path)
        assert status == 0, err
        with open(tmp_path / "c.csv", newline="") as f:
            return list(csv.DictReader(f))

    return swept


def equal(a, b):
    """Two curves alike: the same keys in the same order, each the same doubles."""
    assert list(a) == list(b)
    for key in a:
        np.testing.assert_array_equal(a[key], b[key], err_msg=key)
