/*
 * Splits the text of a law's file into lines and words and turns words into numbers, for the
 * readers to share. Word columns and the caller's line count travel into Unreadable, which makes
 * them the front of its message.
 */
#include "laws/words.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace laws {

namespace {

std::string place(const std::string &file, int line, int column)
{
    std::string at = file;
    if (line > 0)
        at += ":" + std::to_string(line);
    // A column without a line is dropped: "t.txt" with 12 and 5 gives "t.txt:12:5", with 0 and 5
    // just "t.txt".
    if (line > 0 && column > 0)
        at += ":" + std::to_string(column);
    return at;
}

} // namespace

Unreadable::Unreadable(const std::string &file, int line, int column, const std::string &what)
    : std::runtime_error(place(file, line, column) + ": " + what)
{
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // Blank lines are kept, so a caller's count matches the file; a final line end adds no extra
    // line.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::vector<Word> words(const std::string &line, const char *separators)
{
    std::vector<Word> out;
    std::size_t k = 0;
    while (k < line.size()) {
        k = line.find_first_not_of(separators, k);
        if (k == std::string::npos)
            break;
        std::size_t end = line.find_first_of(separators, k);
        if (end == std::string::npos)
            end = line.size();
        // Columns count bytes, a tab being one.
        out.push_back({line.substr(k, end - k), static_cast<int>(k) + 1});
        k = end;
    }
    return out;
}

bool skipped(const std::string &line)
{
    std::size_t k = line.find_first_not_of(" \t");
    // The npos test must come first, since a blank line has no character k. A '#' after other text
    // starts no comment.
    return k == std::string::npos || line[k] == '#';
}

double number(const Word &w, const std::string &file, int line)
{
    char *end = nullptr;
    double v = std::strtod(w.text.c_str(), &end);
    // Refuses a word with no number at its start and one with text left over, as "1.5x".
    if (end == w.text.c_str() || *end != '\0')
        throw Unreadable(file, line, w.column, "expected a number, not '" + w.text + "'");
    // strtod accepts "inf" and "nan", and turns an overflow such as 1e999 into infinity.
    if (!std::isfinite(v))
        throw Unreadable(file, line, w.column, "expected a finite number, not '" + w.text + "'");
    return v;
}

long integer(const Word &w, const std::string &file, int line)
{
    char *end = nullptr;
    // strtol sets errno when out of range but never clears it, so an old value would refuse a good
    // word.
    errno = 0;
    long v = std::strtol(w.text.c_str(), &end, 10);
    if (end == w.text.c_str() || *end != '\0' || errno != 0)
        throw Unreadable(file, line, w.column, "expected a whole number, not '" + w.text + "'");
    return v;
}

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Unreadable(path, 0, 0, std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace laws
