// Every include and every link of the tree goes to its own floor or below,
// by the floors that docs/architecture.md draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "layers.h"

namespace {

// The made-up trees below are judged by this same map, so moving eos or run to another floor in
// the document also changes the messages those tests expect.
std::map<std::string, int> drawn()
{
    return floors(readfile(std::string(TOLVERI_SOURCE_DIR) + "/docs/architecture.md"));
}

TEST(Layers, TheTreeKeepsToItsFloors)
{
    std::map<std::string, int> floor = drawn();
    ASSERT_GE(floor.size(), 10u) << "no floors drawn in docs/architecture.md";
    EXPECT_EQ(textof(forbiddenincludes(std::string(TOLVERI_SOURCE_DIR) + "/src", floor)), "");
    EXPECT_EQ(textof(forbiddenlinks(readfile(std::string(TOLVERI_SOURCE_DIR) + "/CMakeLists.txt"),
                                    floor)),
              "");
}

// The laws, the converged solver and its sequences stand apart from the
// program's shared state and kernels by a rule of their own, not only by
// where they are drawn; the rule holds only while it names folders that
// are drawn.
TEST(Layers, TheFoldersThatStandApartAreDrawn)
{
    std::map<std::string, int> floor = drawn();
    for (const std::vector<std::string> *list : {&apart, &shunned})
        for (const std::string &folder : *list)
            EXPECT_EQ(floor.count(folder), 1u) << folder;
}

// A made-up tree under a fresh directory, `files` as path and text.
std::vector<std::string> checked(const std::vector<std::pair<std::string, std::string>> &files)
{
    std::string src = freshdir() + "/src";
    for (const auto &f : files) {
        std::filesystem::create_directories(std::filesystem::path(src + "/" + f.first).parent_path());
        writefile(src + "/" + f.first, f.second);
    }
    return forbiddenincludes(src, drawn());
}

TEST(Layers, AForbiddenIncludeIsNamedByFileAndLine)
{
    const struct {
        const char *file;
        const char *text;
        const char *found; // the one complaint, file and line first
    } cases[] = {
        {"eos/eos.cpp", "#include <cmath>\n\n#include \"constants.h\"\n#include \"run/run.h\"\n",
         "src/eos/eos.cpp:4: run/run.h (floor 4) is above eos (floor 2)"},
        {"converged/solve.cpp", "#include \"laws/law.h\"\n#include \"eos/eos.h\"\n",
         "src/converged/solve.cpp:2: eos/eos.h is of eos, which converged stands apart from"},
        {"converged/solve.cpp", "#include \"state/modelset.h\"\n",
         "src/converged/solve.cpp:1: state/modelset.h is of state, which converged stands apart "
         "from"},
        {"laws/codes.cpp", "\n#include \"structure/structure.h\"\n",
         "src/laws/codes.cpp:2: structure/structure.h is of structure, which laws stands apart "
         "from"},
        {"sequence/sequence.cpp", "#include \"converged/converged.h\"\n#include \"state/modelset.h\"\n",
         "src/sequence/sequence.cpp:2: state/modelset.h is of state, which sequence stands apart "
         "from"},
        {"sketch/menus.cpp", "#include \"eos/eos.h\"\n",
         "src/sketch/menus.cpp:1: eos/eos.h is of eos, beside sketch on floor 2"},
        {"stray/x.cpp", "\n", "src/stray/x.cpp:1: folder stray stands on no floor"},
        {"run/x.cpp", "#include \"stray/x.h\"\n", "src/run/x.cpp:1: stray/x.h is in a folder of no floor"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> found = checked({{c.file, c.text}});
        EXPECT_EQ(textof(found), std::string(c.found) + "\n") << c.file;
    }
    // Includes within a folder, of the leaf headers and of lower floors pass.
    EXPECT_EQ(textof(checked({{"converged/solve.cpp", "#include \"converged/converged.h\"\n"
                                                      "#include \"laws/law.h\"\n"
                                                      "#include \"conditioncodes.h\"\n"},
                              {"eos/eos.cpp", "#include \"state/modelset.h\"\n"}})),
              "");
}

TEST(Layers, AForbiddenLinkIsNamed)
{
    std::string cmake = "target_link_libraries(tolverieos PUBLIC tolveristate tolverirun)\n"
                        "target_link_libraries(tolverilaws PUBLIC tolveristate GSL::gsl)\n"
                        "target_link_libraries(tolvericonverged PUBLIC tolverilaws tolverieos)\n"
                        "target_link_libraries(tolverisweep PUBLIC tolverirun fmt::fmt)\n";
    EXPECT_EQ(textof(forbiddenlinks(cmake, drawn())),
              "tolverieos: tolverirun (floor 4) is above eos (floor 2)\n"
              "tolverilaws: tolveristate is of state, which laws stands apart from\n"
              "tolvericonverged: tolverieos is of eos, which converged stands apart from\n");
}

} // namespace
