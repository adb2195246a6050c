/*
 * Runs shell commands as child processes: startshell forks and returns without waiting, while
 * endshell blocks until that child ends and collects its status, signal and peak memory, so two
 * commands overlap if both are started first.
 */
#include "shell.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

pid_t startshell(const std::string &dir, const std::string &command, long filesize)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (filesize >= 0) {
            rlimit limit = {static_cast<rlim_t>(filesize), static_cast<rlim_t>(filesize)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (chdir(dir.c_str()) != 0 || setenv("TOLVERI", TOLVERI_EXE, 1) != 0)
            _exit(127);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char *>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers inherited
        // from the test process.
        _exit(127);
    }
    return pid;
}

Ended endshell(pid_t pid)
{
    Ended e;
    int status = 0;
    rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return e;
    if (WIFEXITED(status))
        e.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        e.signal = WTERMSIG(status);
    e.peakkb = usage.ru_maxrss;
    return e;
}

Ended runshell(const std::string &dir, const std::string &command, long filesize)
{
    return endshell(startshell(dir, command, filesize));
}
