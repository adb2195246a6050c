#include "run/files.h"

#include <cerrno>
#include <cstring>

std::FILE *openfile(const char *name, const char *mode)
{
    std::FILE *f = std::fopen(name, mode);
    if (!f)
        std::fprintf(stderr, "tolveri: cannot open %s: %s\n", name, std::strerror(errno));
    return f;
}

void writefailed(const char *name)
{
    std::fprintf(stderr, "tolveri: cannot write %s: %s\n", name, std::strerror(errno));
}
