"""The mass-radius curves of the named laws, from Python.

    PYTHONPATH=build/python python3 examples/python/mass_radius.py [picture.png]

Solves 200 stars of each named law on every processor, prints each law's
heaviest star and the radius and tidal deformability of its 1.4 Msun star,
and, with matplotlib at hand (Debian's python3-matplotlib), draws the
curves into the picture (mass-radius.png by default).
"""
import sys

import numpy as np

import tolveri

LAWS = ["sly", "apr4", "mpa1", "h4", "ms1", "eng", "wff1", "fps", "alf2", "gnh3"]


def stable(curve):
    """The stars from the lightest up to the heaviest: the stable branch."""
    top = int(np.argmax(curve["converged_mass_msun"]))
    return {key: values[: top + 1] for key, values in curve.items()}


def main():
    curves = tolveri.curves(LAWS, 2e14, 4e15, models=200)
    print(f"{'law':6} {'M max':>7} {'R(1.4)':>7} {'Lambda(1.4)':>12}")
    print(f"{'':6} {'Msun':>7} {'km':>7} {'':>12}")
    for name, curve in zip(LAWS, curves):
        branch = stable(curve)
        mass = branch["converged_mass_msun"]
        # Where the mass rises through 1.4 Msun, the star between two models.
        rising = int(np.argmax(mass >= 1.4))
        if mass[-1] >= 1.4 and rising > 0:
            span = slice(rising - 1, rising + 1)
            radius = np.interp(1.4, mass[span], branch["converged_radius_km"][span])
            tidal = np.interp(1.4, mass[span], branch["converged_lambda"][span])
            print(f"{name:6} {mass[-1]:7.3f} {radius:7.2f} {tidal:12.0f}")
        else:
            print(f"{name:6} {mass[-1]:7.3f} {'-':>7} {'-':>12}")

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
