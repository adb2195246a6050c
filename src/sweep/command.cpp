#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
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
#include "sweep/plot.h"
#include "sweep/profile.h"
#include "sweep/run.h"
#include "sweep/signals.h"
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

// The rows of the whole share: those kept from an earlier run and those
// computed now, each kept in the partial file as it finishes.
std::vector<Row> sweeprows(const Plan &p, const std::vector<Row> &kept, std::size_t &done)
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
    std::vector<Row> fresh = runrows(p, missing, [&done](const Row &r) {
        appendpartial(r);
        ++done;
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
    return startpartial(partial, o, kept) ? -1 : 1;
}

// The workers said each failure as it came; the command sums them up.
bool profileswritten(const Options &o, const std::vector<Row> &rows)
{
    if (o.profile.empty())
        return true;
    std::size_t failed = 0;
    for (const Row &r : rows)
        failed += r.profilewritten ? 0 : 1;
    if (failed > 0)
        std::fprintf(stderr, "tolveri sweep: %zu of %zu profiles could not be written into %s\n",
                     failed, rows.size(), o.profile.c_str());
    return failed == 0;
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
    try {
        std::vector<Row> rows = sweeprows(p, kept, done);
        markstability(p, rows);
        Maxima max, convergedmax;
        if (o.max && prescribed(p))
            max = findmaxima(p, rows, Solver::prescribed);
        if (o.max && converged(p))
            convergedmax = findmaxima(p, rows, Solver::converged);
        printtable(p, rows);
        if (o.max && prescribed(p))
            showmaxima(max, Solver::prescribed);
        if (o.max && converged(p))
            showmaxima(convergedmax, Solver::converged);
        std::fflush(stdout);

        warnmodels(p, rows);

        int status = 0;
        bool tabled = o.csv.empty() || writecsv(o.csv, p, rows);
        if (!tabled)
            status = 1;
        if (!o.plot.empty() &&
            drawplot(pic, {Curve{curvelabel(p), p, rows, max, convergedmax}}) != 0)
            status = 1;
        if (!profileswritten(o, rows))
            status = 1;
        if (int sig = interruption())
            return stopped(o, p, sig, done);
        // Every row is in the CSV file now: the partial file has done its
        // work. Without a CSV file the rows are in the picture's data.
        endpartial(partialname(o), tabled);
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
        endpartial(partialname(o), false);
        std::fprintf(stderr, "tolveri sweep: %s\n", e.what());
        return 1;
    }
}

} // namespace sweep
