// What every reader of a law's file shares: the lines of a text, the words
// of a line with the columns they start at, numbers read from words, and
// the mistake that names where a file is wrong.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace laws {

// A mistake in a file: "file:line:column: what was expected", the line or
// the column left out where it is 0.
class Unreadable : public std::runtime_error {
public:
    Unreadable(const std::string &file, int line, int column, const std::string &what);
};

struct Word {
    std::string text;
    int column; // from 1
};

// The lines of `text`, each without its line end (a DOS one included).
std::vector<std::string> lines(const std::string &text);

// The words of `line`, split at any run of the characters of `separators`.
std::vector<Word> words(const std::string &line, const char *separators);

// True for a line that is blank or a comment, whose first character after
// blanks is '#'.
bool skipped(const std::string &line);

// The finite number the whole word spells; otherwise Unreadable at the
// word's place.
double number(const Word &w, const std::string &file, int line);

// The whole number the word spells.
long integer(const Word &w, const std::string &file, int line);

// The whole file at `path`; Unreadable when there is none.
std::string slurp(const std::string &path);

} // namespace laws
