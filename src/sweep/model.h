// One model of a sweep: entered and integrated as a one-model set of the
// dialogue by the program's fixed-step integrators, or solved by the
// converged solver.
#pragma once

#include <vector>

#include "converged/converged.h"
#include "sweep/options.h"
#include "sweep/row.h"

namespace sweep {

// The condition-code model at `density` with the options' chemistry,
// D-quark mass and quark switch, as the converged solver takes it.
laws::Condition codemodel(const Options &o, double density);

// The model at `density` by the converged solver: of the --eos law, or of
// the code with the options' chemistry, D-quark mass and quark switch;
// with `profile`, the star at every accepted step.
ConvergedResult convergedmodel(const Options &o, double density,
                               std::vector<ProfilePoint> *profile = nullptr);

// The state a fresh run holds after the option dialogue and the entry of
// one model at `density` with the options' answers, in slot 0; the trace
// switch is left as it is.
void entermodel(const Options &o, double density);

// Integrates one model as a one-model dialogue set with the options' run
// settings; the trace is off and the structure file untouched.
Result runmodel(const Options &o, double density);

// The central pressure the prescribed integrators start from: the law of
// the options' code at `density`, as the model's integrator evaluates it.
double centralpressure(const Options &o, double density);

// How a model with this result and central pressure ended under the step
// limit `looplim`.
Ending ending(const Result &r, double pressure, int looplim);

} // namespace sweep
