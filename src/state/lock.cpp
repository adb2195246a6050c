#include "state/lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "state/crc32.h"
#include "state/files.h"

namespace {

const char *const lockname = "tolveri.lock";

// The dialogue's files, in the working directory.
const char *const dialoguefiles[] = {"tolveri.txt", "restart.txt", "rororiri.txt"};

// A lock file this process opened, and which file it is.
struct Open {
    dev_t device;
    ino_t inode;
    int fd;
};

std::vector<Open> &opened()
{
    static std::vector<Open> files;
    return files;
}

// The descriptor of a lock file, one for each file whatever the names it
// is reached by: the locks of one run on one file are those of one open
// file, which never conflict with each other (a sweep's profile directory
// may hold its CSV file too). -1, with errno the reason, when it cannot be
// opened.
int lockfd(const std::string &path)
{
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int why = errno;
        close(fd);
        errno = why;
        return -1;
    }
    for (const Open &o : opened())
        if (o.device == st.st_dev && o.inode == st.st_ino) {
            close(fd);
            return o.fd;
        }
    opened().push_back({st.st_dev, st.st_ino, fd});
    return fd;
}

Locking lockwith(const Lock &l, int command)
{
    int fd = lockfd(l.lockfile);
    if (fd < 0)
        return Locking::failed;
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = l.start;
    range.l_len = l.length;
    if (fcntl(fd, command, &range) == 0)
        return Locking::taken;
    return errno == EAGAIN || errno == EACCES ? Locking::busy : Locking::failed;
}

// The lock file of a directory, by the directory's own path: every run
// sorts its locks alike, whatever names it is given.
std::string lockfileof(const std::string &dir) { return resolved(dir) + "/" + lockname; }

} // namespace

std::string resolved(const std::string &path)
{
    char real[PATH_MAX];
    if (realpath(path.c_str(), real))
        return real;
    if (realpath(pathdirectory(path).c_str(), real))
        return std::string(real) + "/" + pathbase(path);
    return path;
}

std::optional<Lock> filelock(const std::string &name)
{
    std::string file = resolved(name);
    struct stat st;
    if (stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return std::nullopt;
    return Lock{lockfileof(pathdirectory(name)), static_cast<off_t>(crc32(file)), 1, name};
}

Lock directorylock(const std::string &dir) { return {lockfileof(dir), 0, 0, dir}; }

Locking takelock(const Lock &l) { return lockwith(l, F_OFD_SETLK); }

Locking waitlock(const Lock &l) { return lockwith(l, F_OFD_SETLKW); }

void closelocks()
{
    for (const Open &o : opened())
        close(o.fd);
    opened().clear();
}

bool lockdirectory()
{
    // A directory the run cannot create the lock in is one it cannot write
    // its results to either, and those failures are reported where they
    // happen.
    for (const char *name : dialoguefiles) {
        std::optional<Lock> l = filelock(name);
        Locking got = l ? takelock(*l) : Locking::taken;
        if (got == Locking::taken)
            continue;
        closelocks();
        if (got == Locking::busy)
            std::fprintf(stderr, "tolveri: another run is working in this directory; each of "
                                 "tolveri.txt, restart.txt and rororiri.txt will hold the results "
                                 "of whichever run writes it last\n");
        return false;
    }
    return true;
}

void removeleftovers()
{
    removetemporaries(".", [](const std::string &name) {
        for (const char *file : dialoguefiles)
            if (name == file)
                return true;
        return false;
    });
}
