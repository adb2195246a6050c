#include <sys/stat.h>

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "state/ending.h"
#include "sweep/command.h"
#include "sweep/curves.h"
#include "sweep/marks.h"
#include "sweep/options.h"
#include "sweep/outputs.h"
#include "sweep/packed.h"
#include "sweep/partial.h"
#include "sweep/picture.h"
#include "sweep/plan.h"
#include "sweep/plausible.h"
#include "sweep/plot.h"
#include "sweep/profile.h"
#include "sweep/ranks.h"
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

// What an interrupted sweep leaves, said in one line; its exit status.
int stopped(const Options &o, const std::vector<Plan> &plans, int sig, std::size_t done)
{
    std::string partial = partialname(o);
    endpartial(partial, false);
    std::size_t total = 0;
    for (const Plan &p : plans)
        total += models(p.grid).size();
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
int beginpartial(const Options &o, const std::vector<Plan> &plans, std::vector<Row> &kept)
{
    std::string partial = partialname(o);
    if (partial.empty())
        return -1;
    if (o.resume && present(partial)) {
        std::string why = readpartial(partial, o, plans, kept);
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
    return startpartial(partial, o, plans, kept) ? -1 : 1;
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

// What goes before a line on stderr of one law of several: "law LABEL: ".
std::string lawprefix(const Plan &p) { return p.label.empty() ? "" : "law " + p.label + ": "; }

// The plans of the options: one, or one a law of several.
std::string plansof(const Options &o, std::vector<Plan> &plans, std::vector<std::string> &refused)
{
    if (severallaws(o))
        return makeplans(o, plans, refused);
    plans.resize(1);
    return makeplan(o, plans.front());
}

// What a rank's plans are, for rank 0 to hold beside its own.
std::string planned(const std::string &error, const std::vector<Plan> &plans)
{
    std::string text = error;
    for (const Plan &p : plans)
        text += fmt::format("\n{} {} {}", p.place, p.label, title(p));
    return text;
}

// In an MPI run, whether every rank made the plans rank 0 made: the
// usage error of rank 0, or a line when another rank made other plans,
// said by rank 0 and known to every rank, with the exit status.
std::string agreed(const std::string &error, const std::vector<Plan> &plans, int &status)
{
    status = error.empty() ? 0 : 2;
    if (!ranked())
        return error;
    std::string verdict = std::to_string(status) + " " + error;
    std::vector<std::string> all = tolead(planned(error, plans));
    for (std::size_t r = 1; r < all.size() && status == 0; ++r)
        if (all[r] != all.front()) {
            std::string theirs = all[r].substr(0, all[r].find('\n'));
            verdict = fmt::format("1 rank {} of the MPI run does not make the plans rank 0 makes{}{}",
                                  r, theirs.empty() ? "" : ": ", theirs);
            status = 1;
        }
    verdict = fromlead(verdict);
    status = std::stoi(verdict);
    return verdict.substr(verdict.find(' ') + 1);
}

// Where the run goes after rank 0 has made ready its files: -1 on, or the
// exit status; and the rows kept from an earlier run, on every rank.
int readied(int begun, std::vector<Row> &kept)
{
    if (!ranked())
        return begun;
    Packed rows;
    rows.put(kept);
    begun = std::stoi(fromlead(std::to_string(begun)));
    std::string bytes = fromlead(rows.bytes());
    Unpacked(bytes).get(kept);
    return begun;
}

// The sweep on one machine, or on this rank of an MPI run.
int runsweep(const std::vector<std::string> &words)
{
    Options o;
    std::vector<Plan> plans;
    std::vector<std::string> refused;
    Picture pic;
    std::string error = parseoptions(words, o);
    if (error.empty())
        error = plansof(o, plans, refused);
    if (error.empty() && !o.plot.empty())
        error = makepicture(o, plans.front(), pic);
    int status;
    error = agreed(error, plans, status);
    if (status != 0) {
        if (lead())
            std::fprintf(stderr, "tolveri sweep: %s\n", error.c_str());
        return status;
    }
    int begun = -1;
    std::vector<Row> kept;
    if (lead()) {
        for (const Plan &p : plans)
            for (const std::string &w : p.warnings)
                std::fprintf(stderr, "tolveri sweep: %s%s\n", lawprefix(p).c_str(), w.c_str());
        for (const std::string &r : refused)
            std::fprintf(stderr, "tolveri sweep: %s; the law is left out\n", r.c_str());
        // A gnuplot that stops reading its script is reported as such, not
        // by the signal of a write to its closed pipe.
        std::signal(SIGPIPE, SIG_IGN);
        if (!o.profile.empty() && !profiledirectory(o.profile))
            begun = 1;
        if (begun < 0) {
            catchinterruptions();
            if (!lockoutputs(o))
                begun = interruption() ? 128 + interruption() : 1;
        }
        if (begun < 0)
            begun = beginpartial(o, plans, kept);
    }
    begun = readied(begun, kept);
    if (begun >= 0)
        return lead() ? begun : 0;

    std::size_t done = kept.size();
    try {
        Writes writes;
        writes.csv = !o.csv.empty();
        writes.partial = keepingpartial();
        writes.max = o.max;
        std::vector<LawCurve> curves =
            runcurves(plans, kept, writes, [&done](const std::string &lines, std::size_t rows) {
                appendpartial(lines);
                done += rows;
            });
        if (!lead())
            return 0;
        // Each law's stars of the masses asked for, and its sequence for
        // the summary.
        std::vector<LawStars> stars(curves.size());
        if (!o.atmass.empty() || !o.summary.empty())
            for (std::size_t k = 0; k < curves.size(); ++k)
                stars[k] = lawstars(*curves[k].plan, curves[k].rows, o.atmass);
        for (std::size_t k = 0; k < curves.size(); ++k) {
            std::fputs(k == 0 ? "" : "\n", stdout);
            for (const std::string &piece : curves[k].table)
                std::fwrite(piece.data(), 1, piece.size(), stdout);
            showatmass(stars[k]);
        }
        std::fflush(stdout);

        // Each law's warnings, for its entry of the summary.
        std::vector<std::vector<std::string>> warned;
        for (const LawCurve &c : curves) {
            std::vector<std::string> cut = warnmodels(*c.plan, c.rows);
            warned.push_back(c.plan->warnings);
            warned.back().insert(warned.back().end(), cut.begin(), cut.end());
            warnimplausible(*c.plan, c.rows);
        }

        status = refused.empty() ? 0 : 1;
        bool tabled = true;
        if (!o.csv.empty()) {
            std::string head = csvhead(plans.front());
            std::vector<const std::string *> texts = {&head};
            for (const LawCurve &c : curves)
                texts.push_back(&c.csv);
            tabled = writewhole(o.csv, texts);
        }
        if (!tabled)
            status = 1;
        if (!o.plot.empty()) {
            // The picture's curves, a law each.
            std::vector<Curve> drawn;
            for (const LawCurve &c : curves)
                drawn.push_back({curvelabel(*c.plan), *c.plan, c.rows, c.max, c.convergedmax});
            if (drawplot(pic, drawn) != 0)
                status = 1;
        }
        // Profiles are those of one law.
        bool profiled = profileswritten(o, curves.front().rows, curves.front().unwritten);
        if (!profiled)
            status = 1;
        // A summary with an entry a law, and one for each law refused.
        std::vector<nlohmann::ordered_json> entries;
        bool sequenced = true;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const LawCurve &c = curves[k];
            if (!stars[k].error.empty()) {
                std::fprintf(stderr, "tolveri sweep: %sthe sweep's stars make no sequence: %s\n",
                             lawprefix(*c.plan).c_str(), stars[k].error.c_str());
                sequenced = false;
            } else if (!o.summary.empty()) {
                entries.push_back(lawentry(*c.plan, stars[k], c.max, c.convergedmax, warned[k]));
            }
        }
        for (const std::string &r : refused)
            entries.push_back({{"refused", r}});
        if (!sequenced || (!o.summary.empty() && !writesummary(o.summary, o.words, entries)))
            status = 1;
        if (int sig = interruption())
            return stopped(o, plans, sig, done);
        // Every row is in the CSV file now, and every profile in its
        // directory: the partial file has done its work. Without a CSV file
        // the rows are in the picture's data.
        endpartial(partialname(o), tabled && profiled);
        // The table on the screen and every file, checked as the dialogue's are.
        int written = endstatus();
        return status > written ? status : written;
    } catch (const Interrupted &i) {
        int stop = stopped(o, plans, i.signal, done);
        abandonranks(stop);
        return stop;
    } catch (const WorkerFailed &f) {
        std::string partial = partialname(o);
        endpartial(partial, false);
        std::string which = f.law.empty()   ? fmt::format("model {}", f.model)
                            : f.model < 0 ? "law " + f.law
                                          : fmt::format("model {} of law {}", f.model, f.law);
        std::fprintf(stderr,
                     "tolveri sweep: %s ended its worker process twice; the sweep stops%s%s\n",
                     which.c_str(), partial.empty() ? "" : ", its rows so far kept in ",
                     partial.c_str());
        return 1;
    } catch (const std::runtime_error &e) {
        // A sweep that could not start a model leaves no partial file
        // without rows, over which a plain sweep would refuse to start.
        endpartial(partialname(o), done == 0);
        std::fprintf(stderr, "tolveri sweep: %s\n", e.what());
        return 1;
    }
}

} // namespace

int sweepcommand(const std::vector<std::string> &words)
{
    for (const std::string &w : words)
        if (w == "--help") {
            std::fputs(sweephelp().c_str(), stdout);
            return 0;
        }
    if (startedasrank() && !startranks())
        return 1;
    int status = runsweep(words);
    endranks();
    return status;
}

} // namespace sweep
