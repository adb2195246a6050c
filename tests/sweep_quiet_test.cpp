// tolveri --quiet: the dialogue without the integrators' per-shell trace,
// every other byte on the screen and in every file as without it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "harness.h"

namespace {

// Both roads of a new set, both integrators, rotating and not, with and
// without a profile, a model cut at its step limit and one of code 18.
const char *const sets[] = {
    "0 1 300 5 0  1e7 0 6 12 0 1 1  1e9 0.5 12 24 1 0 1  1e8 0 26 56 18 0 0",
    "1 1 400 5 1  3e15 1 10 1 1  1e15 0 15 0.5 0 1  1e14 0 8 0 0",
};

// `screen` without its trace blocks: each from its first line ("model0 of
// 3 loop0, ..." of the Newtonian integrator, "\nmodel[0] of 3 loop[0], ..."
// of the relativistic one) to the blank line after its binding energy.
std::string untraced(const std::string &screen, int &blocks)
{
    std::string out;
    blocks = 0;
    std::size_t at = 0;
    while (at < screen.size()) {
        bool newtonian = (at == 0 || screen[at - 1] == '\n') && screen.compare(at, 5, "model") == 0 &&
                         at + 5 < screen.size() && std::isdigit(static_cast<unsigned char>(screen[at + 5]));
        bool genrel = screen.compare(at, 7, "\nmodel[") == 0;
        if (newtonian || genrel) {
            std::size_t end = screen.find("ergs\n\n", at);
            if (end == std::string::npos)
                break;
            at = end + 6;
            ++blocks;
            continue;
        }
        out += screen[at++];
    }
    return out + screen.substr(at);
}

} // namespace

TEST(Quiet, TheDialogueLessItsTraceAndTheSameFiles)
{
    for (const char *answers : sets) {
        Outcome plain = runtolveri(answers);
        Outcome quiet = runtolveri(answers, "", TOLVERI_EXE, "--quiet");
        EXPECT_EQ(quiet.status, 0);
        int blocks = 0;
        EXPECT_EQ(untraced(plain.out, blocks), quiet.out) << answers;
        EXPECT_GT(blocks, 300) << answers;
        EXPECT_EQ(count(quiet.out, "ergs\n\n"), 0) << answers;
        EXPECT_EQ(quiet.err, plain.err);
        for (const char *name : {"tolveri.txt", "rororiri.txt", "restart.txt"}) {
            EXPECT_TRUE(plain.has(name)) << name;
            EXPECT_EQ(quiet.file(name), plain.file(name)) << answers << ": " << name;
        }
    }
}
