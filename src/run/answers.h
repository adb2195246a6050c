// Reading the user's answers: one whitespace-delimited word of stdin each.
#pragma once

#include <cstdint>
#include <string>

// Flushes stdout, reads the next word into `value` and returns its number.
// Ends the process with status 1 when stdin ends before a word arrives.
double answer();

// The number a word stands for: its longest decimal prefix, 0 without one,
// finite always (a decimal number beyond the double range gives +-DBL_MAX).
double wordvalue(const std::string &word);

// An answer stored as an integer: truncated toward zero, clamped to 16 bits.
std::int16_t toint(double v);
