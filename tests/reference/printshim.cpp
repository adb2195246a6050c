// Puts the C library's printf family in the place of the program's own
// formatter, for the build of tolveri whose whole runs the fast build must
// reproduce byte for byte.
#include "print/print.h"

namespace print {

int vfprintf(std::FILE *stream, const char *format, std::va_list values)
{
    return std::vfprintf(stream, format, values);
}

int printf(const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    int written = std::vfprintf(stdout, format, values);
    va_end(values);
    return written;
}

int fprintf(std::FILE *stream, const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    int written = std::vfprintf(stream, format, values);
    va_end(values);
    return written;
}

int snprintf(char *text, std::size_t size, const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    int written = std::vsnprintf(text, size, format, values);
    va_end(values);
    return written;
}

} // namespace print
