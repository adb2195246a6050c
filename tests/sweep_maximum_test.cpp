// The maximum mass: refined from a coarse sweep, it lies where a dense
// sweep puts it; a curve still rising at its end has none; every interior
// maximum of a sequence is told, heaviest first, and one that lies at a
// break of the integration or at a joint of the law is told as that.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "laws/load.h"
#include "lawtables.h"
#include "rk4star.h"
#include "sweep/maxima.h"
#include "sweep/run.h"
#include "sweepplan.h"

namespace {

// A neutron set of code `code` from `from` to `to`, with the words `more`.
sweep::Plan sequence(int code, double from, double to, int models, const char *more = "--set neutron")
{
    std::ostringstream args;
    args << "--code " << code << " --from " << from << " --to " << to << " --models " << models
         << " --jobs 8 " << more;
    return sweepplan(args.str());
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
        sweep::Plan coarse = sequence(c.code, 1e14, 1e17, 7);
        sweep::Maxima maxima =
            sweep::findmaxima(coarse, sweep::runrows(coarse, sweep::models(coarse.grid)));
        ASSERT_TRUE(maxima.found && !maxima.all.empty()) << c.code;
        const sweep::Maximum &max = maxima.all.front();
        EXPECT_EQ(max.at, sweep::Break::none) << c.code;

        sweep::Plan dense = sequence(c.code, c.densest, 10 * c.densest, 401);
        std::vector<sweep::Row> rows = sweep::runrows(dense, sweep::models(dense.grid));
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
    sweep::Plan o = sequence(0, 1e5, 1e8, 4, "--set dwarf --steps 20000");
    sweep::Maxima max = sweep::findmaxima(o, sweep::runrows(o, sweep::models(o.grid)));
    EXPECT_TRUE(max.found);
    EXPECT_TRUE(max.all.empty());
    EXPECT_EQ(max.end, 1);
    EXPECT_EQ(max.heaviest.model, 3);
    Outcome r = runargs("sweep --code 0 --from 1e5 --to 1e8 --models 4 --steps 20000 --max");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(count(r.out, "No interior maximum"), 1) << r.out;
    EXPECT_EQ(count(r.out, "still rises at --to"), 1) << r.out;
    EXPECT_EQ(count(r.out, "Maximum:"), 0) << r.out;
}

namespace {

// A --max line of a maximum: its mass and central density.
struct Line {
    std::string text;
    double mass = 0, density = 0;
};

std::vector<Line> maxlines(const std::string &out, const std::string &lead)
{
    std::vector<Line> found;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        Line line{l};
        const std::string at = "central density of ";
        std::size_t where = l.find(at);
        if (l.rfind(lead, 0) == 0 && where != std::string::npos &&
            std::sscanf(l.c_str() + lead.size(), "%lf", &line.mass) == 1 &&
            std::sscanf(l.c_str() + where + at.size(), "%lf", &line.density) == 1)
            found.push_back(line);
    }
    return found;
}

struct Expected {
    const char *lead;
    double mass;     // solar masses, 0: any
    double density;  // g/cm^3, within 0.05 in log10
    const char *words;
};

struct Sweep {
    const char *args;
    std::vector<Expected> maxima;   // heaviest first, the real ones only
    std::vector<std::string> lines; // words of other lines, each once
};

// Code 10, Harrison-Wheeler under TOV: its neutron stars peak at 0.3219
// solar masses near 1.66e16 g/cm^3, and a giant of some 28 solar masses and
// 1.6e4 km near 1.3e14 g/cm^3 holds nearly all its mass in an envelope.
// Code 0, the electron gas under Newton, rises toward Chandrasekhar's mass
// all the way; the program's band of 1 km shells ends at 1e12 g/cm^3.
// Code 12, Baym-Bethe-Pethick: white dwarfs peak near 1.35e11, neutron
// stars near 2.6e15 g/cm^3.
const Sweep sweeps[] = {
    {"--code 10 --from 1e14 --to 1e17 --models 100 --solver both",
     {{"Converged maximum: ", 0, 1.31e14, "An envelope giant"},
      {"Converged maximum: ", 0.3219, 1.66e16, "Stable below it, unstable above it"}},
     {}},
    {"--code 0 --from 1e10 --to 1e13 --models 10",
     {},
     {"Not a maximum of the law: 1.418880e+00 solar masses at 1.000000e+12 g/cm^3 is where the "
      "prescribed shell width steps from 100000 to 40000 cm.",
      "No interior maximum of the law"}},
    {"--code 12 --from 1e10 --to 1e17 --models 100 --solver both",
     {{"Maximum: ", 0, 2.6e15, ""},
      {"Maximum: ", 0, 1.35e11, ""},
      {"Converged maximum: ", 0, 2.6e15, "Stable below it, unstable above it"},
      {"Converged maximum: ", 0, 1.35e11, "Stable below it, unstable above it"}},
     {}},
};

} // namespace

