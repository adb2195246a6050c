// Every command line that README.md and docs/*.md show runs, so that none
// goes stale, and every page they link to exists.
//
// The rule, for whoever writes those pages:
// - A command is a line of a code block (fenced by ``` or ~~~, or indented by
//   four spaces after a blank line) whose first word, after an optional "$ "
//   prompt, is tolveri, build/tolveri or ../build/tolveri. A line that ends in
//   a backslash goes on on the next. In a block where any line has a "$ "
//   prompt, only the prompted lines are commands: the rest is what they print.
// - Each command runs through sh, with nothing on stdin, in a fresh directory
//   laid out as the top of the repository: build/tolveri is the built program,
//   also on PATH as tolveri, examples/ a copy of the repository's, docs/ and
//   run/ empty. A command of ../build/tolveri runs in run/, as after the
//   pages' "mkdir -p run && cd run". It must exit with status 0; one that
//   draws a picture (--plot) is not run where gnuplot is missing.
// - A line "bash scripts/NAME.sh ..." is not run (the scripts build and test
//   the whole tree), but scripts/NAME.sh must exist.
// - "<!-- not run -->", or "<!-- not run: why -->", on a line before a code
//   block (blank lines may come between) keeps that whole block from running:
//   for commands that cannot run here, on a cluster or of an option still
//   being built.
// A documented command that is slow is made smaller in its page, not here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "harness.h"
#include "shell.h"

