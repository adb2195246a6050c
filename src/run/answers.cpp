/*
 * Turns what the user types into finite doubles and 16-bit integers. answer() takes one word from
 * stdin and hands it to wordvalue, which cuts it to its decimal prefix before strtod sees it;
 * toint then narrows a result for the integer settings. The raw word also stays in the shared
 * `value`, overwritten by the next answer.
 */
#include "run/answers.h"

#include <cctype>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "run/modelset.h"

namespace {

// Length of the longest prefix of `s` that is a decimal number: optional
// sign, digits with an optional point (at least one digit), optional
// exponent. Hexadecimal, inf and nan forms are not decimal numbers.
std::size_t decimalprefix(const std::string &s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    std::size_t mantissa = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expdigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++expdigits;
        }
        // An exponent mark without digits is no part of the number: "2e+" ends after "2", while
        // "2e+3" is taken whole.
        if (expdigits == 0)
            return mantissa;
    }
    return i;
}

} // namespace

double wordvalue(const std::string &word)
{
    std::size_t n = decimalprefix(word);
    if (n == 0)
        return 0.0;
    // strtod alone would also read hexadecimal, inf and nan; given only the prefix, "0x10" yields
    // 0 and "12abc" yields 12.
    std::string number = word.substr(0, n);
    double v = std::strtod(number.c_str(), nullptr);
    if (v > DBL_MAX)
        return DBL_MAX;
    if (v < -DBL_MAX)
        return -DBL_MAX;
    return v;
}

double answer()
{
    std::fflush(stdout);
    int ch = std::getchar();
    while (ch != EOF && std::isspace(ch))
        ch = std::getchar();
    if (ch == EOF) {
        std::fprintf(stderr, "tolveri: input ended before an answer was given\n");
        std::exit(1);
    }
    std::string word;
    while (ch != EOF && !std::isspace(ch)) {
        word.push_back(static_cast<char>(ch));
        ch = std::getchar();
    }
    // Only the stored copy is cut to fit `value` with its terminator; the number below comes from
    // the full word.
    std::size_t kept = word.size() < sizeof value - 1 ? word.size() : sizeof value - 1;
    std::memcpy(value, word.data(), kept);
    value[kept] = '\0';
    return wordvalue(word);
}

std::int16_t toint(double v)
{
    // Both limits are tested before the cast, since converting a double outside the 16-bit range
    // is undefined.
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(v);
}
