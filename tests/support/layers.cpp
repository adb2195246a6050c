/*
 * Checks source includes and CMake links against an order of folders read from a diagram. floors
 * turns the diagram into a map of folder to number, and the caller passes that map to
 * forbiddenincludes and forbiddenlinks. Both reduce what they find to a pair of folders and ask
 * forbidden, so one set of rules serves headers and libraries alike. An empty reason means the use
 * is allowed; the others are collected as messages.
 */
#include "layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::map<std::string, int> floors(const std::string &architecture)
{
    std::map<std::string, int> floor;
    std::size_t begin = architecture.find("<!-- floors -->");
    std::size_t end = architecture.find("<!-- /floors -->");
    // A missing or reversed pair of markers gives an empty map, by which no folder stands on a
    // floor.
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return floor;
    std::istringstream lines(architecture.substr(begin, end - begin));
    std::string line;
    while (std::getline(lines, line)) {
        // "floor N   folder folder   what they hold": the folders are the
        // words before the first run of two blanks after them.
        std::istringstream words(line);
        std::string word;
        int n;
        if (!(words >> word) || word != "floor" || !(words >> n))
            continue;
        std::string rest;
        std::getline(words, rest);
        // For "floor 2   eos laws   the laws", rest begins at the blanks after the 2, from is 3
        // and gap is 11, so the eight characters "eos laws" are split into folders. Without a gap
        // the rest of the line is taken.
        std::size_t from = rest.find_first_not_of(' ');
        std::size_t gap = rest.find("   ", from);
        std::istringstream folders(rest.substr(from, gap == std::string::npos ? gap : gap - from));
        std::string folder;
        while (folders >> folder)
            floor[folder] = n;
    }
    return floor;
}

namespace {

// The folder of a path relative to src/, "." for a file directly in it.
std::string folderof(const fs::path &relative)
{
    // Only the first part of the path counts, so a file in laws/tables/ belongs to laws and needs
    // no floor of its own for the subfolder.
    return relative.has_parent_path() ? relative.begin()->string() : ".";
}

// The header of a line #include "header", else empty.
std::string included(const std::string &line)
{
    // Blanks may stand before the #, after it and before the quote. A header in angle brackets
    // gives an empty string, which leaves system and library headers out of the check.
    std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#')
        return "";
    std::size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0)
        return "";
    std::size_t open = line.find_first_not_of(" \t", word + 7);
    if (open == std::string::npos || line[open] != '"')
        return "";
    std::size_t close = line.find('"', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

int floorof(const std::map<std::string, int> &floor, const std::string &folder)
{
    auto f = floor.find(folder);
    // -1 marks a folder of no floor, so the floors drawn must be numbered from 0 up.
    return f == floor.end() ? -1 : f->second;
}

bool among(const std::vector<std::string> &folders, const std::string &folder)
{
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

// Why folder `from` may not use folder `to`, or empty when it may; `what`
// names the thing used (a header, a library).
std::string forbidden(const std::map<std::string, int> &floor, const std::string &from,
                      const std::string &to, const std::string &what)
{
    // The order of the tests matters. An unknown folder is refused first, since its -1 would
    // otherwise pass as a lower floor. The rule for folders standing apart comes before the floors
    // are compared, so it holds even when the shunned folder lies lower. What remains allowed is a
    // lower floor or the folder itself. Callers make sure that from has a floor.
    int own = floorof(floor, from);
    int theirs = floorof(floor, to);
    if (theirs < 0)
        return what + " is in a folder of no floor";
    if (among(apart, from) && among(shunned, to))
        return what + " is of " + to + ", which " + from + " stands apart from";
    if (theirs > own)
        return what + " (floor " + std::to_string(theirs) + ") is above " + from + " (floor " +
               std::to_string(own) + ")";
    if (theirs == own && to != from)
        return what + " is of " + to + ", beside " + from + " on floor " + std::to_string(own);
    return "";
}

} // namespace

// These have external linkage only through the extern declarations in the header; a const at
// namespace scope would otherwise be private to its own source file.
const std::vector<std::string> apart = {"laws", "converged", "sequence"};
const std::vector<std::string> shunned = {"eos", "structure", "run", "state", "sweep"};

std::vector<std::string> forbiddenincludes(const std::string &src,
                                           const std::map<std::string, int> &floor)
{
    std::vector<std::string> found;
    for (const auto &entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp")
            continue;
        fs::path relative = fs::relative(entry.path(), src);
        std::string folder = folderof(relative);
        std::string name = (fs::path("src") / relative).string();
        if (floorof(floor, folder) < 0) {
            found.push_back(name + ":1: folder " + folder + " stands on no floor");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::string header = included(line);
            if (header.empty())
                continue;
            // The folder is taken from the header as written, not looked up on disk: a header
            // named without a folder counts as ".", even when it lies beside the file.
            std::string why = forbidden(floor, folder, folderof(fs::path(header)), header);
            if (!why.empty())
                found.push_back(name + ":" + std::to_string(n) + ": " + why);
        }
    }
    return found;
}

std::vector<std::string> forbiddenlinks(const std::string &cmakelists,
                                        const std::map<std::string, int> &floor)
{
    // The folder is what follows the prefix: tolverilaws gives laws, while tolverikernels is held
    // to the floor of eos.
    auto folderoflibrary = [](const std::string &library) {
        std::string folder = library.substr(std::string("tolveri").size());
        return folder == "kernels" ? std::string("eos") : folder;
    };
    std::vector<std::string> found;
    const std::string call = "target_link_libraries(";
    for (std::size_t at = cmakelists.find(call); at != std::string::npos;
         at = cmakelists.find(call, at + 1)) {
        std::size_t close = cmakelists.find(')', at);
        std::istringstream words(cmakelists.substr(at + call.size(), close - at - call.size()));
        std::string library, other;
        words >> library;
        std::string folder = folderoflibrary(library);
        if (library.rfind("tolveri", 0) != 0 || floorof(floor, folder) < 0)
            continue; // the program, the bundle of every library, the tests
        while (words >> other) {
            // This passes over keywords such as PUBLIC and PRIVATE as well as outside libraries.
            if (other.rfind("tolveri", 0) != 0)
                continue;
            // A plain tolveri here leaves an empty folder name, which has no floor, so a library
            // that links it is reported.
            std::string why = forbidden(floor, folder, folderoflibrary(other), other);
            if (!why.empty())
                found.push_back(library + ": " + why);
        }
    }
    return found;
}
