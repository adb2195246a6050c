#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "state/ending.h"
#include "sweep/command.h"
#include "sweep/marks.h"
#include "sweep/maxima.h"
#include "sweep/options.h"
#include "sweep/outputs.h"
#include "sweep/partial.h"
#include "sweep/picture.h"
#include "sweep/plan.h"
#include "sweep/plausible.h"
#include "sweep/plot.h"
#include "sweep/profile.h"
#include "sweep/run.h"
#include "sweep/signals.h"
#include "sweep/stars.h"
#include "sweep/summary.h"
#include "sweep/table.h"

namespace sweep {

namespace {

// A word as the shell takes it back.
std::string shellword(const std::string &word)
{
    bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"
                                                         "OPQRSTUVWXYZ0123456789_./=:,+-") ==
                                      std::string::npos;
    if (plain)
        return word;
    std::string quoted = "'";
    for (char ch : word)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

std::string resumecommand(const Options &o)
{
    std::string command = "tolveri sweep";
    for (const std::string &w : o.words)
        if (w != "--resume")
            command += " " + shellword(w);
    return command + " --resume";
}

bool present(const std::string &name)
{
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
}

// The profiles this run could not write, counted by the system's reason.
using Unwritten = std::map<std::string, std::size_t>;

// The rows of the whole share: those kept from an earlier run and those
// computed now, each kept in the partial file as it finishes.
std::vector<Row> sweeprows(const Plan &p, const std::vector<Row> &kept, std::size_t &done,
                           Unwritten &unwritten)
{
    std::set<int> have;
    for (const Row &r : kept)
        have.insert(r.model);
    std::vector<Model> missing;
    for (const Model &m : models(p.grid))
        if (have.count(m.model) == 0)
            missing.push_back(m);
    std::vector<Row> rows = kept;
    done = rows.size();
    std::vector<Row> fresh = runrows(p, missing, [&](const Row &r, const std::string &why) {
        appendpartial(r);
        ++done;
        if (!why.empty())
            ++unwritten[why];
    });
    rows.insert(rows.end(), fresh.begin(), fresh.end());
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.model < b.model; });
    return rows;
}

// What an interrupted sweep leaves, said in one line; its exit status.
int stopped(const Options &o, const Plan &p, int sig, std::size_t done)
{
    std::string partial = partialname(o);
    endpartial(partial, false);
    std::size_t total = models(p.grid).size();
    if (partial.empty())
        std::fprintf(stderr,
                     "tolveri sweep: interrupted (%s) after %zu of %zu models; a sweep without "
                     "--csv or --plot keeps no rows\n",
                     strsignal(sig), done, total);
    else
        std::fprintf(stderr,
                     "tolveri sweep: interrupted (%s) after %zu of %zu models; their rows are kept "
                     "in %s, and %s computes the rest\n",
                     strsignal(sig), done, total, partial.c_str(), resumecommand(o).c_str());
    return 128 + sig;
}

// Leaves out of `kept` the rows whose profile is not the file their model
// wrote (missing, changed since, or never written), so that their models
// are computed again and write it; says how many in one line.
void redoprofiles(const Options &o, std::vector<Row> &kept)
{
    if (o.profile.empty())
        return;
    std::size_t before = kept.size();
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&o](const Row &r) { return !profileintact(o.profile, r); }),
               kept.end());
    if (kept.size() < before)
        std::fprintf(stderr,
                     "tolveri sweep: %zu of the %zu rows kept in %s lack their profile in %s "
                     "(missing, changed since, or never written); their models are computed "
                     "again\n",
                     before - kept.size(), before, partialname(o).c_str(), o.profile.c_str());
}

// The partial file begun, with the rows of an earlier run when resuming;
// an exit status, or -1 to go on.
int beginpartial(const Options &o, const Plan &p, std::vector<Row> &kept)
{
    std::string partial = partialname(o);
    if (partial.empty())
        return -1;
    if (o.resume && present(partial)) {
        std::string why = readpartial(partial, o, p, kept);
        if (!why.empty()) {
            std::fprintf(stderr, "tolveri sweep: %s\n", why.c_str());
            return 1;
        }
        redoprofiles(o, kept);
    } else if (o.resume) {
        std::fprintf(stderr, "tolveri sweep: there is no %s to resume; every model is computed\n",
                     partial.c_str());
    } else if (present(partial)) {
        std::fprintf(stderr,
                     "tolveri sweep: %s holds the rows of an interrupted sweep; %s continues it, "
                     "or remove the file to start again\n",
                     partial.c_str(), resumecommand(o).c_str());
        return 1;
    }
    return startpartial(partial, o, p, kept) ? -1 : 1;
}

