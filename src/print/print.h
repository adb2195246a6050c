// Formatted output of the trace, the profiles and the report: the same
// bytes as the C library's printf family for the conversions the program
// uses (%e, %f, %lf, %d, %s and %%, with a precision, a field width and the
// '-' flag), formed several times faster. A format holding anything else is
// handed to the C library whole.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace print {

__attribute__((format(printf, 1, 2))) int printf(const char *format, ...);
__attribute__((format(printf, 2, 3))) int fprintf(std::FILE *stream, const char *format, ...);
__attribute__((format(printf, 2, 0))) int vfprintf(std::FILE *stream, const char *format,
                                                   std::va_list values);
__attribute__((format(printf, 3, 4))) int snprintf(char *text, std::size_t size,
                                                   const char *format, ...);

} // namespace print
