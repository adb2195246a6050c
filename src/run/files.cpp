/*
 * Wraps stdio opening and error reporting, and pairs openwhole with closewhole, which must get the
 * same name to find the temporary again.
 */
#include "run/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The temporary lies in the same directory, so the rename never crosses a
// file system and replaces the file in one step.
std::string tempname(const char *name) { return std::string(name) + ".tmp"; }

} // namespace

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

void readfailed(const char *name)
{
    std::fprintf(stderr, "tolveri: cannot read %s: %s\n", name, std::strerror(errno));
}

std::FILE *openwhole(const char *name)
{
    return openfile(tempname(name).c_str(), "w");
}

bool closewhole(std::FILE *f, const char *name)
{
    if (!f)
        return false;
    std::string temp = tempname(name);
    // The order matters: stdio's buffer must reach the kernel before fsync can put it on disk, and
    // the rename comes only after both.
    bool written = std::fflush(f) == 0 && !std::ferror(f) && fsync(fileno(f)) == 0;
    int reason = errno;
    // The stream is closed even after a failed write; the first failure's reason is the one kept.
    if (std::fclose(f) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && std::rename(temp.c_str(), name) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) {
        std::remove(temp.c_str());
        // remove may change errno, which writefailed reads for its message.
        errno = reason;
        writefailed(name);
    }
    return written;
}
