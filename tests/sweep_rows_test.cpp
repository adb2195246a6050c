// A sweep's rows: each the very doubles a one-model dialogue set stores,
// the same whatever the number of workers, and the same when the sweep is
// cut into parts and merged; the CSV file reads back to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "inprocess.h"
#include "modelsetup.h"
#include "run/run.h"
#include "state/answers.h"
#include "state/modelset.h"
#include "sweep/model.h"
#include "sweep/run.h"
#include "sweepplan.h"

namespace {

using sweep::Result;

// Compares the bytes, where == would take 0.0 and -0.0 for equal and a NaN for unequal to itself.
bool samebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two results are the same when their ten doubles agree bit for bit and their step count and two
// flags are equal. A field added to Result has to be added here too, or a difference in it passes
// unnoticed.
bool same(const Result &a, const Result &b)
{
    return samebits(a.drx, b.drx) && samebits(a.radiusratio, b.radiusratio) &&
           samebits(a.majorratio, b.majorratio) && samebits(a.massratio, b.massratio) &&
           samebits(a.massinner, b.massinner) && samebits(a.redshift, b.redshift) &&
           samebits(a.binding_energy, b.binding_energy) &&
           samebits(a.thermal_energy, b.thermal_energy) && samebits(a.moment, b.moment) &&
           samebits(a.tc, b.tc) && a.steps == b.steps && a.pflagx == b.pflagx &&
           a.flyapart == b.flyapart;
}

// A one-model set of the dialogue, typed as `answers` from the main menu
// on, run by the dialogue's own operations in this process; slot 0 after it.
Result dialogue(const std::string &answers)
{
    // Stands before the answers file, which is written and opened by a relative name.
    InFreshDir here;
    writefile("answers", answers);
    // The dialogue reads its answers from stdin, so stdin is reopened on the file; it stays
    // redirected after the return, and the next call reopens it on its own answers.
    EXPECT_NE(std::freopen("answers", "r", stdin), nullptr);
    freshset(0);
    // A global that outlives the call: set each time, so that a case like that of code 15, which
    // answers 0.5, does not decide the alpha of the next.
    alpha = 0.3333;
    // The per-shell trace only prints; the test has no use for its lines.
    trace = 0;
    testing::internal::CaptureStdout();
    setdef();
    // The answers are consumed in the order of these calls. Of "0 1 3000 5 0  1e8 ..." the leading
    // 0 goes to novas, and what follows is left for the options and the model.
    novas = toint(answer());
    changedefaults();
    modelentry();
    jsave = j;
    m = 0;
    processlist();
    testing::internal::GetCapturedStdout();
    trace = 1;
    EXPECT_EQ(j, 1);
    // The braces fill Result by position, so this order must follow that of its fields; two
    // doubles swapped would still compile.
    return {drx[0],    radiusratio[0],    majorratio[0],    massratio[0], massinner[0],
            redshift[0], binding_energy[0], thermal_energy[0], moment[0],  tc[0],
            steps[0],  pflagx[0],         flyapart[0]};
}

// One model written three ways. The density has to agree in all of them, as it is passed to the
// sweep's functions directly and not read out of the words.
struct Case {
    const char *answers; // main menu, options, one model, stop
    const char *sweep;   // the same model as the words of a sweep
    double density;
};

// In the second case 20000 and 3 are --steps and --divisor, 5e9 and 0.5 are --from and --rotation,
// 26 and 56 are --z and --a, and the last 3 is --code. The neutron sets, which begin with 1, give
// no Z and A; code 15 is followed by its alpha.
const Case cases[] = {
    {"0 1 3000 5 0  1e8 0 6 12 0 0 0", "--code 0 --set dwarf --steps 3000 --from 1e8", 1e8},
    {"0 1 20000 3 0  5e9 0.5 26 56 3 0 0",
     "--code 3 --set dwarf --z 26 --a 56 --steps 20000 --divisor 3 --rotation 0.5 --from 5e9", 5e9},
    {"0 1 400 5 0  1e6 0 12 24 6 0 0", "--code 6 --set dwarf --z 12 --a 24 --steps 400 --from 1e6",
     1e6},
    {"1 1 5000 5 0  3e15 1 10 0 0", "--code 10 --set neutron --steps 5000 --rotation 1 --from 3e15",
     3e15},
    {"1 1 200 5 0  2e15 0 12 0 0", "--code 12 --steps 200 --from 2e15", 2e15},
    {"1 1 5000 2 0  1e14 0 8 0 0", "--code 8 --steps 5000 --divisor 2 --from 1e14", 1e14},
    {"1 1 5000 5 1  2e16 0 14 0 0", "--code 14 --steps 5000 --quarks --from 2e16", 2e16},
    {"1 1 5000 5 0  1e15 0 15 0.5 0 0", "--code 15 --steps 5000 --alpha 0.5 --from 1e15", 1e15},
    {"1 1 5000 5 0  4e15 2 17 0 0", "--code 17 --steps 5000 --rotation 2 --from 4e15", 4e15},
};

} // namespace