TEST(SweepMaximum, EveryMaximumOfTheSequenceAndWhatItIs)
{
    for (const Sweep &s : sweeps) {
        Outcome r = runargs(std::string("sweep --max ") + s.args);
        ASSERT_EQ(r.status, 0) << s.args;
        for (const std::string lead : {"Maximum: ", "Converged maximum: "}) {
            std::vector<Line> found = maxlines(r.out, lead);
            for (std::size_t k = 1; k < found.size(); ++k)
                EXPECT_GE(found[k - 1].mass, found[k].mass) << s.args;
            std::size_t at = 0;
            for (const Expected &e : s.maxima) {
                if (lead != e.lead)
                    continue;
                // In order, heaviest first; maxima on unstable branches may lie between.
                while (at < found.size() &&
                       std::fabs(std::log10(found[at].density / e.density)) > 0.05)
                    ++at;
                ASSERT_LT(at, found.size()) << s.args << ": none near " << e.density << "\n"
                                            << r.out;
                if (e.mass > 0) {
                    EXPECT_NEAR(found[at].mass, e.mass, 5e-5) << found[at].text;
                }
                EXPECT_NE(found[at].text.find(e.words), std::string::npos) << found[at].text;
                ++at;
            }
        }
        if (s.maxima.empty()) {
            EXPECT_EQ(count(r.out, "aximum: "), 0) << r.out;
        }
        for (const std::string &words : s.lines)
            EXPECT_EQ(count(r.out, words), 1) << words << "\n" << r.out;
    }
}

namespace {

// Today's constants, in which an --eos table is solved.
const double light2 = 2.99792458e10 * 2.99792458e10;

// The numbers of a --max line after the words `after`.
double after(const std::string &line, const std::string &words)
{
    std::size_t at = line.find(words);
    return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + words.size(), nullptr);
}

} // namespace

// A table of the test polytrope K = 100, Gamma = 2 up to 5e14 g/cm^3, where
// at its pressure the density and the energy density jump threefold, to a
// phase of P ~ rho^2 with its energy density by the first law. By Seidov's
// criterion a jump of the energy density above (1/2 + 3P/2e) times itself
// (here 2 against 0.61) makes a star unstable as soon as its centre holds
// the denser phase: the mass has its maximum at the transition, the
// polytrope's star of central density 5e14, integrated here by fixed steps
// in radius. The maximum is told as the joint's.
TEST(SweepMaximum, AMaximumAtAFirstOrderTransitionIsTheJointsOfTheLaw)
{
    double a = 5e14, b = 3 * a, pt = polytrope100(a).p, eb = 3 * polytrope100(a).e;
    // d(e/rho)/drho = P/(rho c)^2 from b on.
    std::string text = transitiontable(a, b, eb, [&](double rho) {
        double p = pt * (rho / b) * (rho / b);
        return Sample{rho, rho * eb / b + (p - pt * rho / b) / light2, p};
    });
    Outcome r = runargs("sweep --eos pt.txt --from 1e14 --to 4e15 --models 25 --max",
                        dirwith("pt.txt", text));
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string joint;
    for (std::string l; std::getline(lines, l);)
        if (l.find("is at its joint at") != std::string::npos)
            joint = l;
    ASSERT_NE(joint, "") << r.out;
    EXPECT_EQ(joint.rfind("Converged: Not a maximum of the law: ", 0), 0u) << joint;
    EXPECT_NE(joint.find("is at its joint at 5.000000e+14 g/cm^3, where its pressure or its slope "
                         "jumps."),
              std::string::npos)
        << joint;
    EXPECT_NEAR(std::log10(after(joint, " solar masses at ")), std::log10(a), 1e-3) << joint;
    EXPECT_EQ(count(r.out, "Converged maximum:"), 0) << r.out;
    EXPECT_EQ(count(r.out, "Converged: No interior maximum of the law"), 1) << r.out;

    laws::Loaded polytrope = laws::loadlaw("polytrope:K=100,gamma=2", false);
    ASSERT_TRUE(polytrope.law) << polytrope.error;
    double mass = rk4star(*polytrope.law, a, 1e-3).mass;
    EXPECT_NEAR(after(joint, "law: ") / mass, 1.0, 1e-4) << joint << " against " << mass;
}
