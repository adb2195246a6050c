/*
 * Cuts a text into lines, a line into words with their columns, and reads words as numbers, and
 * builds the messages for what does not fit. A reader takes the text from slurp, splits it with
 * lines, strips comments with content and splits the rest with words; number and integer then read
 * single words. Mistakes are thrown as Unreadable, whose message starts with the place, the file's
 * name escaped by excerpt. Columns count bytes from 1, not characters.
 */
#include "laws/words.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace laws {

namespace {

// The most characters of input a message quotes.
const std::size_t quoted = 60;

const std::string bom = "\xef\xbb\xbf";

// The character of UTF-8 that starts at s[k], and its length in bytes;
// length 0 where no well-formed character starts there.
char32_t decoded(const std::string &s, std::size_t k, std::size_t &length)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(k);
    // The bytes 0xc0 and 0xc1 could only start overlong forms, and those from 0xf5 up only values
    // above U+10FFFF, so they get length 0 like a stray continuation byte.
    length = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3
                             : lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
    if (length == 0 || k + length > s.size()) {
        length = 0;
        return 0;
    }
    // The shifted mask keeps the lead's own bits, 0x0f for length 3: e2 80 8b gives 2, then 0x80,
    // then 0x200b, the zero-width space.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(k + i) & 0xc0) != 0x80) {
            length = 0;
            return 0;
        }
        c = (c << 6) | (byte(k + i) & 0x3f);
    }
    // The shortest form only, no surrogate halves, nothing above U+10FFFF.
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: e0 80 80 gives 0, below the 0x800 that three bytes must
    // reach, and is refused.
    if (c < least[length] || (c >= 0xd800 && c < 0xe000) || c > 0x10ffff)
        length = 0;
    return c;
}

// Characters a terminal would act on or not show: the C0 and C1 controls,
// DEL, and the invisible and reordering ones of Unicode.
bool hidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2069) || c == 0xfeff;
}

std::string hex(const char *format, unsigned v)
{
    char text[16];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string escaped(char32_t c)
{
    switch (c) {
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    }
    return hex(c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
}

} // namespace

std::string excerpt(const std::string &text)
{
    std::string out;
    std::size_t count = 0; // characters in out
    for (std::size_t k = 0, length = 0; k < text.size(); k += length) {
        char32_t c = decoded(text, k, length);
        std::string piece;
        if (length == 0) {
            piece = hex("\\x%02x", static_cast<unsigned char>(text[k]));
            length = 1;
        } else if (hidden(c)) {
            piece = escaped(c);
        }
        // An escape is as wide as its text, a character one.
        std::size_t width = piece.empty() ? 1 : piece.size();
        // Tested before the piece is added, so an escape is not cut in half; 60 plain characters
        // pass whole, and a 61st brings the dots.
        if (count + width > quoted)
            return out + "...";
        out += piece.empty() ? text.substr(k, length) : piece;
        count += width;
    }
    return out;
}

std::string shown(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

std::string place(const std::string &file, int line, int column)
{
    std::string at = excerpt(file);
    if (line > 0)
        at += ":" + std::to_string(line);
    if (line > 0 && column > 0)
        at += ":" + std::to_string(column);
    return at;
}

Unreadable::Unreadable(const std::string &file, int line, int column, const std::string &what)
    : std::runtime_error(place(file, line, column) + ": " + what)
{
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are kept, so that an index plus 1 is the line's number in the file; a final
        // line end adds no further line.
        out.push_back(line);
    }
    return out;
}

std::string content(const std::string &line, const std::string &file, int n)
{
    // Comes before the scan below, which could otherwise stop at a zero byte of the UTF-16 text
    // and report a control character instead.
    if (n == 1 && (line.compare(0, 2, "\xff\xfe") == 0 || line.compare(0, 2, "\xfe\xff") == 0))
        throw Unreadable(file, n, 1, "expected a text in UTF-8 or ASCII, not one in UTF-16");
    std::string taken = line.substr(0, line.find('#'));
    for (std::size_t k = 0; k < taken.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(taken[k]);
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            throw Unreadable(file, n, static_cast<int>(k) + 1,
                             "expected printable text, not the control character '" +
                                 excerpt(taken.substr(k, 1)) + "'");
    }
    return taken;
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
        // In "1.0, 2.5" the second word gets column 6. A run of separators makes no empty word, so
        // "1,,2" is two words and a missing value shows up as a wrong count.
        out.push_back({line.substr(k, end - k), static_cast<int>(k) + 1});
        k = end;
    }
    return out;
}

bool skipped(const std::string &line)
{
    std::size_t k = line.find_first_not_of(" \t");
    return k == std::string::npos || line[k] == '#';
}

bool spelt(const std::string &text, double &v)
{
    char *end = nullptr;
    // strtod stops at the first character it cannot use, so "1.5x" fails the test below; "1e999"
    // passes as infinity, which number then refuses.
    v = std::strtod(text.c_str(), &end);
    // The end of the text, not a NUL inside it, ends the number.
    return end != text.c_str() && end == text.c_str() + text.size();
}

double number(const Word &w, const std::string &file, int line)
{
    double v = 0;
    if (!spelt(w.text, v))
        throw Unreadable(file, line, w.column, "expected a number, not '" + excerpt(w.text) + "'");
    if (!std::isfinite(v))
        throw Unreadable(file, line, w.column,
                         "expected a finite number, not '" + excerpt(w.text) + "'");
    return v;
}

long integer(const Word &w, const std::string &file, int line, long lo, long hi)
{
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it, so a value left by an earlier call
    // would refuse a good number. The errno test is needed beside the range: an overflow is
    // clamped to the largest long, which hi may equal.
    errno = 0;
    long v = std::strtol(w.text.c_str(), &end, 10);
    bool whole = end != w.text.c_str() && end == w.text.c_str() + w.text.size();
    if (!whole || errno != 0 || v < lo || v > hi)
        throw Unreadable(file, line, w.column,
                         "expected a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi) + ", not '" + excerpt(w.text) + "'");
    return v;
}

std::string slurp(const std::string &path)
{
    // Binary mode keeps the bytes as they stand; lines takes off the carriage return of a DOS line
    // end.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Unreadable(path, 0, 0, std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace laws
