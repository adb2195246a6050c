// The fields of a partial file's line, between its tabs, and the line
// they make again.
#pragma once

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> tabbed(const std::string &line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        out.push_back(f);
    return out;
}

inline std::string joined(const std::vector<std::string> &fields)
{
    std::string line;
    for (const std::string &f : fields)
        line += (line.empty() ? "" : "\t") + f;
    return line;
}
