#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "state/files.h"
#include "state/lock.h"

namespace {

const char *const lockname = "tolveri.lock";

} // namespace

bool lockdirectory()
{
    // A directory the run cannot create the lock in is one it cannot write
    // its results to either, and those failures are reported where they
    // happen. The descriptor stays open: the lock ends with the process.
    int fd = open(lockname, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno == EWOULDBLOCK)
        std::fprintf(stderr, "tolveri: another run is working in this directory; each of "
                             "tolveri.txt, restart.txt and rororiri.txt will hold the results "
                             "of whichever run writes it last\n");
    return false;
}

void removeleftovers() { removetemporaries({"tolveri.txt", "restart.txt", "rororiri.txt"}); }
