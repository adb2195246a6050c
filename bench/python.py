"""The Python module's speed beside the command's (scripts/bench.sh):

    PYTHONPATH=build/python python3 bench/python.py BUILD JOBS

1. law.star: the time a call takes beyond the solver's own, on 200 SLy
   stars from 1e14 to 3e15 g/cm^3; the solver's own time is bench_converged's
   in C++, and law.curve's per star (one conversion for all of them).
   Target: at most 10 us a call.
2. tolveri.curves of 1,000 piecewise laws x 50 stars on JOBS threads, beside
   the command's --eos-list run of the same laws on JOBS workers. Target:
   within 1.2 times the command's wall time.
"""
import random
import re
import subprocess
import sys
import tempfile
import time

import numpy as np

import tolveri


def best(run, repeats=7):
    """The shortest wall time of `run` over `repeats` calls, s."""
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def starcost(build):
    law = tolveri.Law("sly")
    densities = np.geomspace(1e14, 3e15, 200).tolist()
    star = best(lambda: [law.star(rho) for rho in densities]) / len(densities)
    curve = best(lambda: law.curve(1e14, 3e15, models=len(densities))) / len(densities)
    rates = []
    for _ in range(7):
        said = subprocess.run([f"{build}/bench/bench_converged", "sly", "1e14", "3e15", "200", "1e-10", "1"],
                              capture_output=True, text=True, check=True).stdout
        rates.append(float(re.search(r"([0-9.]+) models/s", said).group(1)))
    solver = 1 / max(rates)
    print("law.star, 200 SLy stars, 1e14 to 3e15 g/cm^3")
    print(f"  solver alone (bench_converged)  {solver * 1e6:8.1f} us a star")
    print(f"  law.curve                       {curve * 1e6:8.1f} us a star")
    print(f"  law.star                        {star * 1e6:8.1f} us a call")
    extra = star - solver
    print(f"  law.star beyond the solver      {extra * 1e6:8.1f} us ({(star - curve) * 1e6:.1f} us beyond "
          f"law.curve); at most 10 us: {'met' if extra <= 10e-6 else 'NOT MET'}")


def piecewise(count):
    """`count` piecewise laws over the span of the published fits."""
    draw = random.Random(33)
    return ["piecewise:logp1=%.3f,gamma1=%.3f,gamma2=%.3f,gamma3=%.3f"
            % (draw.uniform(34.1, 34.7), draw.uniform(2.5, 3.5), draw.uniform(2.0, 3.4),
               draw.uniform(1.8, 3.2)) for _ in range(count)]


def manylaws(build, jobs):
    given = piecewise(1000)
    laws = [tolveri.Law(s) for s in given]
    one = best(lambda: tolveri.curves(laws[:100], 1e14, 3e15, models=50, jobs=1), 3) * 10
    many = best(lambda: tolveri.curves(laws, 1e14, 3e15, models=50, jobs=jobs), 3)
    loaded = best(lambda: tolveri.curves(given, 1e14, 3e15, models=50, jobs=jobs), 3)
    with tempfile.TemporaryDirectory() as d:
        with open(f"{d}/laws.txt", "w") as f:
            f.write("".join(s + "\n" for s in given))
        what = f"--eos-list of the same laws, --no-modes, --jobs {jobs}"
        words = [f"{build}/tolveri", "sweep", "--eos-list", f"{d}/laws.txt", "--no-modes", "--from", "1e14",
                 "--to", "3e15", "--models", "50", "--jobs", str(jobs), "--csv", f"{d}/c.csv"]
        theirs = best(lambda: subprocess.run(words, check=True, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL), 3)
    print(f"\ntolveri.curves, 1,000 piecewise laws x 50 stars, 1e14 to 3e15 g/cm^3")
    print(f"  1 thread (from 100 laws)       {one:8.3f} s wall")
    print(f"  {jobs} threads                    {many:8.3f} s wall, {one / many:.1f} times faster, "
          f"{50000 / many:.0f} stars/s")
    print(f"  {jobs} threads, from their names  {loaded:8.3f} s wall")
    print(f"  the command: {what}  {theirs:.3f} s wall")
    print(f"  within 1.2 times the command: {many / theirs:.2f}: {'met' if many <= 1.2 * theirs else 'NOT MET'}")


if __name__ == "__main__":
    starcost(sys.argv[1])
    manylaws(sys.argv[1], int(sys.argv[2]))
