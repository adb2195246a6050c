#include "print/print.h"
#include "print/exponent.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <iterator>

namespace print {

namespace {

using Buffer = fmt::basic_memory_buffer<char, 512>;

// One conversion as the format states it.
struct Conversion {
    bool left = false;  // the '-' flag
    int width = 0;      // minimum field width
    int precision = -1; // -1 when none is given
    bool wide = false;  // the 'l' length
    char conversion = 0;
};

// Reads the conversion after a '%' at `at`, leaving `at` past it; false for
// anything this formatter does not form itself.
bool readconversion(const char *&at, Conversion &conv)
{
    if (*at == '-') {
        conv.left = true;
        ++at;
    }
    while (*at >= '0' && *at <= '9') {
        if (conv.width == 0 && *at == '0')
            return false; // the '0' flag
        conv.width = conv.width * 10 + (*at++ - '0');
        if (conv.width > 4096)
            return false;
    }
    if (*at == '.') {
        ++at;
        conv.precision = 0;
        while (*at >= '0' && *at <= '9') {
            conv.precision = conv.precision * 10 + (*at++ - '0');
            if (conv.precision > 4096)
                return false;
        }
    }
    if (*at == 'l') {
        conv.wide = true;
        ++at;
    }
    conv.conversion = *at;
    switch (*at++) {
    case 'e':
    case 'f':
        return true;
    case 'd':
        return !conv.wide && conv.precision < 0;
    case 's':
        return !conv.wide;
    default:
        return false;
    }
}

// The C library writes a not-a-number as "nan", signed by its sign bit;
// the sign is formed here so as not to depend on how {fmt} spells it. The
// plain %e has a form of its own; what it leaves, and every other
// conversion, {fmt} forms.
void number(Buffer &out, char conversion, int precision, double v)
{
    if (std::isnan(v)) {
        if (std::signbit(v))
            out.push_back('-');
        out.append(fmt::string_view("nan"));
        return;
    }
    if (conversion == 'e' && precision == 6 && exponentform(out, v))
        return;
    auto at = std::back_inserter(out);
    if (conversion == 'e') {
        if (precision == 6)
            fmt::format_to(at, FMT_COMPILE("{:.6e}"), v);
        else
            fmt::format_to(at, FMT_COMPILE("{:.{}e}"), v, precision);
    } else {
        if (precision == 6)
            fmt::format_to(at, FMT_COMPILE("{:.6f}"), v);
        else
            fmt::format_to(at, FMT_COMPILE("{:.{}f}"), v, precision);
    }
}

void integer(Buffer &out, int v)
{
    out.append(fmt::string_view(fmt::format_int(v).c_str()));
}

// Forms `format` with its values into `out`; false, with `out` unfinished,
// when the format holds a conversion this formatter leaves to the C library.
bool form(Buffer &out, const char *format, std::va_list values)
{
    const char *at = format;
    for (;;) {
        const char *percent = std::strchr(at, '%');
        if (!percent) {
            out.append(at, at + std::strlen(at));
            return true;
        }
        out.append(at, percent);
        at = percent + 1;
        // The plain %e and %d of the trace and the files, and %%.
        if (*at == 'e') {
            ++at;
            number(out, 'e', 6, va_arg(values, double));
            continue;
        }
        if (*at == 'd') {
            ++at;
            integer(out, va_arg(values, int));
            continue;
        }
        if (*at == '%') {
            out.push_back('%');
            ++at;
            continue;
        }
        Conversion conv;
        if (!readconversion(at, conv))
            return false;
        std::size_t start = out.size();
        switch (conv.conversion) {
        case 'e':
        case 'f':
            number(out, conv.conversion, conv.precision < 0 ? 6 : conv.precision,
                   va_arg(values, double));
            break;
        case 'd':
            integer(out, va_arg(values, int));
            break;
        case 's': {
            const char *s = va_arg(values, const char *);
            if (!s)
                return false; // the C library's "(null)"
            std::size_t n = conv.precision < 0 ? std::strlen(s)
                                               : strnlen(s, static_cast<std::size_t>(conv.precision));
            out.append(s, s + n);
            break;
        }
        }
        std::size_t length = out.size() - start;
        std::size_t width = static_cast<std::size_t>(conv.width);
        if (length < width) {
            std::size_t pad = width - length;
            out.resize(start + width);
            char *field = out.data() + start;
            if (conv.left) {
                std::memset(field + length, ' ', pad);
            } else {
                std::memmove(field + pad, field, length);
                std::memset(field, ' ', pad);
            }
        }
    }
}

} // namespace

int vfprintf(std::FILE *stream, const char *format, std::va_list values)
{
    std::va_list again;
    va_copy(again, values);
    Buffer out;
    int written;
    if (form(out, format, values)) {
        // The program writes from one thread; the stream needs no lock.
        written = fwrite_unlocked(out.data(), 1, out.size(), stream) == out.size()
                      ? static_cast<int>(out.size())
                      : -1;
    } else {
        written = std::vfprintf(stream, format, again);
    }
    va_end(again);
    return written;
}

int printf(const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    int written = print::vfprintf(stdout, format, values);
    va_end(values);
    return written;
}

int fprintf(std::FILE *stream, const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    int written = print::vfprintf(stream, format, values);
    va_end(values);
    return written;
}

int snprintf(char *text, std::size_t size, const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    std::va_list again;
    va_copy(again, values);
    Buffer out;
    int written;
    if (form(out, format, values)) {
        written = static_cast<int>(out.size());
        if (size > 0) {
            std::size_t n = out.size() < size - 1 ? out.size() : size - 1;
            std::memcpy(text, out.data(), n);
            text[n] = '\0';
        }
    } else {
        written = std::vsnprintf(text, size, format, again);
    }
    va_end(again);
    va_end(values);
    return written;
}

} // namespace print
