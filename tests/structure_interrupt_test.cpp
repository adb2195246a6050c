// A set killed while a model writes its block of rororiri.txt: the resumed
// set's structure file is the uninterrupted run's, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "interrupt.h"

namespace {

// Four models: a Newtonian and a relativistic one with long profiles, one
// without a profile between them, and a last one with a short profile.
const std::string answers = "1\n1 6000 5\n0\n"
                            "1e6 0 0 1 1\n"
                            "5e7 0 2 0 1\n"
                            "1e9 0 1 1 1\n"
                            "1e14 0 8 1 0\n";

const Outcome &whole()
{
    static const Outcome run = runtolveri(answers);
    return run;
}

// Where in the uninterrupted file the block of a model begins and where
// the block after it does.
struct Span {
    std::size_t begin, end;
};

Span blockof(const std::string &file, const std::string &numberline)
{
    std::size_t at = file.find(numberline);
    std::size_t next = file.find("structure.", at);
    // The file ends with two line ends after its last block.
    std::size_t end = next == std::string::npos ? file.size() - 2 : file.rfind("\n\n", next);
    return {file.rfind("\n\n", file.rfind("structure.", at)), end};
}

TEST(StructureInterrupt, KilledInsideABlockTheResumedFileIsWhole)
{
    ASSERT_EQ(whole().status, 0);
    const std::string file = whole().file("rororiri.txt");
    const struct {
        const char *what;
        std::string screen;     // the trace line of a shell well inside the block
        std::string numberline; // the header line that names the block's model
    } cases[] = {
        {"inside the Newtonian block", "model0 of 4 loop3000,", "Stellar Model Number = 0\n"},
        {"inside the relativistic block", "\nmodel[2] of 4 loop[1500],", "List element = 2\n"},
    };
    for (const auto &c : cases) {
        Span block = blockof(file, c.numberline);
        std::string dir = freshdir();
        interrupt::killwhen(dir, answers, c.screen);
        std::string killed = readfile(dir + "/rororiri.txt");
        // The kill fell inside the block: its header is in the file, its end is not.
        ASSERT_GT(killed.size(), block.begin + 200) << c.what;
        ASSERT_LT(killed.size(), block.end) << c.what;
        EXPECT_EQ(killed, file.substr(0, killed.size())) << c.what;

        Outcome r = runtolveri("2\n", dir);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.file("rororiri.txt"), file) << c.what;
        EXPECT_EQ(r.file("tolveri.txt"), whole().file("tolveri.txt")) << c.what;
    }
}

} // namespace
