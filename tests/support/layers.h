// The floors of the source tree and the check that keeps every include on
// its own floor or below. The floors are drawn once, in the diagram of
// docs/architecture.md between its "floors" markers: a line "floor N" and
// the folders of src/ on it ("." for the leaf headers directly in src/).
#pragma once

#include <map>
#include <string>
#include <vector>

// Folder to floor, read from the diagram in `architecture`'s text; empty
// when it holds no diagram.
std::map<std::string, int> floors(const std::string &architecture);

// Every project include (#include "folder/name.h") under `src` whose folder
// stands on a higher floor than the including file's, or on no floor, as
// "file:line: what"; and every file in a folder of no floor.
std::vector<std::string> upwardincludes(const std::string &src,
                                        const std::map<std::string, int> &floor);

// Every library of `cmakelists`'s text (tolveri<folder>, tolverikernels
// standing with eos) that links a project library on a higher floor.
std::vector<std::string> upwardlinks(const std::string &cmakelists,
                                     const std::map<std::string, int> &floor);
