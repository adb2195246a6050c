// The partial file: the rows of a sweep as they finish, so that an
// interrupted sweep resumes where it stopped.
#pragma once

#include <string>
#include <vector>

#include "sweep/options.h"
#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// Takes the rows of an earlier run of the same sweep: the same options of
// its rows and its profiles, the same text of every file of each law,
// each row unchanged, a model of its law's grid at its density, once. A
// message naming what differs (and the line), or empty when the rows were
// read.
std::string readpartial(const std::string &name, const Options &o, const std::vector<Plan> &plans,
                        std::vector<Row> &rows);

// Writes the file anew with what the plans' rows depend on and `rows`, and
// keeps it open; false after a message.
bool startpartial(const std::string &name, const Options &o, const std::vector<Plan> &plans,
                  const std::vector<Row> &rows);

// A finished row's line of the file, as a worker writes it for the sweep.
std::string partialline(const Row &r);

// Appends the lines of finished rows, and whether a file is kept to append
// them to.
void appendpartial(const std::string &lines);
bool keepingpartial();

// Closes it, and removes it when `remove` is true.
void endpartial(const std::string &name, bool remove);

} // namespace sweep
