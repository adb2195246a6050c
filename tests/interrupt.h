// Running tolveri as a child process that the test interrupts with SIGKILL,
// the way a power cut or a killed terminal interrupts a long model set.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "harness.h"

namespace interrupt {

// Starts a run whose screen and error lines go nowhere.
inline pid_t launchsilent(const std::string &dir, const std::string &answers)
{
    int null = open("/dev/null", O_WRONLY);
    pid_t pid = launch(dir, answers, null, null);
    close(null);
    return pid;
}

// Reads the screen of a run until `text` has appeared on it, then kills the
// run. The pipe is kept small, so the run is never more than a few
// kilobytes of screen ahead of the reader.
inline void killwhen(const std::string &dir, const std::string &answers, const std::string &text)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    fcntl(fds[1], F_SETPIPE_SZ, 4096);
    int null = open("/dev/null", O_WRONLY);
    pid_t pid = launch(dir, answers, fds[1], null);
    close(null);
    close(fds[1]);
    std::string seen;
    char buf[512];
    ssize_t got;
    while (seen.find(text) == std::string::npos && (got = read(fds[0], buf, sizeof buf)) > 0)
        seen.append(buf, static_cast<std::size_t>(got));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);
}

// Lets a run go for `seconds`, then kills it. Returns true if it was
// killed, false if it had ended by itself.
inline bool killafter(const std::string &dir, const std::string &answers, double seconds)
{
    pid_t pid = launchsilent(dir, answers);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Lets a run go until it has begun to write its `n`-th temporary file (the
// report's or the checkpoint's, "<name>.tmp.<unique>", which replace the
// real ones once complete), then kills it. Returns false if the run ended before that write.
inline bool killatwrite(const std::string &dir, const std::string &answers, int n)
{
    int watch = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(watch, dir.c_str(), IN_CREATE);
    pid_t pid = launchsilent(dir, answers);
    int seen = 0;
    bool ended = false;
    while (seen < n && !ended) {
        pollfd p = {watch, POLLIN, 0};
        poll(&p, 1, 10);
        alignas(inotify_event) char buf[4096];
        ssize_t got;
        while ((got = read(watch, buf, sizeof buf)) > 0)
            for (char *at = buf; at < buf + got;) {
                auto *event = reinterpret_cast<inotify_event *>(at);
                std::string name = event->len ? event->name : "";
                if (name.rfind("tolveri.txt.tmp.", 0) == 0 || name.rfind("restart.txt.tmp.", 0) == 0)
                    ++seen;
                at += sizeof(inotify_event) + event->len;
            }
        ended = seen < n && waitpid(pid, nullptr, WNOHANG) == pid;
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(watch);
    return seen >= n;
}

// Seconds an uninterrupted run takes.
inline double runtime(const std::string &answers)
{
    auto start = std::chrono::steady_clock::now();
    pid_t pid = launchsilent(freshdir(), answers);
    waitpid(pid, nullptr, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace interrupt
