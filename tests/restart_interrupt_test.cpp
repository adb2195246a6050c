// A model set killed at many moments of its run: every kill leaves a whole
// checkpoint and a whole report, and a restart completes the set with the
// report of the uninterrupted run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checkpoint_text.h"
#include "harness.h"
#include "interrupt.h"
#include "report_texts.h"

namespace {

namespace cp = checkpoint;

// Five models of both integrators, rotating and not, with and without a
// profile; densities and rotations that the file keeps exactly. The step
// limit keeps the run long against the start of the program, so that most
// kills fall after the first checkpoint, and the models' shares of it even
// enough that the kills fall between many checkpoints.
const std::string answers = "1\n1 800 5\n0\n"
                            "1e6 0 0 1 1\n"
                            "1e9 0.5 1 0 1\n"
                            "1e14 0 8 1 1\n"
                            "5e7 1 2 0 1\n"
                            "2e15 0 12 0 0\n";
constexpr int setsize = 5;

// Whether `lines` is a whole checkpoint of this set: every value of its
// type, the set size and the model index in range.
bool wholecheckpoint(const std::vector<std::string> &lines, std::string &why)
{
    if (lines.size() != std::size_t(cp::values)) {
        why = std::to_string(lines.size()) + " lines";
        return false;
    }
    for (int i = 0; i < cp::values; ++i) {
        const char *s = lines[i].c_str();
        char *end = nullptr;
        if (cp::isinteger(i))
            std::strtol(s, &end, 10);
        else
            std::strtod(s, &end);
        if (lines[i].empty() || *end != '\0') {
            why = "line " + std::to_string(i + 1) + " is \"" + lines[i] + "\"";
            return false;
        }
    }
    int m = std::atoi(lines[cp::model].c_str());
    if (lines[cp::setsize] != std::to_string(setsize) || m < 0 || m >= setsize) {
        why = "header " + lines[cp::model] + " of " + lines[cp::setsize];
        return false;
    }
    return true;
}

bool wholereport(const std::string &text)
{
    std::string tail = report::inputhead(setsize);
    std::size_t at = text.find(tail);
    return text.compare(0, report::title.size(), report::title) == 0 &&
           at != std::string::npos && count(text.substr(at), "    calstruc = ") == setsize &&
           text.compare(text.size() - 3, 3, "\n\n\n") == 0;
}

std::string format(const char *f, double a, double b = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, f, a, b);
    return text;
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

bool startswith(const std::string &s, const char *prefix)
{
    return s.compare(0, std::string(prefix).size(), prefix) == 0;
}

// The uninterrupted report as a restart from `saved` must write it: the
// models the checkpoint holds as finished show no step width and no surface
// flag (neither is saved), and their radii in km and ellipticity come from
// the radii as saved, to the seven digits "%e" keeps.
std::string expectedreport(const std::string &uninterrupted, const std::vector<std::string> &saved)
{
    int finished = saved[cp::model0] == "0" ? std::atoi(saved[cp::model].c_str()) + 1 : 0;
    std::string out;
    int k = -1;
    for (const std::string &line : cp::lines(uninterrupted)) {
        if (startswith(line, "model="))
            k = std::atoi(line.c_str() + 6);
        if (startswith(line, "Looplim = "))
            k = -1;
        std::string l = line;
        if (k >= 0 && k < finished) {
            double rp = std::strtod(saved[cp::at(k, cp::radiusratio)].c_str(), nullptr);
            double re = std::strtod(saved[cp::at(k, cp::majorratio)].c_str(), nullptr);
            double e = re * re - rp * rp < 0 ? 0 : std::sqrt(re * re - rp * rp) / re;
            if (startswith(l, "step differential dr = "))
                l = "step differential dr = 0.000000e+00 cm";
            else if (startswith(l, " dr x steps[m] = "))
                l = " dr x steps[m] = 0.000000e+00 cm, 0.000000e+00 km";
            else if (startswith(l, "Pressure "))
                l = "Pressure not < epsilon on exit from integration.";
            else if (startswith(l, "rp =  "))
                l = format("rp =  %e solar radii  =  %e km", rp, rp * 695987);
            else if (startswith(l, "polar R in km = "))
                l = format("polar R in km = %e", rp * 695987);
            else if (startswith(l, "equitorial R in km = "))
                l = format("equitorial R in km = %e  ", re * 695987) +
                    format("ellipticity e = %f ", e);
        }
        out += l + "\n";
    }
    return out;
}

// The uninterrupted run of the set.
const Outcome &whole()
{
    static const Outcome run = runtolveri(answers);
    return run;
}

// Checks what a kill left in `dir` and resumes the set from it. Returns the
// saved (model, model0), or nothing when the kill came before the first save.
std::pair<std::string, std::string> resume(const std::string &dir, const std::string &at)
{
    if (!exists(dir + "/restart.txt")) {
        EXPECT_FALSE(exists(dir + "/tolveri.txt")) << at;
        return {};
    }
    std::vector<std::string> saved = cp::lines(readfile(dir + "/restart.txt"));
    std::string why;
    EXPECT_TRUE(wholecheckpoint(saved, why)) << at << ": " << why;
    if (!why.empty())
        return {};
    if (exists(dir + "/tolveri.txt")) {
        EXPECT_TRUE(wholereport(readfile(dir + "/tolveri.txt"))) << at;
    }
    Outcome r = runtolveri("2\n", dir);
    EXPECT_EQ(r.status, 0) << at;
    EXPECT_EQ(r.err, "") << at;
    EXPECT_EQ(r.file("tolveri.txt"), expectedreport(whole().file("tolveri.txt"), saved))
        << at << ": saved at model " << saved[cp::model] << ", model0 " << saved[cp::model0];
    return {saved[cp::model], saved[cp::model0]};
}

} // namespace

TEST(Interrupt, KilledAtManyMomentsTheSetResumes)
{
    ASSERT_EQ(whole().status, 0);
    ASSERT_TRUE(wholereport(whole().file("tolveri.txt")));
    double seconds = interrupt::runtime(answers);

    constexpr int kills = 30;
    std::set<std::pair<std::string, std::string>> states;
    int unsaved = 0;
    for (int i = 1; i <= kills; ++i) {
        std::string dir = freshdir();
        interrupt::killafter(dir, answers, seconds * i / (kills + 1));
        auto state = resume(dir, "kill " + std::to_string(i) + " of " + std::to_string(kills));
        if (state.first.empty())
            ++unsaved;
        else
            states.insert(state);
    }
    // The kills fell at many moments: before the first model and during the set.
    EXPECT_LT(unsaved, kills / 2);
    EXPECT_GE(states.size(), 3u);
    EXPECT_EQ(states.count({"0", "1"}), 1u);
}

TEST(Interrupt, KilledWhileReplacingAFileTheSetResumes)
{
    ASSERT_EQ(whole().status, 0);
    // The save at the end of entry, then report and checkpoint after each of
    // the five models, and the last report: twelve files written whole.
    int caught = 0;
    for (int n = 1; n <= 12; ++n) {
        std::string dir = freshdir();
        std::string at = "kill at write " + std::to_string(n);
        EXPECT_TRUE(interrupt::killatwrite(dir, answers, n)) << at;
        if (exists(dir + "/restart.txt.tmp") || exists(dir + "/tolveri.txt.tmp"))
            ++caught; // the kill fell before the temporary replaced the file
        resume(dir, at);
    }
    EXPECT_GE(caught, 1);
}
