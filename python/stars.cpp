/*
 * Each question about a source is answered by its loaded law if it has one, else by its condition
 * code. Single stars go to the converged solver. solvecurves runs solve on threads that share one
 * atomic counter and write to separate slots.
 */
#include "stars.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "conditioncodes.h"

namespace tolveripy {

bool relativistic(const Source &s) { return s.law || codes::relativistic(s.code.code); }

laws::Densities densities(const Source &s)
{
    return s.law ? s.law->densities() : laws::Densities{0.0, HUGE_VAL};
}

Star solve(const Source &s, double rho, std::vector<ProfilePoint> *profile)
{
    if (s.law)
        return {rho, solvelaw(*s.law, rho, Solve{}, profile)};
    // A copy takes the density, so threads can share the const source.
    laws::Condition model = s.code;
    model.density = rho;
    return {rho, solvecode(model, Solve{}, profile)};
}

sequence::Model model(const Source &s)
{
    return s.law ? sequence::Model(s.law, Solve{}) : sequence::Model(s.code, Solve{});
}

std::vector<std::vector<Star>> solvecurves(const std::vector<const Source *> &sources,
                                           const std::vector<double> &grid, int jobs)
{
    std::vector<std::vector<Star>> out(sources.size(), std::vector<Star>(grid.size()));
    std::size_t total = sources.size() * grid.size();
    // Every star is a task of its own, taken in turn by the next free
    // thread: a law whose stars are slow holds up no other.
    std::atomic<std::size_t> next{0};
    // 8 jobs for 3 stars give 3 threads; no stars still give 1.
    std::size_t threads = std::min(static_cast<std::size_t>(std::max(jobs, 1)), std::max<std::size_t>(total, 1));
    std::vector<std::exception_ptr> failed(threads);
    auto work = [&](std::size_t thread) {
        try {
            for (std::size_t k; (k = next++) < total;) {
                // With 5 densities, k = 7 is source 1, star 2; an empty grid makes total 0, so
                // this division is never reached.
                std::size_t law = k / grid.size(), star = k % grid.size();
                out[law][star] = solve(*sources[law], grid[star]);
            }
        } catch (...) {
            failed[thread] = std::current_exception();
            // The other threads finish the star in hand and take no more.
            next = total;
        }
    };
    std::vector<std::thread> others;
    for (std::size_t t = 1; t < threads; ++t)
        others.emplace_back(work, t);
    work(0);
    for (std::thread &t : others)
        t.join();
    // Read only after the joins; the lowest-numbered failed thread's exception wins.
    for (const std::exception_ptr &e : failed)
        if (e)
            std::rethrow_exception(e);
    return out;
}

} // namespace tolveripy
