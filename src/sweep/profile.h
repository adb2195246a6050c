// The converged models' profiles: one CSV file a model in the directory
// --profile names, the star at every accepted step of the solver.
#pragma once

#include <string>
#include <vector>

#include "converged/converged.h"

namespace sweep {

// The file of model `model` in `dir`: model-0000.csv, model-0001.csv, ...
std::string profilepath(const std::string &dir, int model);

// Makes `dir` when it is missing; false after a message on stderr when
// there is no directory of that name to write into.
bool profiledirectory(const std::string &dir);

// The profile of model `model`, written whole; false after a message on
// stderr.
bool writeprofile(const std::string &dir, int model, const std::vector<ProfilePoint> &points);

} // namespace sweep