namespace {

enum class Kind { run, skipped, script };

struct Command {
    int line;         // where it starts in its page, from 1
    std::string text; // the command, continuation lines joined
    Kind kind;
};

bool operator==(const Command &a, const Command &b)
{
    return a.line == b.line && a.text == b.text && a.kind == b.kind;
}

void PrintTo(const Command &c, std::ostream *out)
{
    const char *kinds[] = {"run", "skipped", "script"};
    *out << c.line << " " << kinds[static_cast<int>(c.kind)] << " `" << c.text << "`";
}

std::string trimmed(const std::string &s)
{
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool blank(const std::string &s) { return trimmed(s).empty(); }

bool indented(const std::string &s) { return startswith(s, "    ") || startswith(s, "\t"); }

bool fence(const std::string &s)
{
    std::string t = trimmed(s);
    return startswith(t, "```") || startswith(t, "~~~");
}

struct Block {
    std::vector<int> lines; // page line numbers, from 1
    std::vector<std::string> texts;
    bool skipped = false;
};

// The commands of one code block.
void commandsof(const Block &b, std::vector<Command> &out)
{
    bool prompted = false;
    for (const std::string &t : b.texts)
        prompted = prompted || startswith(trimmed(t), "$ ");
    for (std::size_t k = 0; k < b.texts.size(); ++k) {
        std::string t = trimmed(b.texts[k]);
        if (prompted) {
            if (!startswith(t, "$ "))
                continue;
            t = trimmed(t.substr(2));
        }
        int line = b.lines[k];
        while (endswith(t, "\\") && k + 1 < b.texts.size())
            t = trimmed(t.substr(0, t.size() - 1)) + " " + trimmed(b.texts[++k]);
        std::string first = t.substr(0, t.find(' '));
        if (first == "tolveri" || first == "build/tolveri" || first == "../build/tolveri")
            out.push_back({line, t, b.skipped ? Kind::skipped : Kind::run});
        else if (startswith(t, "bash scripts/"))
            out.push_back({line, t, Kind::script});
    }
}

// Every command of a page's code blocks, by the rule above.
std::vector<Command> commands(const std::string &page)
{
    std::vector<std::string> lines = linesof(page);
    std::vector<Command> out;
    bool marked = false; // a "not run" mark waits for its block
    for (std::size_t i = 0; i < lines.size();) {
        const std::string &l = lines[i];
        Block b;
        b.skipped = marked;
        if (fence(l)) {
            std::string close = trimmed(l).substr(0, 3);
            for (++i; i < lines.size() && !startswith(trimmed(lines[i]), close); ++i) {
                b.lines.push_back(static_cast<int>(i) + 1);
                b.texts.push_back(lines[i]);
            }
            ++i;
        } else if (indented(l) && (i == 0 || blank(lines[i - 1]))) {
            for (; i < lines.size() && (indented(lines[i]) || blank(lines[i])); ++i) {
                b.lines.push_back(static_cast<int>(i) + 1);
                b.texts.push_back(lines[i]);
            }
        } else {
            std::string t = trimmed(l);
            if (!t.empty())
                marked = startswith(t, "<!-- not run") && endswith(t, "-->");
            ++i;
            continue;
        }
        marked = false;
        commandsof(b, out);
    }
    return out;
}

struct Page {
    std::string name; // relative to the top of the repository
    std::string text;
};

std::vector<Page> pages()
{
    std::string top = TOLVERI_SOURCE_DIR;
    std::vector<std::string> names{"README.md"};
    for (const auto &entry : std::filesystem::directory_iterator(top + "/docs"))
        if (entry.path().extension() == ".md")
            names.push_back("docs/" + entry.path().filename().string());
    std::vector<Page> out;
    for (const std::string &name : names)
        out.push_back({name, readfile(top + "/" + name)});
    return out;
}

// A fresh directory laid out as the rule says; returns its path.
std::string repositorylike()
{
    namespace fs = std::filesystem;
    std::string dir = freshdir();
    fs::create_directory(dir + "/build");
    fs::create_symlink(TOLVERI_EXE, dir + "/build/tolveri");
    fs::copy(std::string(TOLVERI_SOURCE_DIR) + "/examples", dir + "/examples",
             fs::copy_options::recursive);
    fs::create_directory(dir + "/docs");
    fs::create_directory(dir + "/run");
    return dir;
}

bool hasgnuplot() { return std::system("command -v gnuplot > /dev/null 2>&1") == 0; }

// The extraction itself, on pages made for it.
struct Case {
    const char *why;
    const char *page;
    std::vector<Command> expected;
};

TEST(DocCommands, FollowTheRule)
{
    const Case cases[] = {
        {"an indented block, its continuation joined",
         "Text:\n\n    build/tolveri sweep --code 0 \\\n        --from 1e8\n\nMore.\n",
         {{3, "build/tolveri sweep --code 0 --from 1e8", Kind::run}}},
        {"a fenced block; a line of another program is no command",
         "```sh\nmkdir -p run && cd run\n../build/tolveri < ../examples/calculator.txt\n```\n",
         {{3, "../build/tolveri < ../examples/calculator.txt", Kind::run}}},
        {"a transcript: prompted lines only",
         "    $ tolveri sweep --code 12 --from 1e14\n    tolveri sweep: interrupted\n"
         "    $ tolveri --version\n",
         {{1, "tolveri sweep --code 12 --from 1e14", Kind::run}, {3, "tolveri --version", Kind::run}}},
        {"a mark keeps the next block alone from running",
         "<!-- not run: on a cluster -->\n\n    tolveri sweep --part 1/8\n\nText.\n\n    tolveri --help\n",
         {{3, "tolveri sweep --part 1/8", Kind::skipped}, {7, "tolveri --help", Kind::run}}},
        {"a mark that text follows marks nothing",
         "<!-- not run -->\nText.\n\n    tolveri --help\n",
         {{4, "tolveri --help", Kind::run}}},
        {"scripts; a word in running text and a list's second line are no command",
         "Run `tolveri --help`.\n\n    bash scripts/test.sh\n\n1. one\n   tolveri --x\n",
         {{3, "bash scripts/test.sh", Kind::script}}},
        {"an indented line right after text continues the text",
         "Text\n    tolveri --help\n",
         {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(commands(c.page), c.expected) << c.why;
}

TEST(DocCommands, EveryOneRuns)
{
    bool gnuplot = hasgnuplot();
    int ran = 0;
    for (const Page &p : pages())
        for (const Command &c : commands(p.text)) {
            std::string where = p.name + ":" + std::to_string(c.line) + ": `" + c.text + "`";
            if (c.kind == Kind::script) {
                std::string script = c.text.substr(5, c.text.find(' ', 5) - 5);
                EXPECT_TRUE(exists(std::string(TOLVERI_SOURCE_DIR) + "/" + script))
                    << where << " names a script that does not exist";
                continue;
            }
            if (c.kind == Kind::skipped) {
                std::cout << "not run, as marked: " << where << "\n";
                continue;
            }
            if (!gnuplot && c.text.find("--plot") != std::string::npos) {
                std::cout << "not run without gnuplot: " << where << "\n";
                continue;
            }
            std::string dir = repositorylike();
            std::string in = startswith(c.text, "../") ? dir + "/run" : dir;
            std::string sh = "export PATH='" + dir + "/build':\"$PATH\"\n{\n" + c.text +
                             "\n} < /dev/null > '" + dir + "/.stdout' 2> '" + dir + "/.stderr'";
            Ended e = runshell(in, sh);
            ++ran;
            EXPECT_EQ(e.status, 0) << where << " ended with status " << e.status << ", signal "
                                   << e.signal << "; its stderr:\n"
                                   << readfile(dir + "/.stderr");
        }
    std::cout << ran << " commands ran\n";
    EXPECT_GT(ran, 0) << "no command found in the pages";
}

// The file part of every link "](target)" of a page, from the top of the
// repository for README.md and from docs/ for its pages; addresses of other
// sites and anchors within the page are left alone.
TEST(DocLinks, NameFilesThatExist)
{
    namespace fs = std::filesystem;
    for (const Page &p : pages()) {
        fs::path here = fs::path(TOLVERI_SOURCE_DIR) / fs::path(p.name).parent_path();
        for (std::size_t at = p.text.find("]("); at != std::string::npos;
             at = p.text.find("](", at + 2)) {
            std::size_t from = at + 2, to = p.text.find(')', from);
            std::string target = p.text.substr(from, to == std::string::npos ? 0 : to - from);
            target = target.substr(0, target.find('#'));
            if (target.empty() || target.find_first_of(" \n") != std::string::npos ||
                target.find("://") != std::string::npos || startswith(target, "mailto:"))
                continue;
            EXPECT_TRUE(fs::exists(here / target)) << p.name << " links to " << target;
        }
    }
}

} // namespace
