// The converged models' profiles: one CSV file a model in the directory
// --profile names, the star at every accepted step of the solver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "sweep/row.h"

namespace sweep {

// The file of model `model` in `dir`: model-0000.csv, model-0001.csv, ...
std::string profilepath(const std::string &dir, int model);

// Whether `name` is the name profilepath gives a profile file.
bool isprofile(const std::string &name);

// Makes `dir` when it is missing; false after a message on stderr when
// there is no directory of that name to write into.
bool profiledirectory(const std::string &dir);

// A profile as writeprofile leaves it.
struct Written {
    bool written = false;    // the file is in place
    std::uint32_t check = 0; // the CRC-32 of its text
    std::string why;         // the system's reason when it is not
};

// The profile of model `model`, written whole; with `eigenfunction`, its
// fundamental radial mode's xi and Delta P / P at each point, interpolated
// linearly in ln P between the mode's own points, and empty beyond them.
// In a worker, whose failures the tally keeps unsaid: the sweep sums them up.
Written writeprofile(const std::string &dir, int model, const std::vector<ProfilePoint> &points,
                     const std::vector<ModePoint> *eigenfunction = nullptr);

// Whether the row's profile is still the file its model wrote: there,
// whole, and of the check value the row keeps.
bool profileintact(const std::string &dir, const Row &r);

} // namespace sweep
