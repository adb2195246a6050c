#include "state/answers.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state/ending.h"
#include "state/modelset.h"

namespace {

// A count of digits that saturates, far beyond any exponent a double has.
constexpr long long bound = 1000000000000LL;

long long bounded(long long v) { return v > bound ? bound : (v < -bound ? -bound : v); }

// The word as a message quotes it: at most 40 characters, a control
// character or a byte beyond ASCII as \xNN, so that the terminal shows it
// and runs none of it.
std::string quoted(const char *word, bool cut)
{
    std::string text = "\"";
    int shown = 0;
    for (const char *at = word; *at && shown < 40; ++at, ++shown) {
        unsigned char ch = static_cast<unsigned char>(*at);
        if (ch < 0x20 || ch >= 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", ch);
            text += code;
        } else {
            text += static_cast<char>(ch);
        }
    }
    if (cut || word[shown] != '\0')
        text += "...";
    return text + "\"";
}

// Says on stderr when the number an answer gives is not the word typed:
// a word that is not wholly a number, or a number beyond the range of
// doubles either way. `nearest` is the number's nearest double, `v` what
// the answer gives.
void saytaken(const Decimal &number, bool whole, bool cut, double nearest, double v)
{
    const char *why = nullptr;
    if (!whole || !number.complete())
        why = "is not a number";
    else if (std::isinf(nearest))
        why = "is beyond the range of numbers";
    else if (nearest == 0 && number.count > 0)
        why = "is below the smallest number above 0";
    if (why)
        std::fprintf(stderr, "tolveri: the answer %s %s: taken as %g\n",
                     quoted(value, cut).c_str(), why, v);
}

double clamped(double v)
{
    if (v > DBL_MAX)
        return DBL_MAX;
    if (v < -DBL_MAX)
        return -DBL_MAX;
    return v;
}

} // namespace

bool Decimal::take(char ch)
{
    bool numeral = ch >= '0' && ch <= '9';
    switch (state) {
    case start:
        if (ch == '+' || ch == '-') {
            negative = ch == '-';
            state = sign;
            return true;
        }
        [[fallthrough]];
    case sign:
    case whole:
    case point:
    case fraction:
        if (ch == '.' && (state == start || state == sign || state == whole)) {
            state = point;
            return true;
        }
        if ((ch == 'e' || ch == 'E') && digit) {
            state = exponent;
            return true;
        }
        if (!numeral)
            return false;
        digit = true;
        state = state == point || state == fraction ? fraction : whole;
        // Leading zeros are not stored: "0.0012" keeps the digits 12 with scale -2, which is
        // 0.12e-2.
        if (count == 0 && ch == '0') {
            // A leading zero after the point moves the digits that follow.
            if (state == fraction)
                scale = bounded(scale - 1);
            return true;
        }
        // Whole digits count here even when they are too many to store, so the magnitude stays
        // right.
        if (state == whole)
            scale = bounded(scale + 1);
        if (count < kept)
            digits[count++] = ch;
        else if (ch != '0')
            more = true;
        return true;
    case exponent:
        if (ch == '+' || ch == '-') {
            exponentnegative = ch == '-';
            state = exponentsign;
            return true;
        }
        [[fallthrough]];
    case exponentsign:
    case exponentdigits:
        if (!numeral)
            return false;
        state = exponentdigits;
        // Bounding after each digit keeps the next multiplication by 10 far from overflow.
        power = bounded(power * 10 + (ch - '0'));
        return true;
    }
    return false;
}

bool Decimal::complete() const
{
    return digit && state != exponent && state != exponentsign;
}

double Decimal::nearest() const
{
    if (count == 0)
        return digit && negative ? -0.0 : 0.0;
    // "12.5e3" has digits 125 and scale 2, so e becomes 5 and the text 0.125e5.
    long long e = scale;
    if (state == exponentdigits)
        e = bounded(e + (exponentnegative ? -power : power));
    std::string text = negative ? "-0." : "0.";
    text.append(digits, static_cast<std::size_t>(count));
    if (more)
        text += '1';
    text += "e" + std::to_string(e);
    return std::strtod(text.c_str(), nullptr);
}

double wordvalue(const std::string &word)
{
    Decimal number;
    for (char ch : word)
        if (!number.take(ch))
            break;
    return clamped(number.nearest());
}

namespace {

// The next word, as answer() reads it; `remark` says when its number is not
// the word typed.
double nextanswer(bool remark)
{
    std::fflush(stdout);
    int ch = std::getchar();
    while (ch != EOF && std::isspace(ch))
        ch = std::getchar();
    if (ch == EOF) {
        std::fprintf(stderr, "tolveri: input ended before an answer was given\n");
        endstatus();
        std::exit(1);
    }
    Decimal number;
    bool innumber = true;
    bool cut = false;
    std::size_t typed = 0;
    while (ch != EOF && !std::isspace(ch)) {
        if (typed < sizeof value - 1)
            value[typed++] = static_cast<char>(ch);
        else
            cut = true;
        if (innumber)
            innumber = number.take(static_cast<char>(ch));
        ch = std::getchar();
    }
    value[typed] = '\0';
    double nearest = number.nearest();
    double v = clamped(nearest);
    if (remark)
        saytaken(number, innumber, cut, nearest, v);
    return v;
}

} // namespace

double answer() { return nextanswer(true); }

double anyanswer() { return nextanswer(false); }

std::int16_t toint(double v)
{
    // Converting a double outside the 16-bit range is undefined, so both limits are tested before
    // the cast.
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(v);
}
