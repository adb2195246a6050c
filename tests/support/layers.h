// The floors of the source tree and the check that keeps every include in
// its own folder or on a lower floor. The floors are drawn once, in the
// diagram of docs/architecture.md between its "floors" markers: a line
// "floor N" and the folders of src/ on it ("." for the leaf headers
// directly in src/).
#pragma once

#include <map>
#include <string>
#include <vector>

// Folder to floor, read from the diagram in `architecture`'s text; empty
// when it holds no diagram.
std::map<std::string, int> floors(const std::string &architecture);

// The folders that stand apart from the program's shared state and its
// historic kernels, and the folders they never include or link, whatever
// floor either is drawn on.
extern const std::vector<std::string> apart;
extern const std::vector<std::string> shunned;

// Every project include (#include "folder/name.h") under `src` that the
// floors forbid, as "file:line: what": one of a folder on a higher floor, of
// another folder on the same floor, of a folder on no floor, or of a folder
// in `shunned` from one in `apart`; and every file in a folder of no floor.
std::vector<std::string> forbiddenincludes(const std::string &src,
                                           const std::map<std::string, int> &floor);

// Every library of `cmakelists`'s text (tolveri<folder>, tolverikernels
// standing with eos) that links a project library the same rules forbid.
std::vector<std::string> forbiddenlinks(const std::string &cmakelists,
                                        const std::map<std::string, int> &floor);
