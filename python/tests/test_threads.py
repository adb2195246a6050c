# Many laws at once: curves on several threads are the curves of one
# thread and of each law alone, in the order of the laws; and the laws are
# read by many threads at once, each star (and each star of a given mass)
# the star solved alone.
import itertools
import threading
import warnings

import numpy as np

import tolveri
from conftest import SLY_TABLE, equal


def piecewise():
    """Piecewise laws, as --eos names them, over the span of the published fits."""
    grid = itertools.product([34.2, 34.4, 34.6], [2.6, 3.0, 3.4], [2.4, 3.0], [2.0, 2.8])
    return ["piecewise:logp1=%g,gamma1=%g,gamma2=%g,gamma3=%g" % g for g in grid]


def laws():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        table = tolveri.Law(str(SLY_TABLE), crust="sly")
    return [tolveri.Law(s) for s in piecewise()] + ["sly", tolveri.Law.code(10), table]


def together(call, items, threads):
    """call(item) of every item, the items dealt in turn to `threads` threads
    running at once: the results in the order of the items."""
    results = [None] * len(items)

    def run(first):
        for k in range(first, len(items), threads):
            results[k] = call(items[k])

    started = [threading.Thread(target=run, args=(t,)) for t in range(threads)]
    for t in started:
        t.start()
    for t in started:
        t.join()
    return results


def test_curves_on_many_threads_are_the_curves_of_one():
    given = laws()
    one = tolveri.curves(given, 1e14, 3e15, models=20, jobs=1)
    assert len(one) == len(given)
    for jobs in (3, 16, None):
        many = tolveri.curves(given, 1e14, 3e15, models=20, jobs=jobs)
        for a, b in zip(one, many):
            equal(a, b)
    for law, curve in zip(given, one):
        law = tolveri.Law(law) if isinstance(law, str) else law
        equal(curve, law.curve(1e14, 3e15, models=20))


def test_one_law_read_by_many_threads_at_once():
    law = tolveri.Law("sly")
    densities = np.geomspace(1e14, 3e15, 64)
    alone = [law.star(rho) for rho in densities]
    assert together(law.star, densities, 8) == alone


def test_curves_called_from_two_threads_at_once():
    given = laws()
    expected = tolveri.curves(given, 1e14, 3e15, models=10, jobs=1)
    results = together(lambda _: tolveri.curves(given, 1e14, 3e15, models=10, jobs=4), range(2), 2)
    for result in results:
        for a, b in zip(expected, result):
            equal(a, b)


def test_stars_of_given_masses_on_many_threads_are_those_found_alone():
    law = tolveri.Law("sly")
    masses = np.linspace(1.0, 2.0, 16)
    alone = [law.at_mass(m) for m in masses]
    assert together(law.at_mass, masses, 4) == alone
