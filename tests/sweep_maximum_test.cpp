// The maximum mass: refined from a coarse sweep, it lies where a dense
// sweep puts it; a curve still rising at its end has none.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "harness.h"
#include "sweep/sweep.h"

namespace {

sweep::Options sequence(int code, double from, double to, int models)
{
    sweep::Options o;
    o.code = code;
    o.neutron = true;
    o.from = from;
    o.to = to;
    o.models = models;
    o.jobs = 8;
    return o;
}

// The heaviest row that reached its surface.
const sweep::Row *heaviest(const std::vector<sweep::Row> &rows)
{
    const sweep::Row *best = nullptr;
    for (const sweep::Row &r : rows)
        if (r.ending == sweep::Ending::surface &&
            (!best || r.result.massratio > best->result.massratio))
            best = &r;
    return best;
}

struct Case {
    int code;
    double densest; // the dense sweep spans one decade up from here
};

} // namespace

TEST(SweepMaximum, TheRefinedMaximumLiesWhereADenseSweepPutsIt)
{
    // Harrison-Wheeler and Baym-Bethe-Pethick stars have their heaviest
    // model between 1e15 and 1e17 g/cm^3.
    for (Case c : {Case{10, 1e16}, Case{12, 1e15}}) {
        sweep::Options coarse = sequence(c.code, 1e14, 1e17, 7);
        sweep::Maximum max = sweep::findmaximum(coarse, sweep::runrows(coarse, sweep::grid(coarse)));
        ASSERT_TRUE(max.found && max.interior) << c.code;

        sweep::Options dense = sequence(c.code, c.densest, 10 * c.densest, 401);
        std::vector<sweep::Row> rows = sweep::runrows(dense, sweep::grid(dense));
        const sweep::Row *top = heaviest(rows);
        ASSERT_NE(top, nullptr);
        double step = 1.0 / 400; // of the dense sweep, in log10 density
        EXPECT_LT(std::fabs(std::log10(max.best.density) - std::log10(top->density)), 2 * step)
            << "code " << c.code << ": " << max.best.density << " against " << top->density;
        // Finer than the dense sweep, the search meets or beats its mass.
        EXPECT_GE(max.best.result.massratio, top->result.massratio * (1 - 1e-6)) << c.code;
        EXPECT_LT(max.best.result.massratio, top->result.massratio * (1 + 1e-3)) << c.code;
    }
}

TEST(SweepMaximum, ACurveStillRisingAtItsEndHasNoInteriorMaximum)
{
    // Carbon white dwarfs from 1e5 to 1e8 g/cm^3 grow heavier all the way.
    sweep::Options o = sequence(0, 1e5, 1e8, 4);
    o.neutron = false;
    o.steps = 20000;
    sweep::Maximum max = sweep::findmaximum(o, sweep::runrows(o, sweep::grid(o)));
    EXPECT_TRUE(max.found);
    EXPECT_FALSE(max.interior);
    EXPECT_EQ(max.best.model, 3);
    Outcome r = runargs("sweep --code 0 --from 1e5 --to 1e8 --models 4 --steps 20000 --max");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.out, "No interior maximum"), 1) << r.out;
    EXPECT_EQ(count(r.out, "still rises at --to"), 1) << r.out;
    EXPECT_EQ(count(r.out, "Maximum:"), 0) << r.out;
}
