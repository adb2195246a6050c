// The one list of a row's columns: each named once, its value of the kind
// its table cell shows, and the CSV file and the table of a sweep headed by
// the list's columns of its runs, in the list's order.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "sweep/columns.h"
#include "sweepplan.h"

namespace {

// A row with nothing run, for the kinds of its values.
const sweep::Row blank{};

const char *const sweeps[] = {
    "--code 0 --from 1e6 --to 1e8 --models 3",
    "--code 10 --from 1e14 --to 1e16 --models 3 --solver both --extrapolate",
    "--code 3 --from 1e6 --to 1e8 --models 3 --solver converged",
    "--eos polytrope:K=100,gamma=2 --from 1e15 --to 2e15 --models 3",
};

} // namespace

TEST(SweepColumns, EachIsNamedOnceAndHoldsTheKindItsCellShows)
{
    sweep::Plan plan = sweepplan(sweeps[1]);
    std::set<std::string> names;
    for (const sweep::Column &c : sweep::columns()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        sweep::Value v = c.value(plan, blank);
        if (c.cell == sweep::Cell::number) {
            EXPECT_TRUE(std::holds_alternative<double>(v)) << c.name;
        }
        if (c.cell == sweep::Cell::key || c.cell == sweep::Cell::count) {
            EXPECT_TRUE(std::holds_alternative<long>(v)) << c.name;
        }
        if (c.cell == sweep::Cell::mark) {
            EXPECT_TRUE(std::holds_alternative<std::string>(v)) << c.name;
        }
        EXPECT_EQ(c.cell == sweep::Cell::none, std::string(c.title).empty()) << c.name;
    }
}

TEST(SweepColumns, TheCsvFileAndTheTableAreHeadedByTheColumnsOfTheirRuns)
{
    for (const char *args : sweeps) {
        sweep::Plan plan = sweepplan(args);
        std::vector<std::string> csv, titles;
        for (const sweep::Column *c : sweep::columnsof(plan)) {
            if (c->csv)
                csv.push_back(c->name);
            if (c->cell != sweep::Cell::none)
                titles.push_back(c->title);
        }
        Outcome r = runargs(std::string("sweep --csv s.csv ") + args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        std::istringstream file(r.file("s.csv")), table(r.out);
        std::string head;
        std::getline(file, head);
        EXPECT_EQ(csvfields(head), csv) << args;
        std::getline(table, head);
        // The table's titles hold blanks, so they are found in turn.
        std::size_t at = 0;
        for (const std::string &t : titles) {
            at = head.find(t, at);
            ASSERT_NE(at, std::string::npos) << args << ": " << t << " in " << head;
            at += t.size();
        }
        EXPECT_EQ(at, head.size()) << args << ": " << head;
    }
}
