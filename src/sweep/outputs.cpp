// The files a sweep writes: their names, the checks made before any model
// runs, and the lock each one is held under while the sweep writes it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "state/files.h"
#include "sweep/outputs.h"
#include "sweep/signals.h"

namespace sweep {

namespace {

// The file a name stands for, links followed where they exist: two names
// of one file give one text.
std::string canonical(const std::string &path)
{
    char real[PATH_MAX];
    if (realpath(path.c_str(), real))
        return real;
    if (realpath(pathdirectory(path).c_str(), real))
        return std::string(real) + "/" + pathbase(path);
    return path;
}

// An output and the option that names it.
struct Output {
    std::string path;
    const char *option;
    const char *what;
};

std::vector<Output> outputsof(const Options &o)
{
    std::vector<Output> out;
    if (!o.csv.empty())
        out.push_back({o.csv, "--csv", "the CSV file"});
    if (!o.plot.empty()) {
        out.push_back({o.plot, "--plot", "the picture"});
        out.push_back({picturedata(o.plot), "--plot", "the picture's data"});
        out.push_back({picturescript(o.plot), "--plot", "the picture's script"});
    }
    if (!o.summary.empty())
        out.push_back({o.summary, "--summary", "the summary file"});
    std::string partial = partialname(o);
    if (!partial.empty())
        out.push_back({partial, o.csv.empty() ? "--plot" : "--csv", "the partial file"});
    return out;
}

std::string quoted(const std::string &value) { return "'" + shortened(value) + "'"; }

// Why the directory of an output cannot take it, or empty.
std::string unwritable(const Output &out)
{
    std::string dir = pathdirectory(out.path);
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::string(out.option) + " " + quoted(out.path) + ": the directory " +
               quoted(dir) + " does not exist";
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return std::string(out.option) + " " + quoted(out.path) + ": the directory " +
               quoted(dir) + " cannot be written";
    return "";
}

// The open lock files, one a directory; the sweep's locks are theirs and
// end with the process.
std::vector<int> &lockfiles()
{
    static std::vector<int> fds;
    return fds;
}

// A lock on one byte of the directory's tolveri.lock, chosen by the file's
// name: one file, one byte, whatever the names it is given.
struct Lock {
    std::string lockfile;
    off_t byte;
    std::string shown;
};

} // namespace

bool writewhole(const std::string &path, const std::string &text)
{
    std::FILE *f = openwhole(path.c_str());
    if (!f)
        return false;
    std::fwrite(text.data(), 1, text.size(), f);
    return closewhole(f, path.c_str());
}

std::string picturedata(const std::string &picture) { return picture + ".dat"; }
std::string picturescript(const std::string &picture) { return picture + ".gp"; }

std::string partialname(const Options &o)
{
    const std::string &beside = o.csv.empty() ? o.plot : o.csv;
    return beside.empty() ? "" : beside + ".partial";
}

std::string shortened(const std::string &value)
{
    return value.size() <= 60 ? value : value.substr(0, 60) + "...";
}

std::string checkoutputs(const Options &o)
{
    std::vector<Output> out = outputsof(o);
    for (const Output &x : out) {
        std::string why = unwritable(x);
        if (!why.empty())
            return why;
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t k = i + 1; k < out.size(); ++k)
            if (canonical(out[i].path) == canonical(out[k].path))
                return std::string(out[i].option) + " " + quoted(out[i].path) + " is " +
                       out[k].what + " of " + out[k].option + " too; each file needs a name of its own";
    return "";
}

bool lockoutputs(const Options &o)
{
    std::vector<Lock> locks;
    for (const Output &x : outputsof(o)) {
        std::string file = canonical(x.path);
        off_t byte = static_cast<off_t>(std::hash<std::string>{}(file) & ((1ULL << 62) - 1));
        locks.push_back({pathdirectory(file) + "/tolveri.lock", byte, x.path});
    }
    // One order for every sweep, so that two that wait never wait on each
    // other.
    std::sort(locks.begin(), locks.end(), [](const Lock &a, const Lock &b) {
        return std::make_pair(a.lockfile, a.byte) < std::make_pair(b.lockfile, b.byte);
    });
    for (const Lock &l : locks) {
        int fd = open(l.lockfile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            continue; // the file itself will fail, and say so
        lockfiles().push_back(fd);
        struct flock range = {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        range.l_start = l.byte;
        range.l_len = 1;
        if (fcntl(fd, F_OFD_SETLK, &range) == 0)
            continue;
        if (!o.wait) {
            std::fprintf(stderr,
                         "tolveri sweep: another sweep is writing %s; this one stops (--wait "
                         "waits for it)\n",
                         l.shown.c_str());
            return false;
        }
        std::fprintf(stderr, "tolveri sweep: another sweep is writing %s; waiting for it\n",
                     l.shown.c_str());
        while (fcntl(fd, F_OFD_SETLKW, &range) != 0)
            if (errno != EINTR || interruption() != 0)
                return false;
    }
    return true;
}

void closeoutputlocks()
{
    for (int fd : lockfiles())
        close(fd);
    lockfiles().clear();
}

} // namespace sweep
