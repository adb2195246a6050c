#!/usr/bin/python3
"""The converged sweep as the obvious script would do it: SciPy's DOP853
integrating the TOV equations in radius from a small central sphere to the
surface event, with the density of a pressure taken in closed form on each
power-law piece. It stands beside TOLVERI in the benchmark, so that its
models per second and its worst error can be compared on the same law.

    tov_scipy.py LAW FROM TO MODELS RTOL [REFERENCE.csv]

LAW is code10 (the Harrison-Wheeler fit, with the program's constants) or a
named piecewise law of data/piecewise.txt (today's constants). It prints
one line: models, seconds, models per second and, with a reference CSV of
the same densities (columns mass and radius_km), the worst relative error
in mass and in radius.
"""

import csv
import math
import os
import sys
import time

import numpy as np
from scipy.integrate import solve_ivp

HERE = os.path.dirname(os.path.abspath(__file__))


class Pieces:
    """P = K rho^gamma on (lo, hi], e = (1 + a) rho + P / ((gamma - 1) c^2)
    for the piecewise laws; for code 10 the energy density comes from the
    first law summed over the pieces below, as the program's closed forms
    have it."""

    def __init__(self, pieces, g, c, msun, firstlaw):
        self.pieces = pieces  # (K, gamma, lo, hi, a)
        self.g, self.c, self.msun = g, c, msun
        self.firstlaw = firstlaw
        self.centre = math.inf

    def pressure(self, rho):
        for k, gam, lo, hi, _ in self.pieces:
            if lo < rho <= hi:
                return k * rho**gam
        raise ValueError(rho)

    def density(self, p):
        # TOLVERI's rule where a law gives two densities for one pressure:
        # the densest matter that holds it and is not denser than the
        # centre; where the pressure steps up, the pressures in the gap are
        # held at the step's density.
        for k, gam, lo, hi, _ in reversed(self.pieces):
            rho = (p / k) ** (1.0 / gam)
            if lo < rho <= hi * (1 + 1e-12) and rho <= self.centre * (1 + 1e-12):
                return rho, (k, gam, lo, hi)
        for k, gam, lo, hi, _ in self.pieces:
            if lo > 0 and k * lo**gam > p:
                return lo, (k, gam, lo, hi)
        k, gam, lo, hi, _ = self.pieces[0]
        return (p / k) ** (1.0 / gam), (k, gam, lo, hi)

    def energy(self, p):
        rho, (k, gam, lo, hi) = self.density(p)
        c2 = self.c * self.c
        if not self.firstlaw:
            a = next(q[4] for q in self.pieces if q[2] == lo)
            return (1.0 + a) * rho + p / ((gam - 1.0) * c2)
        u = 0.0
        for kk, gg, l, h, _ in self.pieces:
            if rho > l:
                top = min(rho, h)
                u += kk * (top ** (gg - 1.0) - (l ** (gg - 1.0) if l > 0 else 0.0)) / (gg - 1.0)
        return rho + rho * u / c2


def code10():
    ln10 = math.log(10.0)
    fit = [(1.818182, 12.27273, 0.0, 1e7), (1.02273, 17.840878, 1e7, 10**11.4),
           (0.5556, 23.166667, 10**11.4, 10**12.3), (1.5909091, 10.431818, 10**12.3, math.inf)]
    pieces = [(math.exp(2.3025851 * b), 2.3025851 * a / ln10, lo, hi, 0.0) for a, b, lo, hi in fit]
    return Pieces(pieces, 6.67e-8, 2.9979e10, 1.9892e33, True)