// Takes each case down three roads, a direct run of the model, the row made in this process and
// the row from runrows, and holds each to the typed set.
TEST(SweepRows, EachRowHoldsTheDoublesOfAOneModelDialogueSet)
{
    for (const Case &c : cases) {
        Result typed = dialogue(c.answers);
        sweep::Plan plan = sweepplan(std::string(c.sweep) + " --jobs 2");
        EXPECT_TRUE(same(sweep::runmodel(sweep::codemodel(plan, c.density), plan.settings), typed))
            << c.answers;
        // The row of the model, here and by a worker.
        EXPECT_TRUE(same(sweep::row(plan, {0, c.density}).result, typed)) << c.answers;
        std::vector<sweep::Row> rows = sweep::runrows(plan, {{0, c.density}});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(same(rows[0].result, typed)) << c.answers;
        EXPECT_TRUE(samebits(rows[0].density, c.density));
    }
}

// Rows made by one worker are the measure for larger numbers of workers, first through runrows in
// this process, then through the program's output.
TEST(SweepRows, TheRowsAreTheSameWhateverTheNumberOfWorkers)
{
    sweep::Plan o = sweepplan("--code 1 --set dwarf --steps 4000 --from 1e6 --to 1e12 --models 13");
    std::vector<sweep::Model> models = sweep::models(o.grid);
    o.jobs = 1;
    std::vector<sweep::Row> one = sweep::runrows(o, models);
    // With 20 there are more workers than the 13 models.
    for (int jobs : {3, 8, 20}) {
        o.jobs = jobs;
        std::vector<sweep::Row> many = sweep::runrows(o, models);
        ASSERT_EQ(many.size(), one.size());
        for (std::size_t k = 0; k < one.size(); ++k) {
            // Rows come back in the order of the models, whichever worker finishes first.
            EXPECT_EQ(many[k].model, static_cast<int>(k));
            EXPECT_TRUE(same(many[k].result, one[k].result)) << jobs << " workers, model " << k;
        }
    }
    // And the program's table and every file it writes.
    std::string args = "sweep --code 12 --from 1e14 --to 1e17 --models 11 --max --steps 3000"
                       " --csv c.csv --plot c.svg --jobs ";
    // The arguments end in "--jobs ", so the digit added here is the number of workers.
    Outcome a = runargs(args + "1"), b = runargs(args + "7");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
    for (const char *name : {"c.csv", "c.svg.dat", "c.svg.gp", "c.svg"}) {
        EXPECT_TRUE(a.has(name)) << name;
        EXPECT_EQ(a.file(name), b.file(name)) << name;
    }
}

namespace {

// The rows of several parts' files (each after `header` lines), in the
// order of their model numbers, as the merge of a split sweep puts them.
std::vector<std::string> merged(const std::vector<std::string> &texts, std::size_t header)
{
    std::vector<std::string> rows;
    for (const std::string &t : texts) {
        std::vector<std::string> l = linesof(t);
        // Each text must have at least `header` lines, or the start of the range would lie past
        // its end.
        rows.insert(rows.end(), l.begin() + static_cast<long>(header), l.end());
    }
    // atoi reads the leading model number and stops at the first character after it, so lines of
    // the CSV file and of the table sort alike, and by value: as text, 10 would come before 2.
    std::stable_sort(rows.begin(), rows.end(), [](const std::string &a, const std::string &b) {
        return std::atoi(a.c_str()) < std::atoi(b.c_str());
    });
    return rows;
}

} // namespace

