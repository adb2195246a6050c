// The heaviest stars of a sweep: every interior maximum of the mass along
// it, refined, and what each one is.
#pragma once

#include <string>
#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// A row's mass by the solver, solar masses: the converged one, or the
// prescribed integrators' upper-bound mass; and its radius in km: the
// converged one, or the prescribed polar radius.
double massof(const Row &r, Solver solver);
double radiusof(const Row &r, Solver solver);

// What a maximum of the mass along the sweep coincides with, when it is
// not the law's physics: a change of the prescribed shell-width band, the
// fixed step's own error (the mass of the step taken to zero has no
// maximum there), or a joint of the law where its pressure or its slope
// jumps.
enum class Break { none, band, step, joint };


// An interior local maximum of the mass along the sweep, refined until the
// density step is below 1e-4 in log10: the upper-bound mass of the
// prescribed integrators, or the converged mass with Solver::converged.
struct Maximum {
    Row best;                             // the heaviest model of the refinement
    Break at = Break::none;
    double widthbelow = 0, widthabove = 0; // shell widths across a band change, cm
    double joint = 0;                     // density of the joint, g/cm^3
    // The branches either side by the turning-point rule (converged only).
    Stability below = Stability::unknown, above = Stability::unknown;
    double concentration = 0;             // central over mean density
};

// Whether the star of a maximum is an envelope giant: a small core in a
// vast envelope, not a neutron star or a white dwarf.
bool envelopegiant(const Maximum &max);

// Every interior local maximum among the models that reached their
// surface, heaviest first; `found` is false when none did, and `heaviest`
// is the heaviest such model of the sweep itself, at an end of it or not.
struct Maxima {
    bool found = false;
    Row heaviest;
    int end = 0; // -1: the heaviest is the first model, 1: the last, 0: neither
    std::vector<Maximum> all;
};
Maxima findmaxima(const Plan &p, const std::vector<Row> &rows,
                  Solver solver = Solver::prescribed);

// The --max lines of one solver's maxima: one a maximum, heaviest first,
// a maximum at a break told as that, and a line when none is the law's;
// each star they name whose sound would outrun light is named acausal.
std::string maximalines(const Plan &p, const Maxima &maxima, Solver solver);

} // namespace sweep
