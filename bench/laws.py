#!/usr/bin/python3
"""Random piecewise laws for the many-laws benchmark, from a fixed seed:

    laws.py [COUNT [SEED]] > piecewise-1000.csv

logp1 uniform in [34.0, 34.8] and Gamma1, Gamma2, Gamma3 uniform in
[1.5, 4.5], written as the CSV of the header logp1,gamma1,gamma2,gamma3.
A draw whose core meets the crust fit outside the fit's last piece is no
law (a low Gamma1 under a high logp1): it is drawn again, so every row
is one that both solvers take. The crust's last piece and the core's
first division are read from data/piecewise.txt."""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
C = 2.99792458e10


def crust():
    """The last crust piece (K c^2, Gamma, lowest density) and rho1."""
    pieces, rho1 = [], None
    with open(os.path.join(HERE, "..", "data", "piecewise.txt")) as f:
        for line in f:
            w = line.split()
            if w and w[0] == "crust":
                pieces.append((float(w[1]) * C * C, float(w[2]), w[3]))
            elif w and w[0] == "divisions":
                rho1 = 10.0 ** float(w[1])
    lowest = float(pieces[-2][2])
    return pieces[-1][0], pieces[-1][1], lowest, rho1


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 32
    k, gamma, lowest, rho1 = crust()
    draw = random.Random(seed)
    print("logp1,gamma1,gamma2,gamma3")
    made = 0
    while made < count:
        row = "%.6f,%.6f,%.6f,%.6f" % (draw.uniform(34.0, 34.8),
                                       *(draw.uniform(1.5, 4.5) for _ in range(3)))
        logp1, g1 = (float(v) for v in row.split(",")[:2])
        # Where the crust's K rho^Gamma meets the core's k1 rho^Gamma1
        # (Gamma1 > Gamma throughout the range).
        join = (k / (10.0 ** logp1 / rho1 ** g1)) ** (1.0 / (g1 - gamma))
        if not lowest < join < rho1:
            continue
        print(row)
        made += 1


if __name__ == "__main__":
    main()
