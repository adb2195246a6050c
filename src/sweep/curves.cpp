#include "sweep/curves.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "sweep/marks.h"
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

// A job's result, as bytes written in one process and read in another in
// the order they were written.
class Packed {
public:
    template <class T> void put(const T &x)
    {
        static_assert(std::is_trivially_copyable<T>::value, "sent as its bytes");
        bytes_.append(reinterpret_cast<const char *>(&x), sizeof x);
    }
    void put(const std::string &s)
    {
        put(static_cast<std::uint64_t>(s.size()));
        bytes_ += s;
    }
    template <class T> void put(const std::vector<T> &v)
    {
        put(static_cast<std::uint64_t>(v.size()));
        for (const T &x : v)
            put(x);
    }
    void put(const Maxima &m)
    {
        put(m.found);
        put(m.heaviest);
        put(m.end);
        put(m.all);
    }
    const std::string &bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class Unpacked {
public:
    explicit Unpacked(const std::string &bytes) : bytes_(bytes) {}
    template <class T> void get(T &x)
    {
        std::memcpy(&x, bytes_.data() + at_, sizeof x);
        at_ += sizeof x;
    }
    void get(std::string &s)
    {
        std::uint64_t n;
        get(n);
        s.assign(bytes_, at_, n);
        at_ += n;
    }
    template <class T> void get(std::vector<T> &v)
    {
        std::uint64_t n;
        get(n);
        v.resize(n);
        for (T &x : v)
            get(x);
    }
    void get(Maxima &m)
    {
        get(m.found);
        get(m.heaviest);
        get(m.end);
        get(m.all);
    }

private:
    const std::string &bytes_;
    std::size_t at_ = 0;
};

// A curve made whole from its rows, in the order of their models, and
// their lines: the stability along it, the maxima, its block of the table
// and its lines of the CSV file.
void finish(Curve &c, const std::vector<RowLines> &lines, const Writes &w)
{
    const Plan &p = *c.plan;
    markstability(p, c.rows);
    if (w.max && prescribed(p))
        c.max = findmaxima(p, c.rows, Solver::prescribed);
    if (w.max && converged(p))
        c.convergedmax = findmaxima(p, c.rows, Solver::converged);
    c.table = tablehead(p);
    for (const RowLines &l : lines)
        c.table += l.table;
    if (w.max && prescribed(p))
        c.table += maximalines(c.max, Solver::prescribed);
    if (w.max && converged(p))
        c.table += maximalines(c.convergedmax, Solver::converged);
    if (w.csv)
        c.csv = csvlines(p, c.rows, lines);
}

// The rows of a curve with their lines, in the order of their models.
void inorder(std::vector<Row> &rows, std::vector<RowLines> &lines)
{
    std::vector<std::size_t> order(rows.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(),
              [&rows](std::size_t a, std::size_t b) { return rows[a].model < rows[b].model; });
    std::vector<Row> sortedrows;
    std::vector<RowLines> sortedlines;
    for (std::size_t k : order) {
        sortedrows.push_back(rows[k]);
        sortedlines.push_back(std::move(lines[k]));
    }
    rows = std::move(sortedrows);
    lines = std::move(sortedlines);
}

// A model's row as a worker computes it, with its law's place.
Row lawrow(const Plan &p, const Model &m)
{
    Row r = workerrow(p, m);
    r.law = p.place;
    return r;
}

// The runs of the curves: what each job is, what a worker sends back of
// it, and what the sweep makes of that.
class Run {
public:
    Run(const std::vector<Plan> &plans, const std::vector<Row> &kept, const Writes &w)
        : plans_(plans), writes_(w), curves_(plans.size()), lines_(plans.size())
    {
        std::map<int, std::size_t> at;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            at[plans[i].place] = i;
            curves_[i].plan = &plans[i];
        }
        std::vector<std::set<int>> have(plans.size());
        for (const Row &r : kept) {
            std::size_t i = at.at(r.law);
            curves_[i].rows.push_back(r);
            have[i].insert(r.model);
        }
        for (std::size_t i = 0; i < plans.size(); ++i)
            for (const Model &m : models(plans[i].grid))
                if (have[i].count(m.model) == 0)
                    missing_.push_back({i, m});
        int workers = ranked() ? ranks() : plans.front().jobs;
        whole_ = plans.size() >= lawsperworker * static_cast<std::size_t>(workers);
    }

