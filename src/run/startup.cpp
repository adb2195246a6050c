#include "run/startup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace {

// A run started with stdin, stdout or stderr closed would have the first
// file it opens take that descriptor, and screen text would land in a
// result file. The lowest free descriptor is the closed one, so /dev/null
// fills each gap in turn.
void fillstreams()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1) {
            int null = open("/dev/null", O_RDWR);
            if (null >= 0 && null != fd) {
                dup2(null, fd);
                close(null);
            }
        }
}

} // namespace

void startup()
{
    fillstreams();
    // Past the file-size limit a write then fails with EFBIG, which the
    // run reports as it reports any failed write.
    signal(SIGXFSZ, SIG_IGN);
    // A redirected trace runs to megabytes; written in 64 KiB blocks rather
    // than the C library's 4 KiB it costs a sixteenth of the system calls.
    // Every answer flushes the screen before it is read, so a program that
    // answers the prompts sees each of them as before.
    if (!isatty(STDOUT_FILENO))
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}
