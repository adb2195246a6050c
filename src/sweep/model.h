// One model of a sweep and its row: entered and integrated as a one-model
// set of the dialogue by the program's fixed-step integrators, and solved
// by the converged solver.
#pragma once

#include <vector>

#include "converged/converged.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// The row of `model` by every run the plan asks for: the prescribed
// integrators at the divisor (and at two and four times it with
// --extrapolate) and the converged solver, with `profile` its star at every
// accepted step and `eigenfunction` its fundamental radial mode's. It
// touches nothing but the model set the prescribed integrators run on.
Row row(const Plan &p, const Model &model, std::vector<ProfilePoint> *profile = nullptr,
        std::vector<ModePoint> *eigenfunction = nullptr);

// The condition-code model of the plan at `density`, as the converged
// solver and the entry take it.
laws::Condition codemodel(const Plan &p, double density);

// How the converged solver solves the plan's stars, its rows and every
// star its searches find: by the gravity of --gravity (a condition code
// takes its own), with the observables unless --no-observables.
Solve lawsolve(const Plan &p);

// The model at `density` by the converged solver: of the --eos law, or of
// the plan's code; with `profile`, the star at every accepted step.
ConvergedResult convergedmodel(const Plan &p, double density,
                               std::vector<ProfilePoint> *profile = nullptr);

// The state a fresh run holds after the option dialogue with the answers
// of `how` and the entry of `model` in slot 0; the trace switch is left as
// it is.
void entermodel(const laws::Condition &model, const Settings &how);

// Integrates `model` as a one-model dialogue set with the run settings of
// `how`; the trace is off and the structure file untouched.
Result runmodel(const laws::Condition &model, const Settings &how);

// The central pressure the prescribed integrators start from: the law of
// the model's code at its density, as its integrator evaluates it.
double centralpressure(const laws::Condition &model, const Settings &how);

// How a model with this result and central pressure ended under the step
// limit `looplim`.
Ending ending(const Result &r, double pressure, int looplim);

} // namespace sweep