TEST(SweepRows, PartsRunByGnuParallelMergeToTheWholeSweep)
{
    // The shell's `command -v` fails when the program is not found; the test is then skipped, not
    // failed.
    if (std::system("command -v parallel > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel (Debian's parallel) is not installed";
    std::string sweep = "sweep --code 0 --from 1e5 --to 1e12 --models 10 --steps 3000";
    Outcome whole = runargs(sweep + " --csv whole.csv");
    ASSERT_EQ(whole.status, 0);
    std::string dir = freshdir();
    std::string cmd = "cd '" + dir + "' && parallel --will-cite \"'" TOLVERI_EXE "' " + sweep +
                      " --jobs 2 --part {}/3 --csv part{}.csv > part{}.txt\" ::: 1 2 3";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> csvs, tables;
    for (const char *k : {"1", "2", "3"}) {
        csvs.push_back(readfile(dir + "/part" + k + ".csv"));
        tables.push_back(readfile(dir + "/part" + k + ".txt"));
        // Each part repeats the header of the whole file, which is why merged() cuts it from each.
        EXPECT_EQ(linesof(csvs.back())[0], linesof(whole.file("whole.csv"))[0]);
    }
    std::vector<std::string> wholecsv = linesof(whole.file("whole.csv"));
    wholecsv.erase(wholecsv.begin());
    EXPECT_EQ(merged(csvs, 1), wholecsv);
    std::vector<std::string> wholetable = linesof(whole.out);
    // The table has two lines above its rows, the CSV file one.
    wholetable.erase(wholetable.begin(), wholetable.begin() + 2);
    EXPECT_EQ(merged(tables, 2), wholetable);
    // Two tables short of the same rows would compare equal; this holds them to the ten models
    // asked for.
    EXPECT_EQ(wholetable.size(), 10u);
}

// The rows are computed in this process and again by the program, and the text of its CSV file,
// parsed back, must give the same bits.
TEST(SweepRows, TheCsvFileReadsBackToTheStoredDoubles)
{
    sweep::Plan o = sweepplan("--code 10 --from 1e14 --to 1e17 --models 6 --rotation 3 --jobs 2");
    std::vector<sweep::Row> rows = sweep::runrows(o, sweep::models(o.grid));
    Outcome r = runargs("sweep --code 10 --from 1e14 --to 1e17 --models 6 --rotation 3 --csv c.csv");
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> csv = linesof(r.file("c.csv"));
    ASSERT_EQ(csv.size(), rows.size() + 1);
    std::vector<std::string> head = csvfields(csv[0]);
    // A name that is not in the header gives head.size(), which f.at() below turns into an
    // exception, since each line is checked to have as many fields as the header.
    auto column = [&](const char *name) {
        return static_cast<std::size_t>(std::find(head.begin(), head.end(), name) - head.begin());
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::vector<std::string> f = csvfields(csv[k + 1]);
        ASSERT_EQ(f.size(), head.size());
        auto number = [&](const char *name) { return std::strtod(f.at(column(name)).c_str(), nullptr); };
        const Result &x = rows[k].result;
        struct {
            const char *name;
            double stored;
        } stored[] = {
            {"density_g_cm3", rows[k].density},
            {"mass_upper_msun", x.massratio},
            {"mass_lower_msun", x.massinner},
            {"polar_radius_rsun", x.radiusratio},
            {"equatorial_radius_rsun", x.majorratio},
            {"polar_radius_km", x.radiusratio * rsolar / 100000},
            {"moment_g_cm2", x.moment},
            {"redshift", x.redshift},
            {"binding_energy_erg", x.binding_energy},
            {"thermal_energy_erg", x.thermal_energy},
            {"tc_bound_k", x.tc},
            {"step_width_cm", x.drx},
        };
        // The comparison is by bits, so the radius in km above has to be worked out in the same
        // order of operations as in the file; another order could round differently.
        for (const auto &s : stored)
            EXPECT_TRUE(samebits(number(s.name), s.stored)) << s.name << " of model " << k;
        EXPECT_EQ(f.at(column("model")), std::to_string(k));
        EXPECT_EQ(f.at(column("steps")), std::to_string(x.steps));
        EXPECT_EQ(f.at(column("ending")), sweep::endingname(rows[k].ending));
    }
}
