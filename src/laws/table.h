// The plain table: columns separated by blanks, tabs or commas, '#'
// comments (on lines of their own or at the end of a row), and a first
// line naming each column with its unit in brackets, as
// "nb[1/fm3] e[MeV/fm3] p[MeV/fm3]".
#pragma once

#include <string>
#include <vector>

#include "laws/rows.h"

namespace laws {

// The rows of the table at `path`, in CGS; a mistake throws Unreadable
// naming the file, the line, the column and what was expected. The
// columns it does not read are named in one line added to `notes`.
Rows readtable(const std::string &path, std::vector<std::string> &notes);

} // namespace laws
