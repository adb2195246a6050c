#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "sweep/gnuplot.h"
#include "sweep/signals.h"

namespace sweep {

namespace {

using Clock = std::chrono::steady_clock;

// The child's side: the script's pipe as its standard input, the picture's
// as its standard output, in a process group of its own so that whatever
// it starts ends with it. Dispositions the sweep ignores stay ignored
// across exec, so gnuplot gets the default ones back.
[[noreturn]] void becomegnuplot(int script, int picture)
{
    setpgid(0, 0);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, SIG_DFL);
    dup2(script, STDIN_FILENO);
    dup2(picture, STDOUT_FILENO);
    execlp("gnuplot", "gnuplot", (char *)nullptr);
    _exit(127);
}

void endgroup(pid_t pid)
{
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
}

} // namespace

Drawn rungnuplot(const std::string &script, double timeout)
{
    Drawn d;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        d.unstarted = std::string("no pipe for it: ") + std::strerror(errno);
        return d;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        d.unstarted = std::string("no pipe for it: ") + std::strerror(errno);
        close(in[0]);
        close(in[1]);
        return d;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0)
        becomegnuplot(in[0], out[1]);
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
        d.unstarted = std::string("fork failed: ") + std::strerror(errno);
        close(in[1]);
        close(out[0]);
        return d;
    }
    d.started = true;
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    // The script goes in while the picture comes out: a large picture may
    // fill its pipe before gnuplot has read the whole script.
    Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    std::size_t sent = 0;
    int feed = in[1], drain = out[0];
    char buffer[65536];
    while (drain >= 0 && !d.timedout && d.interrupted == 0) {
        if (feed >= 0 && sent == script.size()) {
            close(feed);
            feed = -1;
        }
        pollfd polls[2] = {{drain, POLLIN, 0}, {feed, POLLOUT, 0}};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            d.timedout = true;
            break;
        }
        int ready = poll(polls, feed >= 0 ? 2 : 1, static_cast<int>(left.count()) + 1);
        d.interrupted = interruption();
        if (ready <= 0)
            continue;
        if (polls[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t got = read(drain, buffer, sizeof buffer);
            if (got > 0)
                d.picture.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR) {
                close(drain);
                drain = -1;
            }
        }
        if (feed >= 0 && (polls[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(feed, script.data() + sent, script.size() - sent);
            if (put > 0)
                sent += static_cast<std::size_t>(put);
            else if (errno != EAGAIN && errno != EINTR) {
                // gnuplot stopped reading: what it drew so far is judged
                // by its status and its picture.
                close(feed);
                feed = -1;
            }
        }
    }
    // A gnuplot that closed its output may still hang before it exits.
    int status = 0;
    while (!d.timedout && d.interrupted == 0 && waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline)
            d.timedout = true;
        else
            poll(nullptr, 0, 10);
        d.interrupted = interruption();
    }
    if (d.timedout || d.interrupted != 0) {
        endgroup(pid);
        waitpid(pid, &status, 0);
    } else {
        // 127 with nothing drawn: the exec found no gnuplot.
        d.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127 && d.picture.empty());
        d.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (feed >= 0)
        close(feed);
    if (drain >= 0)
        close(drain);
    return d;
}

} // namespace sweep
