// Several laws in one picture, as a sweep of many laws draws them: one
// curve a law in colours told apart by any colour vision, a legend naming
// each; past a dozen laws thin grey curves with the measurements over
// them, one line of the legend for all.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "sweep/model.h"
#include "sweep/picture.h"
#include "sweep/plot.h"

namespace {

// A law's sweep of eight models from 3e14 to 3e15 g/cm^3, drawn into
// `picture` with the picture's other words `words`.
struct Swept {
    sweep::Options o;
    sweep::Plan plan;
    std::vector<sweep::Row> rows;
    sweep::Maxima max, convergedmax;
};

std::vector<std::string> split(const std::string &args)
{
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

Swept swept(const std::string &law, const std::string &picture)
{
    Swept s;
    std::string error = sweep::parseoptions(split("--eos " + law +
                                                  " --from 3e14 --to 3e15 --models 8 --jobs 1 "
                                                  "--max --plot " +
                                                  picture),
                                            s.o);
    if (error.empty())
        error = sweep::makeplan(s.o, s.plan);
    EXPECT_EQ(error, "") << law;
    for (const sweep::Model &m : sweep::models(s.plan.grid))
        s.rows.push_back(sweep::row(s.plan, m));
    s.convergedmax = sweep::findmaxima(s.plan, s.rows, sweep::Solver::converged);
    return s;
}

// The script of the picture of `laws`, each swept as above; the picture
// itself is left to gnuplot, or to its absence.
std::string script(const std::vector<std::string> &laws, const std::string &dir)
{
    std::string path = dir + "/laws.svg";
    std::vector<Swept> all;
    all.reserve(laws.size());
    for (const std::string &law : laws)
        all.push_back(swept(law, path));
    sweep::Picture pic;
    EXPECT_EQ(sweep::makepicture(all.front().o, all.front().plan, pic), "");
    std::vector<sweep::Curve> curves;
    for (const Swept &s : all)
        curves.push_back({sweep::curvelabel(s.plan), s.plan, s.rows, s.max, s.convergedmax});
    sweep::drawplot(pic, curves);
    return readfile(path + ".gp");
}

// The colours the curves' lines of the mass-radius panel are drawn in.
std::vector<std::string> linecolours(const std::string &gp)
{
    std::vector<std::string> out;
    std::size_t panel = gp.find("using 4:3");
    for (std::size_t at = gp.find("with lines lw 1.5 lc rgb '", panel); at != std::string::npos;
         at = gp.find("with lines lw 1.5 lc rgb '", at + 1)) {
        if (gp.rfind("using 3:5", at) > panel && gp.rfind("using 3:5", at) != std::string::npos)
            break;
        out.push_back(gp.substr(at + 26, 7));
    }
    return out;
}

} // namespace

TEST(SweepCurves, AFewLawsEachInItsColourAndNamed)
{
    std::string gp = script({"sly", "apr4", "mpa1"}, freshdir());
    EXPECT_NE(gp.find("set multiplot title 'equations of state sly, apr4 and mpa1'"),
              std::string::npos)
        << gp;
    // Okabe and Ito's blue, vermilion and bluish green.
    EXPECT_EQ(linecolours(gp), (std::vector<std::string>{"#0072b2", "#d55e00", "#009e73"})) << gp;
    for (const char *law : {"sly", "apr4", "mpa1"})
        EXPECT_NE(gp.find(std::string("title '") + law + "'"), std::string::npos) << law;
    // The maxima are one line of the legend, not one a law.
    EXPECT_EQ(count(gp.substr(0, gp.find("using 4:3")), "title 'maximum of each law'"), 1) << gp;
    EXPECT_EQ(count(gp, "title 'maximum 2."), 0) << gp;
}

TEST(SweepCurves, PastADozenLawsThinGreyCurvesUnderTheMeasurements)
{
    std::vector<std::string> laws;
    for (int k = 0; k < 13; ++k)
        laws.push_back("polytrope:K=" + std::to_string(60 + 10 * k) + ",gamma=2");
    std::string gp = script(laws, freshdir());
    EXPECT_NE(gp.find("set multiplot title '13 equations of state'"), std::string::npos) << gp;
    // The first curve titled for all, the twelve others by one iteration,
    // in each of the three panels.
    for (const char *columns : {"2:3", "4:3", "3:5"}) {
        std::string using_ =
            std::string(" using ") + columns + " with lines lw 0.6 lc rgb '#909090'";
        EXPECT_EQ(count(gp, "datafile index 0" + using_ + " title '13 laws'"), 1) << gp;
        EXPECT_EQ(count(gp, "for [k=1:12] datafile index k" + using_ + " notitle"), 1) << gp;
    }
    EXPECT_EQ(count(gp, "title 'polytrope"), 0) << gp;
    // The measurements over the curves.
    EXPECT_EQ(count(gp, " behind "), 0) << gp;
    EXPECT_GT(count(gp, " front fillcolor"), 5) << gp;
}