    std::size_t jobs() const { return whole_ ? plans_.size() : missing_.size(); }
    std::size_t rows() const { return missing_.size(); }

    // In a worker: a whole law with the rows it lacks computed, or one model.
    std::string work(std::size_t job) const
    {
        Packed out;
        if (!whole_) {
            const Plan &p = plans_[missing_[job].first];
            Row r = lawrow(p, missing_[job].second);
            RowLines l = rowlines(p, r, writes_.csv);
            out.put(r);
            out.put(writes_.partial ? partialline(r) : std::string());
            out.put(l.table);
            out.put(l.csv);
            return out.bytes();
        }
        Curve c = curves_[job];
        std::size_t fresh = 0;
        std::string partial;
        for (auto k = std::lower_bound(missing_.begin(), missing_.end(), std::make_pair(job, Model{}),
                                       [](const auto &a, const auto &b) { return a.first < b.first; });
             k != missing_.end() && k->first == job; ++k, ++fresh) {
            c.rows.push_back(lawrow(*c.plan, k->second));
            if (writes_.partial)
                partial += partialline(c.rows.back());
        }
        std::vector<RowLines> lines;
        for (const Row &r : c.rows)
            lines.push_back(rowlines(*c.plan, r, writes_.csv));
        inorder(c.rows, lines);
        finish(c, lines, writes_);
        out.put(c.rows);
        out.put(partial);
        out.put(fresh);
        out.put(c.table);
        out.put(c.csv);
        out.put(c.max);
        out.put(c.convergedmax);
        return out.bytes();
    }

    // In the sweep: a job's result as it arrives; the number of rows it
    // computed.
    std::size_t done(std::size_t job, const std::string &bytes)
    {
        Unpacked in(bytes);
        std::string lines;
        if (!whole_) {
            std::size_t i = missing_[job].first;
            Row r;
            RowLines l;
            in.get(r);
            in.get(lines);
            in.get(l.table);
            in.get(l.csv);
            curves_[i].rows.push_back(r);
            lines_[i].push_back(std::move(l));
            partial_ += lines;
            return 1;
        }
        Curve &c = curves_[job];
        std::size_t fresh;
        in.get(c.rows);
        in.get(lines);
        in.get(fresh);
        in.get(c.table);
        in.get(c.csv);
        in.get(c.max);
        in.get(c.convergedmax);
        partial_ += lines;
        return fresh;
    }

    // The partial file's lines of the rows that arrived since last asked.
    std::string arrived() { return std::move(partial_); }

    // The curves once every job is done. Model by model, the sweep makes
    // each whole itself, the rows kept from before with their lines.
    std::vector<Curve> curves()
    {
        if (whole_)
            return std::move(curves_);
        for (std::size_t i = 0; i < curves_.size(); ++i) {
            Curve &c = curves_[i];
            // The kept rows came first, then those computed now.
            std::vector<RowLines> lines;
            std::size_t kept = c.rows.size() - lines_[i].size();
            for (std::size_t k = 0; k < kept; ++k)
                lines.push_back(rowlines(*c.plan, c.rows[k], writes_.csv));
            for (RowLines &l : lines_[i])
                lines.push_back(std::move(l));
            inorder(c.rows, lines);
            finish(c, lines, writes_);
        }
        return std::move(curves_);
    }

    // Which law and which model a failed job was.
    WorkerFailed failed(std::size_t job) const
    {
        if (whole_)
            return {-1, plans_[job].label};
        return {missing_[job].second.model, plans_[missing_[job].first].label};
    }

private:
    const std::vector<Plan> &plans_;
    Writes writes_;
    std::vector<Curve> curves_;
    std::vector<std::vector<RowLines>> lines_;       // model by model, each row's lines as it arrived
    std::vector<std::pair<std::size_t, Model>> missing_; // each law's models still to run, by law
    bool whole_ = false;
    std::string partial_;
};

} // namespace

std::vector<Curve> runcurves(const std::vector<Plan> &plans, const std::vector<Row> &kept,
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
    pool.done = [&](std::size_t job, const std::string &bytes) {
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
