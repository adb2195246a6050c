// The files a sweep writes: their names, the checks made before any model
// runs, and the lock each one is held under while the sweep writes it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "state/files.h"
#include "state/lock.h"
#include "sweep/outputs.h"
#include "sweep/profile.h"
#include "sweep/signals.h"

namespace sweep {

namespace {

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

// The locks of the sweep's outputs and of its profile directory. A file
// named through a link into another directory is locked in both, so that
// a sweep that names it there sees this one.
std::vector<Lock> locksof(const Options &o)
{
    std::vector<Lock> locks;
    for (const Output &x : outputsof(o)) {
        std::string file = resolved(x.path);
        std::vector<std::string> names = {x.path};
        if (resolved(pathdirectory(x.path)) != pathdirectory(file))
            names.push_back(file);
        for (const std::string &name : names)
            if (std::optional<Lock> l = filelock(name)) {
                l->shown = x.path;
                locks.push_back(*l);
            }
    }
    if (!o.profile.empty())
        locks.push_back(directorylock(o.profile));
    // One order for every sweep, so that two that wait never wait on each
    // other.
    std::sort(locks.begin(), locks.end(), [](const Lock &a, const Lock &b) {
        return std::make_tuple(a.lockfile, a.start, a.length) <
               std::make_tuple(b.lockfile, b.start, b.length);
    });
    return locks;
}

// The file or the directory of a lock, as a message names it.
std::string lockshown(const Lock &l)
{
    return l.length == 0 ? "the profile directory " + l.shown : l.shown;
}

// Takes one lock, waiting for it when `wait` asks so; false after a line
// on stderr.
bool takeone(const Lock &l, bool wait)
{
    Locking got = takelock(l);
    if (got == Locking::busy && !wait) {
        std::fprintf(stderr,
                     "tolveri sweep: another run of tolveri is writing %s; this one stops "
                     "(--wait waits for it)\n",
                     lockshown(l).c_str());
        return false;
    }
    if (got == Locking::busy) {
        std::fprintf(stderr, "tolveri sweep: another run of tolveri is writing %s; waiting for it\n",
                     lockshown(l).c_str());
        while ((got = waitlock(l)) == Locking::failed && errno == EINTR && interruption() == 0)
            ;
    }
    if (got == Locking::taken)
        return true;
    if (interruption() == 0)
        std::fprintf(stderr, "tolveri sweep: cannot lock %s in %s: %s\n", lockshown(l).c_str(),
                     l.lockfile.c_str(), std::strerror(errno));
    return false;
}

// What killed sweeps left of the files the locks are held on: each
// output's temporaries, and the profiles' in the profile directory.
void removeleftovers(const Options &o)
{
    for (const Output &x : outputsof(o)) {
        std::string file = resolved(x.path);
        removetemporaries(pathdirectory(file), [&file](const std::string &name) {
            return name == pathbase(file);
        });
    }
    if (!o.profile.empty())
        removetemporaries(o.profile, isprofile);
}

} // namespace

bool writewhole(const std::string &path, const std::string &text)
{
    return writewhole(path, std::vector<const std::string *>{&text});
}

bool writewhole(const std::string &path, const std::vector<const std::string *> &texts)
{
    std::FILE *f = openwhole(path.c_str());
    if (!f)
        return false;
    for (const std::string *text : texts)
        std::fwrite(text->data(), 1, text->size(), f);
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
            if (resolved(out[i].path) == resolved(out[k].path))
                return std::string(out[i].option) + " " + quoted(out[i].path) + " is " +
                       out[k].what + " of " + out[k].option + " too; each file needs a name of its own";
    return "";
}

bool lockoutputs(const Options &o)
{
    for (const Lock &l : locksof(o))
        if (!takeone(l, o.wait))
            return false;
    removeleftovers(o);
    return true;
}

} // namespace sweep
