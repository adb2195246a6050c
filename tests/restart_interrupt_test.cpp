// A model set killed at many moments of its run: every kill leaves a whole
// checkpoint and a whole report, and a restart completes the set with the
// very report and structure file of the uninterrupted run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// profile. The step limit keeps the run long against the start of the
// program, so that most kills fall after the first checkpoint, and the
// models' shares of it even enough that the kills fall between many
// checkpoints.
const std::string answers = "1\n1 800 5\n0\n"
                            "1e6 0 0 1 1\n"
                            "1e9 0.5 1 0 1\n"
                            "1e14 0 8 1 1\n"
                            "5e7 1 2 0 1\n"
                            "2e15 0 12 0 0\n";
constexpr int setsize = 5;

// Whether `text` is a whole checkpoint of this set: every value of its
// type, the set size and the model index in range, and the exact block
// with the check value of everything before it.
bool wholecheckpoint(const std::string &text, std::string &why)
{
    std::vector<std::string> lines = cp::known(text);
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
    if (!cp::checked(text)) {
        why = "no exact block with its check value";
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

// Whether a temporary of `name` was left behind in `dir`.
bool temporaryof(const std::string &dir, const std::string &name)
{
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(name + ".tmp.", 0) == 0)
            return true;
    return false;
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
    std::string checkpoint = readfile(dir + "/restart.txt");
    std::vector<std::string> saved = cp::known(checkpoint);
    std::string why;
    EXPECT_TRUE(wholecheckpoint(checkpoint, why)) << at << ": " << why;
    if (!why.empty())
        return {};
    if (exists(dir + "/tolveri.txt")) {
        EXPECT_TRUE(wholereport(readfile(dir + "/tolveri.txt"))) << at;
    }
    Outcome r = runtolveri("2\n", dir);
    EXPECT_EQ(r.status, 0) << at;
    // The models it runs again warn again of their step limit, as the
    // uninterrupted run warned of its last ones.
    const std::string &all = whole().err;
    EXPECT_TRUE(r.err.size() <= all.size() && all.compare(all.size() - r.err.size(), r.err.size(), r.err) == 0)
        << at << ": " << r.err;
    EXPECT_EQ(r.file("tolveri.txt"), whole().file("tolveri.txt"))
        << at << ": saved at model " << saved[cp::model] << ", model0 " << saved[cp::model0];
    EXPECT_EQ(r.file("rororiri.txt"), whole().file("rororiri.txt"))
        << at << ": saved at model " << saved[cp::model] << ", model0 " << saved[cp::model0];
    return {saved[cp::model], saved[cp::model0]};
}

} // namespace

TEST(Interrupt, KilledAtManyMomentsTheSetResumes)
{
    ASSERT_EQ(whole().status, 0);
    ASSERT_TRUE(wholereport(whole().file("tolveri.txt")));

    // Kills at even moments of a run timed just before. Every kill must
    // leave files that resume to the whole report; where they fall depends
    // on how the machine's load moves the run against its timing, so a
    // series that missed the moments asked for below is run again.
    constexpr int kills = 30;
    std::set<std::pair<std::string, std::string>> states;
    int unsaved = 0;
    for (int series = 0; series < 3; ++series) {
        double seconds = interrupt::runtime(answers);
        states.clear();
        unsaved = 0;
        for (int i = 1; i <= kills; ++i) {
            std::string dir = freshdir();
            interrupt::killafter(dir, answers, seconds * i / (kills + 1));
            auto state = resume(dir, "kill " + std::to_string(i) + " of " + std::to_string(kills));
            if (state.first.empty())
                ++unsaved;
            else
                states.insert(state);
        }
        if (unsaved < kills / 2 && states.size() >= 3 && states.count({"0", "1"}) == 1)
            break;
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
        if (temporaryof(dir, "restart.txt") || temporaryof(dir, "tolveri.txt"))
            ++caught; // the kill fell before the temporary replaced the file
        resume(dir, at);
    }
    EXPECT_GE(caught, 1);
}
