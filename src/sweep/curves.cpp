#include "sweep/curves.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sweep/marks.h"
#include "sweep/packed.h"
#include "sweep/partial.h"
#include "sweep/pool.h"
#include "sweep/ranks.h"
#include "sweep/run.h"
#include "sweep/table.h"

namespace sweep {

namespace {

// Whole laws go to the workers when each worker gets this many laws at
// least: the last law handed out then keeps its worker busy for a small
// part of the run while the others end. With fewer laws a law's models
// are shared among the workers.
constexpr std::size_t lawsperworker = 4;

// A curve made whole from its rows, in the order of their models, and
// their lines: the stability along it, the maxima, its block of the table
// (which takes the rows' lines of the table) and its lines of the CSV file.
void finish(LawCurve &c, std::vector<RowLines> &lines, const Writes &w)
{
    const Plan &p = *c.plan;
    markstability(p, c.rows);
    if (w.max && prescribed(p))
        c.max = findmaxima(p, c.rows, Solver::prescribed);
    if (w.max && converged(p))
        c.convergedmax = findmaxima(p, c.rows, Solver::converged);
    c.table.clear();
    c.table.reserve(lines.size() + 3);
    c.table.push_back(tablehead(p));
    for (RowLines &l : lines)
        c.table.push_back(std::move(l.table));
    if (w.max && prescribed(p))
        c.table.push_back(maximalines(p, c.max, Solver::prescribed));
    if (w.max && converged(p))
        c.table.push_back(maximalines(p, c.convergedmax, Solver::converged));
    if (w.csv)
        c.csv = csvlines(p, c.rows, lines);
}

// A model's row as a worker computes it, with its law's place.
Row lawrow(const Plan &p, const Model &m, std::string *why = nullptr)
{
    Row r = workerrow(p, m, why);
    r.law = p.place;
    return r;
}

// What a worker sends back, field by field in the order they travel:
// `io` packs each in the worker and unpacks it in the sweep. Of one model,
// its row, why its profile was not written (empty when it was), its line
// of the partial file and its lines of the table and the CSV file.
template <class Io>
void modelfields(Io io, Row &row, std::string &why, std::string &partial, RowLines &lines)
{
    io(row);
    io(why);
    io(partial);
    io(lines.table);
    io(lines.csv);
}

// Of a whole law, its curve made whole, the partial file's lines of the
// rows it computed and how many they are.
template <class Io>
void lawfields(Io io, LawCurve &curve, std::string &partial, std::size_t &fresh)
{
    io(curve.rows);
    io(partial);
    io(fresh);
    io(curve.table);
    io(curve.csv);
    io(curve.max);
    io(curve.convergedmax);
}

// A model still to run: its law, its place among the law's rows.
struct Job {
    std::size_t law;
    std::size_t slot;
    Model model;
};

// The runs of the curves: what each job is, what a worker sends back of
// it, and what the sweep makes of that. Each row has its slot in its
// curve, in the order of the models. The results are kept in memory made
// once the workers are forked: a page the sweep shares with its workers
// would be copied at the sweep's first write to it.
class Run {
public:
    Run(const std::vector<Plan> &plans, const std::vector<Row> &kept, const Writes &w)
        : plans_(plans), writes_(w), kept_(plans.size()), sizes_(plans.size())
    {
        std::map<std::pair<int, int>, const Row *> have; // by law and model
        for (const Row &r : kept)
            have[{r.law, r.model}] = &r;
        std::vector<std::vector<Model>> all;
        std::size_t count = 0;
        for (const Plan &p : plans) {
            all.push_back(models(p.grid));
            count += all.back().size();
        }
        missing_.reserve(count);
        for (std::size_t i = 0; i < plans.size(); ++i) {
            sizes_[i] = all[i].size();
            for (std::size_t k = 0; k < all[i].size(); ++k) {
                auto found = have.find({plans[i].place, all[i][k].model});
                if (found != have.end())
                    kept_[i].push_back({k, *found->second});
                else
                    missing_.push_back({i, k, all[i][k]});
            }
        }
        int workers = ranked() ? ranks() : plans.front().jobs;
        whole_ = plans.size() >= lawsperworker * static_cast<std::size_t>(workers);
    }

    std::size_t jobs() const { return whole_ ? plans_.size() : missing_.size(); }
    std::size_t rows() const { return missing_.size(); }

    // In a worker: a whole law with the rows it lacks computed, or one model.
    std::string work(std::size_t job) const
    {
        Packed out;
        auto put = [&out](const auto &x) { out.put(x); };
        if (!whole_) {
            const Job &m = missing_[job];
            const Plan &p = plans_[m.law];
            std::string why;
            Row r = lawrow(p, m.model, &why);
            RowLines l = rowlines(p, r, writes_.csv);
            std::string partial = writes_.partial ? partialline(r) : std::string();
            modelfields(put, r, why, partial, l);
            return out.bytes();
        }
        LawCurve c = kept(job);
        std::size_t fresh = 0;
        std::string partial;
        auto first = std::lower_bound(missing_.begin(), missing_.end(), job,
                                      [](const Job &m, std::size_t law) { return m.law < law; });
        for (auto m = first; m != missing_.end() && m->law == job; ++m, ++fresh) {
            c.rows[m->slot] = lawrow(*c.plan, m->model);
            if (writes_.partial)
                partial += partialline(c.rows[m->slot]);
        }
        std::vector<RowLines> lines;
        lines.reserve(c.rows.size());
        for (const Row &r : c.rows)
            lines.push_back(rowlines(*c.plan, r, writes_.csv));
        finish(c, lines, writes_);
        lawfields(put, c, partial, fresh);
        return out.bytes();
    }

