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
// its rows and its profiles, the same text of every file of its law, each
// row unchanged, a model of the plan's grid at its density, once. A
// message naming what differs (and the line), or empty when the rows were
// read.
std::string readpartial(const std::string &name, const Options &o, const Plan &p,
                        std::vector<Row> &rows);

// Writes the file anew with what the plan's rows depend on and `rows`, and
// keeps it open; false after a message.
bool startpartial(const std::string &name, const Options &o, const Plan &p,
                  const std::vector<Row> &rows);

// Appends one finished row.
void appendpartial(const Row &r);

// Closes it, and removes it when `remove` is true.
void endpartial(const std::string &name, bool remove);

} // namespace sweep
