// Reading the user's answers: one whitespace-delimited word of stdin each.
#pragma once

#include <cstdint>
#include <string>

// The decimal number at the start of a word, taken one character at a time
// in bounded memory: an optional sign, digits with at most one point (one
// digit at least), and an optional exponent. Only the first `kept`
// significant digits are stored; those after them can only tip a rounding
// that lies exactly between two doubles, so all they leave is a mark that
// one of them was not 0.
struct Decimal {
    static constexpr int kept = 800; // above the 767 digits any such tie has

    // Takes the next character; false, and nothing changes, when it cannot
    // continue the number.
    bool take(char ch);
    // Whether what was taken is a number and ends as one: not "+", ".",
    // "1e" or "1e-".
    bool complete() const;
    // The nearest double to the number, infinite beyond the range; 0
    // without a digit. An exponent without digits is left out.
    double nearest() const;

    enum State { start, sign, whole, point, fraction, exponent, exponentsign, exponentdigits };
    State state = start;
    bool negative = false;
    bool digit = false;         // a digit of the mantissa was taken
    char digits[kept];          // significant digits, leading zeros dropped
    int count = 0;              // of them in `digits`
    bool more = false;          // a digit beyond them was not 0
    long long scale = 0;        // the number is 0.digits times 10 to scale
    bool exponentnegative = false;
    long long power = 0;        // the exponent typed, held below 10^12
};

// Flushes stdout, reads the next word into `value` and returns its number.
// A word of any length is consumed whole in bounded memory. A word that is
// not wholly a number, or a number beyond the range of doubles, is taken
// all the same, and one line on stderr says what it was taken as. Ends the
// process with status 1 when stdin ends before a word arrives.
double answer();
// The same for a pause, where any word goes on: nothing is said of it.
double anyanswer();

// The number a word stands for: its longest decimal prefix, 0 without one,
// finite always (a decimal number beyond the double range gives +-DBL_MAX).
double wordvalue(const std::string &word);

// An answer stored as an integer: truncated toward zero, clamped to 16 bits.
std::int16_t toint(double v);