def piecewise(name):
    """The named law of data/piecewise.txt on the four-piece crust fit of
    the same file, its pieces joined with P and e continuous."""
    crust, core, divisions = [], None, None
    with open(os.path.join(HERE, "..", "data", "piecewise.txt")) as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) >= 4 and words[0] == "crust":
                crust.append((float(words[1]), float(words[2]), math.inf if words[3] == "core" else float(words[3])))
            elif len(words) >= 3 and words[0] == "divisions":
                divisions = (10 ** float(words[1]), 10 ** float(words[2]))
            elif len(words) >= 6 and words[0] == "law" and words[1] == name:
                core = tuple(float(w) for w in words[2:6])
    if core is None:
        raise SystemExit("tov_scipy.py: no law %s in data/piecewise.txt" % name)
    g = 6.67430e-8
    c = 2.99792458e10
    c2 = c * c
    logp1, g1, g2, g3 = core
    rho1, rho2 = divisions
    k1 = 10**logp1 / rho1**g1
    k2 = k1 * rho1**g1 / rho1**g2
    k3 = k2 * rho2**g2 / rho2**g3
    kc = [(kk * c2, gg, hi) for kk, gg, hi in crust]
    kl, gl, _ = kc[-1]
    join = (kl / k1) ** (1.0 / (g1 - gl))
    bounds = [0.0] + [hi for _, _, hi in kc[:-1]] + [join, rho1, rho2, math.inf]
    laws = [(kk, gg) for kk, gg, _ in kc] + [(k1, g1), (k2, g2), (k3, g3)]
    pieces, a = [], 0.0
    for i, (kk, gg) in enumerate(laws):
        lo, hi = bounds[i], bounds[i + 1]
        if i > 0:
            kp, gp = laws[i - 1]
            ap = pieces[-1][4]
            # e continuous at lo: (1 + a) lo + P / ((gamma - 1) c^2) on both
            # sides, each side with its own pressure (the crust fit's pieces
            # meet only to the digits of their published constants).
            a = ap + (kp * lo**gp / (gp - 1.0) - kk * lo**gg / (gg - 1.0)) / (c2 * lo)
        pieces.append((kk, gg, lo, hi, a))
    return Pieces(pieces, g, c, 1.3271244e26 / g, False)


def model(law, rho0, rtol):
    law.centre = rho0
    g, c = law.g, law.c
    c2 = c * c
    p0 = law.pressure(rho0)
    e0 = law.energy(p0)
    # A small sphere about the centre, from the leading terms of the series:
    # P = Pc - (2 pi / 3) G (e + P/c^2)(e + 3P/c^2) r^2, m = (4 pi / 3) e r^3.
    r0 = 1e-3 * math.sqrt(p0 / (g * e0 * e0))
    m0 = 4.0 / 3.0 * math.pi * r0**3 * e0
    p0 -= 2.0 * math.pi / 3.0 * g * (e0 + p0 / c2) * (e0 + 3.0 * p0 / c2) * r0 * r0

    def rhs(r, y):
        p, m = y
        if p <= 0.0:
            return [0.0, 0.0]
        e = law.energy(p)
        dp = -g * (e + p / c2) * (m + 4.0 * math.pi * r**3 * p / c2) / (r * r * (1.0 - 2.0 * g * m / (r * c2)))
        return [dp, 4.0 * math.pi * r * r * e]

    pc = p0

    def surface(r, y):
        return y[0] - 1e-30 * pc

    surface.terminal = True
    sol = solve_ivp(rhs, (r0, 1e12), [p0, m0], method="DOP853", rtol=rtol, atol=0.0, events=surface)
    r = sol.t_events[0][0]
    m = sol.y_events[0][0][1]
    return m / law.msun, r / 1e5


def main():
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    name, lo, hi, n, rtol = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
    law = code10() if name == "code10" else piecewise(name)
    densities = np.logspace(math.log10(lo), math.log10(hi), n)
    start = time.perf_counter()
    results = [model(law, rho, rtol) for rho in densities]
    seconds = time.perf_counter() - start
    line = "%d models %.3f s %.1f models/s" % (n, seconds, n / seconds)
    if len(sys.argv) == 7:
        with open(sys.argv[6]) as f:
            rows = list(csv.DictReader(f))
        dm = max(abs(m - float(r["mass"])) / float(r["mass"]) for (m, _), r in zip(results, rows))
        dr = max(abs(x - float(r["radius_km"])) / float(r["radius_km"]) for (_, x), r in zip(results, rows))
        line += " worst mass %.2e radius %.2e" % (dm, dr)
    print(line)


if __name__ == "__main__":
    main()
