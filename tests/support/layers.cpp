#include "layers.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

std::map<std::string, int> floors(const std::string &architecture)
{
    std::map<std::string, int> floor;
    std::size_t begin = architecture.find("<!-- floors -->");
    std::size_t end = architecture.find("<!-- /floors -->");
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return floor;
    std::istringstream lines(architecture.substr(begin, end - begin));
    static const std::regex row(R"(^\s*floor\s+(\d+)\s+(.*)$)");
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_match(line, m, row)) {
            std::istringstream folders(m[2].str());
            std::string folder;
            while (folders >> folder)
                floor[folder] = std::stoi(m[1].str());
        }
    return floor;
}

namespace {

// The folder of a path relative to src/, "." for a file directly in it.
std::string folderof(const fs::path &relative)
{
    return relative.has_parent_path() ? relative.begin()->string() : ".";
}

int floorof(const std::map<std::string, int> &floor, const std::string &folder)
{
    auto f = floor.find(folder);
    return f == floor.end() ? -1 : f->second;
}

} // namespace

std::vector<std::string> upwardincludes(const std::string &src,
                                        const std::map<std::string, int> &floor)
{
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const auto &entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp")
            continue;
        fs::path relative = fs::relative(entry.path(), src);
        std::string folder = folderof(relative);
        int own = floorof(floor, folder);
        std::string name = (fs::path("src") / relative).string();
        if (own < 0) {
            found.push_back(name + ":1: folder " + folder + " stands on no floor");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!std::regex_search(line, m, include))
                continue;
            std::string target = folderof(fs::path(m[1].str()));
            int theirs = floorof(floor, target);
            if (theirs < 0)
                found.push_back(name + ":" + std::to_string(n) + ": " + m[1].str() +
                                " is in a folder of no floor");
            else if (theirs > own)
                found.push_back(name + ":" + std::to_string(n) + ": " + m[1].str() + " (floor " +
                                std::to_string(theirs) + ") is above " + folder + " (floor " +
                                std::to_string(own) + ")");
        }
    }
    return found;
}

std::vector<std::string> upwardlinks(const std::string &cmakelists,
                                     const std::map<std::string, int> &floor)
{
    auto folderoflibrary = [](const std::string &library) {
        std::string folder = library.substr(std::string("tolveri").size());
        return folder == "kernels" ? std::string("eos") : folder;
    };
    static const std::regex link(R"(target_link_libraries\(\s*(tolveri\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)\s+([^)]*)\))");
    std::vector<std::string> found;
    for (std::sregex_iterator m(cmakelists.begin(), cmakelists.end(), link), end; m != end; ++m) {
        std::string library = (*m)[1].str();
        int own = floorof(floor, folderoflibrary(library));
        if (own < 0)
            continue; // the program and the bundle of every library
        std::istringstream linked((*m)[2].str());
        std::string other;
        while (linked >> other) {
            if (other.rfind("tolveri", 0) != 0)
                continue;
            int theirs = floorof(floor, folderoflibrary(other));
            if (theirs > own)
                found.push_back(library + " links " + other);
        }
    }
    return found;
}
