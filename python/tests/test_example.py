# The examples of README.md, docs/python.md and examples/python/mass_radius.py
# run as a user runs them, and give SLy's published heaviest star, 2.05 Msun,
# and its 1.4 Msun star's radius, 11.7 km (Read et al. 2009, the fit's table).
import os
import pathlib
import re
import subprocess
import sys

import tolveri
from conftest import SOURCE


def python(*args, cwd):
    """Python run on `args` in `cwd`, finding the module of these tests."""
    found = str(pathlib.Path(tolveri.__file__).parent)
    done = subprocess.run([sys.executable, *args], cwd=cwd, capture_output=True, text=True,
                          env={**os.environ, "MPLBACKEND": "Agg", "PYTHONPATH": found})
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_readmes_three_lines_print_slys_heaviest_star_and_its_radius_at_1_4(tmp_path):
    readme = (SOURCE / "README.md").read_text()
    section = readme.split("\n### From Python\n", 1)[1].split("\n### ", 1)[0]
    code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    assert len(code.splitlines()) == 3
    mass, radius = map(float, python("-c", code, cwd=tmp_path).split())
    assert abs(mass - 2.05) < 0.01
    assert abs(radius - 11.7) < 0.1
    assert f"{mass:.3f} M☉ and {radius:.2f} km" in section


def test_the_documents_example_prints_slys_heaviest_star_and_its_radius_at_1_4(tmp_path):
    doc = (SOURCE / "docs" / "python.md").read_text()
    code = re.search(r"```python\n(.*?)```", doc, re.S).group(1)
    assert len(code.splitlines()) == 3
    said = python("-c", code, cwd=tmp_path)
    mass, radius = map(float, re.fullmatch(
        r"SLy: M_max = ([0-9.]+) Msun, R\(1.4 Msun\) = ([0-9.]+) km\n", said).groups())
    assert abs(mass - 2.05) < 0.01
    assert abs(radius - 11.7) < 0.1
    assert "prints `" + said.strip() + "`" in doc


def test_the_example_script_gives_every_named_law(tmp_path):
    said = python(str(SOURCE / "examples" / "python" / "mass_radius.py"), "mr.png", cwd=tmp_path)
    rows = {line.split()[0]: line.split()[1:] for line in said.splitlines()[2:12]}
    assert list(rows) == ["sly", "apr4", "mpa1", "h4", "ms1", "eng", "wff1", "fps", "alf2", "gnh3"]
    assert abs(float(rows["sly"][0]) - 2.05) < 0.01
    assert abs(float(rows["sly"][1]) - 11.7) < 0.1
    drawn = said.splitlines()[-1]
    assert drawn in ("drawn into mr.png",
                     "(matplotlib is not installed: Debian's python3-matplotlib draws the curves)")
    if drawn.startswith("drawn"):
        assert (tmp_path / "mr.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
