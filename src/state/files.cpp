#include "state/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "state/tally.h"

namespace {

// Where a file really lives and the permission bits its new version gets.
struct Target {
    std::string path; // the file itself, every symbolic link followed
    bool exists;      // false: the file is yet to be created
    mode_t mode;      // type and permission bits of the file, or of a new one
};

// A temporary being written whole, and the file it becomes once complete.
struct Whole {
    std::string temp;
    std::string target;
};
std::map<std::FILE *, Whole> pending;

// Streams open, with the names the program gives them.
std::map<std::FILE *, std::string> streams;

// The permission bits fopen gives a new file: all that the umask leaves.
mode_t newmode()
{
    mode_t mask = umask(0);
    umask(mask);
    return S_IFREG | (0666 & ~mask);
}

// Follows `name` through its symbolic links, as many as the system itself
// would follow, to the file they lead to; a link to nothing leads to the
// file it would create.
bool locate(const char *name, Target &t)
{
    std::string path = name;
    for (int links = 0; links <= 40; ++links) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            t = {path, false, newmode()};
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            t = {path, true, st.st_mode};
            return true;
        }
        char link[PATH_MAX];
        ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n < 0)
            return false;
        std::string to(link, static_cast<std::size_t>(n));
        path = to[0] == '/' ? to : pathdirectory(path) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

// Whether `name` may be written, and where: one counted failure when not.
bool writable(const char *name, Target &t)
{
    if (!locate(name, t)) {
        writefailed(name);
        return false;
    }
    if (!t.exists)
        return true;
    // Permission bits, for a run as root, which may write anything.
    if ((t.mode & 0222) == 0 || (access(t.path.c_str(), W_OK) != 0 && errno == EACCES)) {
        notwritten(name, "it is read-only, so it is kept as it is");
        return false;
    }
    return true;
}

// Closes `fd`, when it is open, and removes the temporary `temp`, when it
// is named, keeping the reason of the failure that ends them.
void discard(int fd, const std::string &temp = "")
{
    int reason = errno;
    if (fd >= 0)
        close(fd);
    if (!temp.empty())
        unlink(temp.c_str());
    errno = reason;
}

// A temporary is named after its file, this mark and the characters that
// mkstemp puts in place of as many X.
const std::string tempmark = ".tmp.";
constexpr std::size_t tempchars = 6;

// The file `entry` is a temporary of, by its name: the mark, then six
// letters or digits; empty for a name of no temporary.
std::string temporaryof(const std::string &entry)
{
    std::size_t tail = tempmark.size() + tempchars;
    if (entry.size() <= tail)
        return "";
    std::size_t mark = entry.size() - tail;
    if (entry.compare(mark, tempmark.size(), tempmark) != 0)
        return "";
    for (std::size_t i = mark + tempmark.size(); i < entry.size(); ++i) {
        char ch = entry[i];
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            return "";
    }
    return entry.substr(0, mark);
}

// A new file of a unique name beside the target, with the target's
// permission bits; its descriptor and name, or -1 and no name. The file is
// locked for as long as it is open, so that a run that clears the
// temporaries of killed runs passes over one that is being written.
int maketemp(const Target &t, std::string &temp)
{
    std::string pattern = t.path + tempmark + std::string(tempchars, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0)
        return -1;
    flock(fd, LOCK_EX | LOCK_NB);
    if (fchmod(fd, t.mode & 07777) != 0) {
        discard(fd, name.data());
        return -1;
    }
    temp = name.data();
    return fd;
}

// Flushes `f`; false when any of its writes failed, with errno the reason.
// When a buffered write fails, stdio keeps only the stream's error flag, and
// the system's reason is what errno still holds now; a failure of the flush
// itself shows its own.
bool flushed(std::FILE *f)
{
    int reason = errno;
    errno = 0;
    if (std::fflush(f) == 0 && !std::ferror(f))
        return true;
    if (errno == 0)
        errno = reason;
    return false;
}

// Flushes and closes `f`, its content synced to disk first when `sync` is
// true; false when anything of it failed, with errno the first reason.
bool finish(std::FILE *f, bool sync)
{
    bool written = flushed(f) && (!sync || fsync(fileno(f)) == 0);
    int reason = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        reason = errno;
    }
    errno = reason;
    return written;
}

