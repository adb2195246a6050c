// The fields of a line between its separators: a CSV file's between its
// commas, a partial file's between its tabs, and the partial file's line
// they make again.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// The fields of `line` between the separators `sep`; a separator at its
// end is followed by no field.
inline std::vector<std::string> fieldsof(const std::string &line, char sep)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, sep);)
        out.push_back(f);
    return out;
}

inline std::vector<std::string> tabbed(const std::string &line) { return fieldsof(line, '\t'); }

inline std::string joined(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &f : fields)
        line += (line.empty() ? "" : "\t") + f;
    return line;
}
