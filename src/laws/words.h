// What every reader of a law's file shares: the lines of a text, the part
// of a line a reader takes, the words of a line with the columns they
// start at, numbers read from words, the mistake that names where a file
// is wrong, and a piece of input as a message may quote it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace laws {

// A piece of input as a message quotes it, safe on a terminal and on one
// line: control characters escaped (\n, \t, \x1b), the invisible ones and
// the reordering ones as \u200b or \u202e, bytes that are not UTF-8 as
// \xff; cut after 60 characters, with "..." where it goes on.
std::string excerpt(const std::string &text);

// A number as a message gives it: 7 significant digits.
std::string shown(double v);

// A place in a file, "file:line:column", the line or the column left out
// where it is 0; the file's name as excerpt gives it.
std::string place(const std::string &file, int line, int column);

// A mistake in a file: "file:line:column: what was expected".
class Unreadable : public std::runtime_error {
public:
    Unreadable(const std::string &file, int line, int column, const std::string &what);
};

struct Word {
    std::string text;
    int column; // from 1
};

// The lines of `text`, each without its line end (a DOS one included),
// and without the UTF-8 byte-order mark an editor may put before the
// first.
std::vector<std::string> lines(const std::string &text);

// The part of line `n` of `file` that a reader takes: all before a '#',
// which starts a comment there (a row may end with one). A control
// character in that part, which no word of a law's file holds and no
// message could show, throws Unreadable at its column; so does a first
// line in UTF-16, whose characters are not one byte.
std::string content(const std::string &line, const std::string &file, int n);

// The words of `line`, split at any run of the characters of `separators`.
std::vector<Word> words(const std::string &line, const char *separators);

// True for a line that is blank or a comment, whose first character after
// blanks is '#'.
bool skipped(const std::string &line);

// Whether the whole of `text` spells a number, as strtod reads one; the
// number, which may be infinite, in `v`.
bool spelt(const std::string &text, double &v);

// The finite number the whole word spells; otherwise Unreadable at the
// word's place.
double number(const Word &w, const std::string &file, int line);

// The whole number from `lo` to `hi` the word spells; otherwise
// Unreadable at the word's place.
long integer(const Word &w, const std::string &file, int line, long lo, long hi);

// The whole file at `path`; Unreadable when there is none.
std::string slurp(const std::string &path);

} // namespace laws