// The stream of the descriptor `fd` of `name`; nullptr with one counted
// failure when there is none, the descriptor closed and its temporary
// `temp`, if any, removed.
std::FILE *streamof(int fd, const char *mode, const char *name, const std::string &temp)
{
    std::FILE *f = fd < 0 ? nullptr : fdopen(fd, mode);
    if (!f) {
        discard(fd, temp);
        writefailed(name);
    }
    return f;
}

// A stream of `name` kept among the open streams, or nullptr.
std::FILE *keptstream(int fd, const char *mode, const char *name)
{
    std::FILE *f = streamof(fd, mode, name, "");
    if (f)
        streams[f] = name;
    return f;
}

// Only a regular file is replaced. A device or a pipe in its place (a link
// to /dev/null, say) is written in place, and a directory refuses the open.
bool inplace(const Target &t) { return t.exists && !S_ISREG(t.mode); }

// Opens such a file for writing; a pipe without a reader fails at once
// instead of blocking.
int openinplace(const Target &t)
{
    int fd = open(t.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// After a rename, so that the new name survives a crash of the system.
// File systems that cannot sync a directory keep their names anyway.
bool syncdirectory(const std::string &path)
{
    int fd = open(pathdirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0 || errno == EINVAL;
    discard(fd);
    return synced;
}

} // namespace

void removetemporaries(const std::string &dir,
                       const std::function<bool(const std::string &name)> &ours)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    std::vector<std::string> leftovers;
    while (const dirent *e = readdir(d)) {
        std::string file = temporaryof(e->d_name);
        if (!file.empty() && ours(file))
            leftovers.push_back(dir + "/" + e->d_name);
    }
    closedir(d);
    for (const std::string &temp : leftovers) {
        int fd = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(temp.c_str());
        close(fd);
    }
}

std::FILE *openwhole(const char *name)
{
    Target t;
    if (!writable(name, t))
        return nullptr;
    std::string temp;
    int fd = inplace(t) ? openinplace(t) : maketemp(t, temp);
    std::FILE *f = streamof(fd, "w", name, temp);
    if (f)
        pending[f] = {temp, t.path};
    return f;
}

bool closewhole(std::FILE *f, const char *name)
{
    if (!f)
        return false;
    Whole w = pending[f];
    pending.erase(f);
    bool replacing = !w.temp.empty();
    bool written = finish(f, replacing);
    if (replacing) {
        bool renamed = written && std::rename(w.temp.c_str(), w.target.c_str()) == 0;
        written = renamed && syncdirectory(w.target);
        if (!renamed)
            discard(-1, w.temp);
    }
    if (!written)
        writefailed(name);
    return written;
}

std::FILE *openfresh(const char *name)
{
    Target t;
    if (!writable(name, t))
        return nullptr;
    int fd = -1;
    if (inplace(t)) {
        fd = openinplace(t);
    } else {
        std::string temp;
        fd = maketemp(t, temp);
        if (fd >= 0 && std::rename(temp.c_str(), t.path.c_str()) != 0) {
            discard(fd, temp);
            fd = -1;
        }
        if (fd >= 0 && !syncdirectory(t.path)) {
            discard(fd);
            fd = -1;
        }
    }
    return keptstream(fd, "w", name);
}

std::FILE *openappend(const char *name)
{
    Target t;
    if (!writable(name, t))
        return nullptr;
    int fd = inplace(t) ? openinplace(t)
                        : open(t.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return keptstream(fd, "a", name);
}

void closestream(std::FILE *f, const char *name)
{
    if (!f)
        return;
    streams.erase(f);
    if (!finish(f, false))
        writefailed(name);
}

void flushstreams()
{
    for (const auto &s : streams)
        if (!flushed(s.first))
            writefailed(s.second.c_str());
}

std::string readbounded(const char *name, std::size_t limit, std::string &text)
{
    // Not blocking: a FIFO opens at once and is then refused as no file.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    struct stat st;
    std::string why;
    if (fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "it is not a regular file";
    text.clear();
    char buffer[65536];
    ssize_t got = 0;
    // Read past the limit by one buffer at most, whatever the size says.
    while (why.empty() && (got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > limit)
            why = "it holds more than " + std::to_string(limit) + " bytes";
    }
    if (why.empty() && got < 0)
        why = std::strerror(errno);
    close(fd);
    return why;
}
