// The names a path is made of, formed once for the file routines, the
// sweep's outputs and the laws read from files.
#pragma once

#include <string>

// The last name of `path`, after its last slash.
inline std::string pathbase(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The directory `path` lies in: "." for a name without one, "/" for a name
// in the root.
inline std::string pathdirectory(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