// The workers' failures to write a profile, one line for each reason;
// true when every profile was written. The rows stay in the partial file,
// whose resume writes the missing profiles.
bool profileswritten(const Options &o, const std::vector<Row> &rows, const Unwritten &unwritten)
{
    if (o.profile.empty() || unwritten.empty())
        return true;
    for (const auto &[why, failed] : unwritten)
        std::fprintf(stderr, "tolveri sweep: %zu of %zu profiles could not be written into %s: %s\n",
                     failed, rows.size(), o.profile.c_str(), why.c_str());
    std::string partial = partialname(o);
    if (!partial.empty())
        std::fprintf(stderr, "tolveri sweep: the rows are kept in %s, and %s writes the missing "
                             "profiles\n",
                     partial.c_str(), resumecommand(o).c_str());
    return false;
}

} // namespace

int sweepcommand(const std::vector<std::string> &words)
{
    for (const std::string &w : words)
        if (w == "--help") {
            std::fputs(sweephelp().c_str(), stdout);
            return 0;
        }
    Options o;
    Plan p;
    Picture pic;
    std::string error = parseoptions(words, o);
    if (error.empty())
        error = makeplan(o, p);
    if (error.empty() && !o.plot.empty())
        error = makepicture(o, p, pic);
    if (!error.empty()) {
        std::fprintf(stderr, "tolveri sweep: %s\n", error.c_str());
        return 2;
    }
    for (const std::string &w : p.warnings)
        std::fprintf(stderr, "tolveri sweep: %s\n", w.c_str());
    // A gnuplot that stops reading its script is reported as such, not by
    // the signal of a write to its closed pipe.
    std::signal(SIGPIPE, SIG_IGN);

    if (!o.profile.empty() && !profiledirectory(o.profile))
        return 1;
    catchinterruptions();
    if (!lockoutputs(o))
        return interruption() ? 128 + interruption() : 1;
    std::vector<Row> kept;
    int begun = beginpartial(o, p, kept);
    if (begun >= 0)
        return begun;

    std::size_t done = 0;
    Unwritten unwritten;
    try {
        std::vector<Row> rows = sweeprows(p, kept, done, unwritten);
        markstability(p, rows);
        Maxima max, convergedmax;
        if (o.max && prescribed(p))
            max = findmaxima(p, rows, Solver::prescribed);
        if (o.max && converged(p))
            convergedmax = findmaxima(p, rows, Solver::converged);
        LawStars stars;
        if (!o.atmass.empty() || !o.summary.empty())
            stars = lawstars(p, rows, o.atmass);
        printtable(p, rows);
        if (o.max && prescribed(p))
            showmaxima(p, max, Solver::prescribed);
        if (o.max && converged(p))
            showmaxima(p, convergedmax, Solver::converged);
        showatmass(stars);
        std::fflush(stdout);

        std::vector<std::string> warned = p.warnings, models = warnmodels(p, rows);
        warned.insert(warned.end(), models.begin(), models.end());
        warnimplausible(p, rows);

        int status = 0;
        bool tabled = o.csv.empty() || writecsv(o.csv, p, rows);
        if (!tabled)
            status = 1;
        if (!o.plot.empty() &&
            drawplot(pic, {Curve{curvelabel(p), p, rows, max, convergedmax}}) != 0)
            status = 1;
        bool profiled = profileswritten(o, rows, unwritten);
        if (!profiled)
            status = 1;
        if (!stars.error.empty()) {
            std::fprintf(stderr, "tolveri sweep: the sweep's stars make no sequence: %s\n",
                         stars.error.c_str());
            status = 1;
        } else if (!o.summary.empty() &&
                   !writesummary(o.summary, o.words,
                                 {lawentry(p, stars, max, convergedmax, warned)})) {
            status = 1;
        }
        if (int sig = interruption())
            return stopped(o, p, sig, done);
        // Every row is in the CSV file now, and every profile in its
        // directory: the partial file has done its work. Without a CSV file
        // the rows are in the picture's data.
        endpartial(partialname(o), tabled && profiled);
        // The table on the screen and every file, checked as the dialogue's are.
        int written = endstatus();
        return status > written ? status : written;
    } catch (const Interrupted &i) {
        return stopped(o, p, i.signal, done);
    } catch (const WorkerFailed &f) {
        std::string partial = partialname(o);
        endpartial(partial, false);
        std::fprintf(stderr,
                     "tolveri sweep: model %d ended its worker process twice; the sweep stops%s%s\n",
                     f.model, partial.empty() ? "" : ", its rows so far kept in ", partial.c_str());
        return 1;
    } catch (const std::runtime_error &e) {
        // A sweep that could not start a model leaves no partial file
        // without rows, over which a plain sweep would refuse to start.
        endpartial(partialname(o), done == 0);
        std::fprintf(stderr, "tolveri sweep: %s\n", e.what());
        return 1;
    }
}

} // namespace sweep
