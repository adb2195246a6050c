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

// An empty list gives an empty string, so comparing with "" passes only without findings and
// otherwise prints every offending line.
std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

TEST(Layers, TheTreeIncludesAndLinksOnlyDownward)
{
    std::map<std::string, int> floor = drawn();
    // ASSERT stops here when the drawing yields too few floors, before the checks run on a map
    // that is nearly empty.
    ASSERT_GE(floor.size(), 10u) << "no floors drawn in docs/architecture.md";
    EXPECT_EQ(joined(upwardincludes(std::string(TOLVERI_SOURCE_DIR) + "/src", floor)), "");
    EXPECT_EQ(joined(upwardlinks(readfile(std::string(TOLVERI_SOURCE_DIR) + "/CMakeLists.txt"),
                                 floor)),
              "");
}

TEST(Layers, AnUpwardIncludeIsNamedByFileAndLine)
{
    std::string src = freshdir() + "/src";
    std::filesystem::create_directories(src + "/eos");
    std::filesystem::create_directories(src + "/run");
    std::filesystem::create_directories(src + "/stray");
    writefile(src + "/run/run.h", "#pragma once\n");
    writefile(src + "/eos/eos.cpp", "#include <cmath>\n\n#include \"constants.h\"\n#include \"run/run.h\"\n");
    writefile(src + "/stray/x.cpp", "\n");
    std::vector<std::string> found = upwardincludes(src, drawn());
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(joined(found).find("src/eos/eos.cpp:4: run/run.h (floor 3) is above eos (floor 1)"),
              std::string::npos)
        << joined(found);
    EXPECT_NE(joined(found).find("src/stray/x.cpp:1: folder stray stands on no floor"),
              std::string::npos);
}

TEST(Layers, AnUpwardLinkIsNamed)
{
    // Only the first line breaks the order: tolveristate, tolverirun under tolverisweep, and
    // fmt::fmt must all pass unreported.
    std::string cmake = "target_link_libraries(tolverieos PUBLIC tolveristate tolverirun)\n"
                        "target_link_libraries(tolverisweep PUBLIC tolverirun fmt::fmt)\n";
    EXPECT_EQ(joined(upwardlinks(cmake, drawn())), "tolverieos links tolverirun\n");
}

} // namespace
