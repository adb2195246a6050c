// The converged solver and the laws as a library loaded into another
// program: no failure reaches GSL's error handler (whose default ends the
// process) and each comes back as the solver's failure or the law's
// mistake; and threads sharing one law get the very doubles one thread
// gets, as the solver and the laws keep no state between calls.
#include <gtest/gtest.h>

#include <gsl/gsl_errno.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "brokenlaw.h"
#include "converged/converged.h"
#include "laws/codes.h"
#include "laws/interpolation.h"
#include "laws/load.h"
#include "laws/words.h"

namespace {

std::atomic<int> handled{0};

void counting(const char *, const char *, int, int) { ++handled; }

// GSL's handler, counting its calls, while the test runs.
class NoHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        handled = 0;
        before = gsl_set_error_handler(counting);
    }
    void TearDown() override
    {
        gsl_set_error_handler(before);
        EXPECT_EQ(handled, 0) << "GSL's error handler was called";
    }
    gsl_error_handler_t *before = nullptr;
};


laws::Condition model(int code, double density)
{
    laws::Condition in;
    in.code = code;
    in.density = density;
    in.neutronset = code >= 8;
    return in;
}

// Rows of P = 1e-3 rho^2 from 1e13 g/cm^3 up, rho and e a quarter apart.
laws::Rows rows()
{
    laws::Rows t;
    t.file = "rows";
    t.density = true;
    for (int n = 0; n < 10; ++n) {
        double rho = 1e13 * std::pow(1.25, n);
        t.rows.push_back({n + 1, {1e-3 * rho * rho, 3}, {rho, 2}, {rho, 1}});
    }
    t.end = 10;
    return t;
}

} // namespace

TEST_F(NoHandler, EveryFailureOfTheSolverIsItsResult)
{
    laws::Loaded sly = laws::loadlaw("sly", false);
    ASSERT_TRUE(sly.law) << sly.error;
    Broken broken;
    struct Case {
        const char *name;
        ConvergedResult result;
    };
    Solve none, negative, nan, infinite;
    none.tolerance = 0.0;
    negative.tolerance = -1e-10;
    nan.tolerance = NAN;
    infinite.tolerance = HUGE_VAL;
    laws::Condition noquark = model(15, 1e15);
    noquark.alpha = 0.0;
    const Case cases[] = {
        {"tolerance 0", solvelaw(*sly.law, 1e15, none)},
        {"negative tolerance", solvelaw(*sly.law, 1e15, negative)},
        {"NaN tolerance", solvecode(model(10, 1e15), nan)},
        {"infinite tolerance", solvecode(model(0, 1e8), infinite)},
        {"NaN density", solvelaw(*sly.law, NAN, Solve())},
        {"zero density", solvelaw(*sly.law, 0.0, Solve())},
        {"negative density", solvecode(model(0, -1.0), Solve())},
        {"NaN matter", solvelaw(broken, 1e14, Solve())},
        {"no code 18", solvecode(model(18, 1e8), Solve())},
        {"no D quarks", solvecode(noquark, Solve())},
        {"screening above the gas", solvecode(model(2, 10.0), Solve())},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.result.surface) << c.name;
        EXPECT_NE(c.result.failure, nullptr) << c.name;
    }
}

// Between and beyond its rows a table answers NaN for NaN, and rows whose
// pressures or densities their logarithms cannot tell apart are refused at
// the row rather than handed to the interpolation.
TEST_F(NoHandler, ATableNeverAsksGslForWhatItCannotGive)
{
    laws::Tabulated table(rows());
    EXPECT_TRUE(std::isnan(table.at(NAN, laws::Side::lighter).energy));
    EXPECT_TRUE(std::isnan(table.pressure(NAN)));
    EXPECT_GT(table.at(1e-30, laws::Side::lighter).energy, 0.0);
    EXPECT_GT(table.at(1e60, laws::Side::lighter).energy, 0.0);

    struct Case {
        int row;
        bool pressure;     // else the density
        const char *where; // line and column
    };
    const Case cases[] = {{4, true, "rows:6:3: the pressure rises"},
                          {6, false, "rows:8:1: the density rises"}};
    for (const Case &c : cases) {
        laws::Rows t = rows();
        laws::Field &f = c.pressure ? t.rows[c.row + 1].p : t.rows[c.row + 1].density;
        const laws::Field &before = c.pressure ? t.rows[c.row].p : t.rows[c.row].density;
        f.value = std::nextafter(before.value, HUGE_VAL);
        try {
            laws::Tabulated law(t);
            ADD_FAILURE() << c.where << ": not refused";
        } catch (const laws::Unreadable &e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what();
        }
    }
}

namespace {

// Every number of a result, for comparing two bit for bit.
std::vector<double> numbers(const ConvergedResult &r)
{
    return {r.mass, r.radius, r.baryonmass, r.redshift, r.compactness, r.k2, r.lambda, r.moment,
            r.bindingenergy, r.centralpressure, r.centralenergydensity, r.centralsoundspeed,
            r.surface ? 1.0 : 0.0, r.causal ? 1.0 : 0.0, r.relativistic ? 1.0 : 0.0};
}

std::vector<double> numbers(const std::vector<ProfilePoint> &profile)
{
    std::vector<double> out;
    for (const ProfilePoint &q : profile)
        for (double v : {q.radius, q.mass, q.pressure, q.energydensity, q.density, q.nu, q.omegabar})
            out.push_back(v);
    return out;
}

// One star of the sequence: a law shared by every thread, or a condition
// code whose closed form each call builds.
struct Star {
    const laws::Law *law;
    int code;
    double density;
};

std::vector<double> solve(const Star &s)
{
    std::vector<ProfilePoint> profile;
    ConvergedResult r = s.law ? solvelaw(*s.law, s.density, Solve(), &profile)
                              : solvecode(model(s.code, s.density), Solve(), &profile);
    std::vector<double> out = numbers(r);
    for (double v : numbers(profile))
        out.push_back(v);
    return out;
}

} // namespace

// Eight threads each solve every star of one list, starting at different
// stars, on a named law, a table on the crust fit and two condition codes.
TEST(ConvergedLibrary, ThreadsSharingOneLawGetTheDoublesOfOneThread)
{
    laws::Loaded sly = laws::loadlaw("sly", false);
    laws::Loaded table = laws::loadlaw(std::string(TOLVERI_SOURCE_DIR) + "/examples/eos/sly.txt", true);
    ASSERT_TRUE(sly.law && table.law) << sly.error << table.error;
    std::vector<Star> stars;
    for (int n = 0; n < 12; ++n) {
        double d = std::pow(10.0, 14.5 + 0.07 * n);
        stars.push_back({sly.law.get(), 0, d});
        stars.push_back({table.law.get(), 0, d});
        stars.push_back({nullptr, 10, d});
        stars.push_back({nullptr, 0, std::pow(10.0, 5.0 + 0.5 * n)});
    }
    std::vector<std::vector<double>> alone;
    for (const Star &s : stars)
        alone.push_back(solve(s));

    const int threads = 8;
    std::vector<std::vector<std::vector<double>>> found(threads,
                                                        std::vector<std::vector<double>>(stars.size()));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (std::size_t n = 0; n < stars.size(); ++n) {
                std::size_t k = (n + 5 * static_cast<std::size_t>(t)) % stars.size();
                found[t][k] = solve(stars[k]);
            }
        });
    for (std::thread &t : pool)
        t.join();
    for (int t = 0; t < threads; ++t)
        for (std::size_t k = 0; k < stars.size(); ++k)
            EXPECT_EQ(found[t][k], alone[k]) << "thread " << t << ", star " << k;
}
