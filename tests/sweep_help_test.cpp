// The help of the sweep, its parser and its manual page name the same
// options: every option the help names is one the parser takes, and every
// option the parser takes is in the help and in docs/tolveri.1.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "sweep/options.h"
#include "sweep/optiontable.h"

namespace {

// The options named in `text`: each "--" with the letters and hyphens after it.
std::set<std::string> named(const std::string &text)
{
    std::set<std::string> out;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        out.insert(text.substr(at, end == std::string::npos ? end : end - at));
    }
    return out;
}

// The manual page's source with its escaped hyphens as hyphens.
std::string manualpage()
{
    std::string page = readfile(std::string(TOLVERI_SOURCE_DIR) + "/docs/tolveri.1");
    std::string plain;
    for (std::size_t k = 0; k < page.size(); ++k)
        if (!(page[k] == '\\' && k + 1 < page.size() && page[k + 1] == '-'))
            plain += page[k];
    return plain;
}

std::string parsed(const std::vector<std::string> &words)
{
    sweep::Options o;
    return sweep::parseoptions(words, o);
}

} // namespace

TEST(SweepHelp, EveryOptionItNamesIsOneTheParserTakes)
{
    Outcome help = runargs("sweep --help");
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(help.out, sweep::sweephelp());
    std::set<std::string> options = named(help.out);
    EXPECT_GT(options.size(), 20u) << help.out;
    for (const std::string &name : options)
        EXPECT_NE(parsed({name}).rfind("unknown option", 0), 0u) << name;
}

TEST(SweepHelp, EveryOptionTheParserTakesIsInTheHelpAndTheManualPage)
{
    std::set<std::string> help = named(sweep::sweephelp()), page = named(manualpage());
    for (const sweep::Option &o : sweep::optiontable()) {
        EXPECT_EQ(help.count(o.name), 1u) << o.name << " is not in the help";
        EXPECT_EQ(page.count(o.name), 1u) << o.name << " is not in docs/tolveri.1";
        // An option that takes a value names it in the help and asks for it.
        std::string alone = parsed({o.name});
        EXPECT_EQ(alone.rfind(std::string(o.name) + " needs a value: ", 0) == 0, o.argument != nullptr)
            << o.name << ": " << alone;
    }
}

// A word that is no option is refused as one, so the test above can tell.
TEST(SweepHelp, AWordThatIsNoOptionIsRefusedAsUnknown)
{
    EXPECT_EQ(parsed({"--colour"}), "unknown option --colour (tolveri sweep --help lists them)");
}

// An option may be given once unless the table says it may be repeated,
// and the help says which; the laws of --eos are named in it, the
// textbook gases among them.
TEST(SweepHelp, ItSaysWhichOptionsRepeatAndNamesTheLaws)
{
    std::string help = sweep::sweephelp();
    int repeatable = 0;
    for (const sweep::Option &o : sweep::optiontable()) {
        repeatable += o.repeatable ? 1 : 0;
        std::size_t at = help.find("\n  " + std::string(o.name) + " ");
        ASSERT_NE(at, std::string::npos) << o.name;
        std::size_t next = help.find("\n  --", at + 1);
        std::string entry = help.substr(at, next == std::string::npos ? next : next - at);
        EXPECT_EQ(entry.find("(may be given more than once)") != std::string::npos, o.repeatable)
            << entry;
        // The options without a value; those with one are in the table of
        // usage errors.
        if (!o.repeatable && !o.argument) {
            EXPECT_EQ(parsed({o.name, o.name}),
                      std::string(o.name) + " is given twice; it may be given once");
        }
    }
    EXPECT_EQ(repeatable, 1);
    for (const char *law : {"electron:mu_e=X[,coulomb=salpeter,z=Z]", "neutron", "sly", "polytrope:"})
        EXPECT_NE(help.find(law), std::string::npos) << law;
}