    // In the sweep: a job's result as it arrives; the number of rows it
    // computed.
    std::size_t done(std::size_t job, std::string_view bytes)
    {
        if (curves_.empty())
            startcurves();
        Unpacked in(bytes);
        auto get = [&in](auto &x) { in.get(x); };
        std::string lines;
        if (!whole_) {
            const Job &m = missing_[job];
            std::string why;
            modelfields(get, slot(curves_[m.law].rows, m.slot), why, lines,
                        slot(lines_[m.law], m.slot));
            if (!why.empty())
                ++curves_[m.law].unwritten[why];
            partial_ += lines;
            return 1;
        }
        std::size_t fresh;
        lawfields(get, curves_[job], lines, fresh);
        partial_ += lines;
        return fresh;
    }

    // The partial file's lines of the rows that arrived since last asked.
    std::string arrived() { return std::move(partial_); }

    // The curves once every job is done. Model by model, the sweep makes
    // each whole itself, with the lines of the rows kept from before.
    std::vector<LawCurve> curves()
    {
        if (curves_.empty())
            startcurves();
        if (whole_)
            return std::move(curves_);
        for (std::size_t i = 0; i < curves_.size(); ++i) {
            LawCurve &c = curves_[i];
            c.rows.resize(sizes_[i]);
            lines_[i].resize(sizes_[i]);
            // A row computed now came with its line of the table.
            for (std::size_t k = 0; k < c.rows.size(); ++k)
                if (lines_[i][k].table.empty())
                    lines_[i][k] = rowlines(*c.plan, c.rows[k], writes_.csv);
            finish(c, lines_[i], writes_);
        }
        return std::move(curves_);
    }

    // Which law and which model a failed job was.
    WorkerFailed failed(std::size_t job) const
    {
        if (whole_)
            return {-1, plans_[job].label};
        return {missing_[job].model.model, plans_[missing_[job].law].label};
    }

private:
    // A law's curve with its slots, the rows kept from before in theirs.
    LawCurve kept(std::size_t law) const
    {
        LawCurve c;
        c.plan = &plans_[law];
        c.rows.resize(sizes_[law]);
        for (const auto &[slot, row] : kept_[law])
            c.rows[slot] = row;
        return c;
    }

    // The curves the sweep keeps. Model by model, each row's place is
    // taken as its row arrives, so that the pages of the curves are made as
    // the rows come in rather than all at once, while workers still wait
    // to be started.
    void startcurves()
    {
        for (std::size_t i = 0; i < plans_.size(); ++i) {
            curves_.emplace_back();
            curves_.back().plan = &plans_[i];
            lines_.emplace_back();
            if (whole_)
                continue;
            curves_.back().rows.reserve(sizes_[i]);
            lines_.back().reserve(sizes_[i]);
            for (const auto &[place, row] : kept_[i])
                slot(curves_.back().rows, place) = row;
        }
    }

    // The element at `place`, the vector grown to hold it.
    template <class T> static T &slot(std::vector<T> &v, std::size_t place)
    {
        if (v.size() <= place)
            v.resize(place + 1);
        return v[place];
    }

    const std::vector<Plan> &plans_;
    Writes writes_;
    std::vector<std::vector<std::pair<std::size_t, Row>>> kept_; // each law's kept rows, by slot
    std::vector<std::size_t> sizes_;                             // each law's rows
    std::vector<Job> missing_;                 // each law's models still to run, law by law
    bool whole_ = false;
    std::vector<LawCurve> curves_;                // once the workers are forked
    std::vector<std::vector<RowLines>> lines_; // model by model, each row's lines as it arrived
    std::string partial_;
};

} // namespace

std::vector<LawCurve> runcurves(const std::vector<Plan> &plans, const std::vector<Row> &kept,
                             const Writes &writes,
                             const std::function<void(const std::string &, std::size_t)> &arrived)
{
    Run run(plans, kept, writes);
    Progress progress(run.rows());
    std::size_t done = 0, since = 0;
    Pool pool = sweeppool(plans.front());
    pool.work = [&run](std::size_t job) {
        std::string result = run.work(job);
        std::fflush(stdout);
        return result;
    };
    pool.done = [&](std::size_t job, std::string_view bytes) {
        std::size_t n = run.done(job, bytes);
        done += n;
        since += n;
        progress.done(done);
    };
    pool.taken = [&]() {
        arrived(run.arrived(), since);
        since = 0;
    };
    try {
        if (ranked())
            rankjobs(run.jobs(), pool);
        else
            runjobs(run.jobs(), pool);
    } catch (const JobFailed &f) {
        throw run.failed(f.job);
    }
    if (!lead())
        return {};
    return run.curves();
}

} // namespace sweep
