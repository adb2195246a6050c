// The error of an --eos table's interpolation: --table-error solves each
// model again on the table's two halves and gives the larger relative
// change of M, R and Lambda, which covers the distance to the same law
// tabulated twenty times finer; without the option, a table too coarse or
// kinked where the sweep's stars hold it is named in one line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "lawtables.h"
#include "laws/piecewise.h"
#include "laws/polytrope.h"
#include "laws/presets.h"

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

laws::Piecewise sly() { return laws::piecewise(laws::presets().laws.front().core); }

std::string cgs(const std::vector<Sample> &rows)
{
    return tablefile("t.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
    });
}

double number(const std::map<std::string, std::string> &row, const std::string &name)
{
    return std::strtod(row.at(name).c_str(), nullptr);
}

// The lines of `err` that suggest --table-error.
int notes(const std::string &err) { return count(err, "--table-error estimates"); }

} // namespace

// SLy at 40 rows a decade, swept from 2e14 to 2.5e15 g/cm^3 so that some
// centres lie within a row of the core's divisions at 10^14.7 and 10^15
// g/cm^3, against the same law at 800 rows a decade: the estimate covers
// the true relative error of every star in M, R and Lambda.
TEST(SweepTableError, TheEstimateCoversTheTrueError)
{
    const std::string grid = " --from 2e14 --to 2.5e15 --models 51 --csv c.csv";
    Outcome coarse = runargs("sweep --eos " + cgs(samples(sly(), 1e5, 3e15, 40)) + grid + " --table-error");
    Outcome fine = runargs("sweep --eos " + cgs(samples(sly(), 1e5, 3e15, 800)) + grid);
    ASSERT_EQ(coarse.status, 0) << coarse.err;
    ASSERT_EQ(fine.status, 0) << fine.err;
    EXPECT_EQ(notes(coarse.err), 0) << coarse.err;
    Rows table = readcsv(coarse.file("c.csv")), truth = readcsv(fine.file("c.csv"));
    ASSERT_EQ(table.size(), 51u);
    ASSERT_EQ(truth.size(), 51u);
    const struct {
        const char *column, *estimate;
    } of[] = {{"converged_mass_msun", "table_error_mass"},
              {"converged_radius_km", "table_error_radius"},
              {"converged_lambda", "table_error_lambda"}};
    double largest = 0;
    for (std::size_t k = 0; k < table.size(); ++k)
        for (const auto &o : of) {
            double t = number(table[k], o.column), error = std::fabs(t / number(truth[k], o.column) - 1);
            EXPECT_GE(number(table[k], o.estimate), error) << o.column << " of model " << k;
            largest = std::fmax(largest, error);
        }
    // The table is coarse enough for the check to mean something: its stars
    // lie apart from the fine table's by far more than the solver's 1e-8.
    EXPECT_GT(largest, 1e-7);
}

// Without --table-error a table is named when the sweep's stars hold a
// stretch of it with fewer than 100 rows a decade or a kink: one line
// with the stretch's lines; not where the stars hold only fine rows.
TEST(SweepTableError, ACoarseTableTheStarsHoldIsNamed)
{
    laws::Piecewise poly = laws::polytrope(100, 2);
    // 200 rows a decade up to 1e15 g/cm^3 (lines 3 to 2003), then 20.
    std::vector<Sample> rows = samples(poly, 1e5, 1e15, 200), top = samples(poly, 1e15, 1e16, 20);
    rows.insert(rows.end(), top.begin() + 1, top.end());
    std::string file = cgs(rows);
    const struct {
        const char *grid;
        const char *names; // empty: no note
    } cases[] = {
        {" --from 1e14 --to 5e14 --models 3", ""},
        {" --from 1e14 --to 5e15 --models 3", "at lines 2003 to 2023 (fewer than 100 rows a decade)"},
        {" --from 1e14 --to 5e15 --models 3 --table-error", ""},
    };
    for (const auto &c : cases) {
        Outcome r = runargs("sweep --eos " + file + c.grid);
        ASSERT_EQ(r.status, 0) << c.grid << ": " << r.err;
        EXPECT_EQ(notes(r.err), *c.names ? 1 : 0) << c.grid << ": " << r.err;
        if (*c.names) {
            EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("a star centred there may be off by a percent"), std::string::npos);
        }
    }
    // SLy's kinks at the core's divisions, in a table of 200 rows a decade.
    Outcome kinked = runargs("sweep --eos " + cgs(samples(sly(), 1e5, 3e15, 200)) + " --from 1e15");
    ASSERT_EQ(kinked.status, 0) << kinked.err;
    EXPECT_EQ(notes(kinked.err), 1) << kinked.err;
    EXPECT_NE(kinked.err.find("(a kink)"), std::string::npos) << kinked.err;
    EXPECT_EQ(kinked.err.find("fewer than 100 rows"), std::string::npos) << kinked.err;
}

// The columns are a table's: a law in closed form has no halves.
TEST(SweepTableError, ALawInClosedFormHasNoTableError)
{
    Outcome r = runargs("sweep --eos polytrope:K=100,gamma=2 --from 1e15 --table-error");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tolveri sweep: --table-error estimates the interpolation of a table; polytrope "
                     "K = 100, gamma = 2 is a law in closed form\n");
}
