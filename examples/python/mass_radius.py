"""The mass-radius curves of the named laws, from Python.

    PYTHONPATH=build/python python3 examples/python/mass_radius.py [picture.png]

Solves 200 stars of each named law on every processor for the curves,
prints each law's heaviest star and the radius and tidal deformability of
its 1.4 Msun star (the star of exactly that mass, found on the solver),
and, with matplotlib at hand (Debian's python3-matplotlib), draws the
curves into the picture (mass-radius.png by default).
"""
import sys

import tolveri

LAWS = ["sly", "apr4", "mpa1", "h4", "ms1", "eng", "wff1", "fps", "alf2", "gnh3"]


def main():
    laws = [tolveri.Law(name) for name in LAWS]
    curves = tolveri.curves(laws, 2e14, 4e15, models=200)
    print(f"{'law':6} {'M max':>7} {'R(1.4)':>7} {'Lambda(1.4)':>12}")
    print(f"{'':6} {'Msun':>7} {'km':>7} {'':>12}")
    for name, law in zip(LAWS, laws):
        summary = law.summary(2e14, 4e15, at_mass=1.4)
        heaviest = max(b["max_mass_msun"] for b in summary["branches"])
        star = summary["at_mass"][0].get("star")
        if star:
            print(f"{name:6} {heaviest:7.3f} {star['converged_radius_km']:7.2f} "
                  f"{star['converged_lambda']:12.0f}")
        else:
            print(f"{name:6} {heaviest:7.3f} {'-':>7} {'-':>12}")

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("(matplotlib is not installed: Debian's python3-matplotlib draws the curves)")
        return
    picture = sys.argv[1] if len(sys.argv) > 1 else "mass-radius.png"
    figure, axes = plt.subplots(figsize=(6, 5))
    for name, curve in zip(LAWS, curves):
        axes.plot(curve["converged_radius_km"], curve["converged_mass_msun"], label=name)
    axes.set_xlim(8, 16)
    axes.set_ylim(0, 3)
    axes.set_xlabel("radius (km)")
    axes.set_ylabel("mass (Msun)")
    axes.set_title(f"TOLVERI {tolveri.__version__}: the named laws")
    axes.legend(ncol=2)
    figure.savefig(picture, dpi=120)
    print(f"drawn into {picture}")


if __name__ == "__main__":
    main()
