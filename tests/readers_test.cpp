// What the readers of law files do with input no editor shows: a
// byte-order mark is skipped, a control character ends its line as an
// error at its column, indices out of range are refused, a row may end
// with a comment, unknown columns are named, and every piece of input a
// message quotes is escaped and cut at 60 characters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "lawfiles.h"
#include "laws/load.h"
#include "laws/words.h"

namespace {

// The error of loading `given`, which must fail.
std::string refusal(const std::string &given)
{
    laws::Loaded l = laws::loadlaw(given, false);
    EXPECT_FALSE(l.law) << given;
    EXPECT_EQ(l.error.find('\n'), std::string::npos) << l.error;
    return l.error;
}

// A plain table in the file t.txt of a fresh directory.
std::string tablefile(const std::string &text) { return dirwith("t.txt", text) + "/t.txt"; }

// A CompOSE pair in a fresh directory, which is returned.
std::string composedir(const std::string &nb, const std::string &thermo)
{
    std::string dir = dirwith("eos.nb", nb);
    writefile(dir + "/eos.thermo", thermo);
    return dir;
}

const std::string names = "rho[g/cm3] e[g/cm3] p[dyn/cm2]\n";

// `text` after its first `n` lines.
std::string after(const std::string &text, int n)
{
    std::size_t at = 0;
    for (int k = 0; k < n; ++k)
        at = text.find('\n', at) + 1;
    return text.substr(at);
}

// The rows of the law after the names, with `tail` after the first.
std::string rows(const std::string &tail = "")
{
    std::string all = lawfiles::table(10);
    std::size_t first = all.find(names) + names.size();
    std::size_t end = all.find('\n', first);
    return all.substr(first, end - first) + tail + all.substr(end);
}

} // namespace

TEST(Readers, AQuotedPieceOfInputIsEscapedAndCutAt60Characters)
{
    const std::string sixty(60, 'a');
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"p[MeV/fm3]", "p[MeV/fm3]"},
        {sixty, sixty},
        {sixty + "b", sixty + "..."},
        {std::string(59, 'a') + "\n", std::string(59, 'a') + "..."},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J", "\\x1b[2J"},
        {std::string("1.0\0garbage", 11), "1.0\\x00garbage"},
        {"\x7f", "\\x7f"},
        {"r\xc3\xa9sum\xc3\xa9", "r\xc3\xa9sum\xc3\xa9"},               // é is shown
        {"\xc2\x9b" "31m", "\\u009b31m"},                               // C1 CSI
        {"\xe2\x80\xae" "txt", "\\u202etxt"},                           // right-to-left override
        {"\xef\xbb\xbfrho", "\\ufeffrho"},                              // byte-order mark
        {"\xff\xfe", "\\xff\\xfe"},                                     // no UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},                                     // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                            // a surrogate half
        {"\xe2\x82", "\\xe2\\x82"},                                     // cut short
    };
    for (const auto &c : cases)
        EXPECT_EQ(laws::excerpt(c.text), c.quoted) << c.quoted;
    std::string accents;
    for (int k = 0; k < 61; ++k)
        accents += "\xc3\xa9";
    EXPECT_EQ(laws::excerpt(accents), accents.substr(0, 120) + "...") << "characters, not bytes";
}

// Before the names an editor's byte-order mark made "rho" an unknown
// column: the density came from the first law, from e at the first row.
TEST(Readers, AByteOrderMarkBeforeTheNamesIsSkipped)
{
    laws::Loaded l = laws::loadlaw(tablefile("\xef\xbb\xbf" + names + rows()), false);
    ASSERT_TRUE(l.law) << l.error;
    EXPECT_EQ(l.law->densities().lo, 1e4);
    for (const std::string &w : l.warnings)
        EXPECT_EQ(w.find("not read"), std::string::npos) << w;
    std::string utf16 = refusal(tablefile(std::string("\xff\xfer\0h\0o\0", 8)));
    EXPECT_TRUE(endswith(utf16, "t.txt:1:1: expected a text in UTF-8 or ASCII, not one in UTF-16"))
        << utf16;
}

// A NUL inside a number was read as the number before it.
TEST(Readers, AControlCharacterEndsTheLineAsAnErrorAtItsColumn)
{
    const struct {
        std::string row;
        int column;
        const char *shown;
    } cases[] = {
        {std::string("1e4 1.0\0garbage 1e13", 20), 8, "\\x00"},
        {"1e4 1.0\x1b[31m 1e13", 8, "\\x1b"},
        {"1e4 1.0\r1e4 1e13", 8, "\\r"},
        {"1e4\v1e4 1e13", 4, "\\x0b"},
        {"1e4 1e4\f1e13", 8, "\\x0c"},
        {"\x7f" "1e4 1e4 1e13", 1, "\\x7f"},
    };
    for (const auto &c : cases) {
        std::string error = refusal(tablefile(names + c.row + "\n" + rows()));
        EXPECT_TRUE(endswith(error, "t.txt:2:" + std::to_string(c.column) +
                                        ": expected printable text, not the control character '" +
                                        c.shown + "'"))
            << error;
    }
    std::string header = refusal(tablefile("rho[g/cm3] e[g/cm3]\x1b]0;x\x07 p[dyn/cm2]\n" + rows()));
    EXPECT_TRUE(endswith(header, "t.txt:1:20: expected printable text, not the control character "
                                 "'\\x1b'"))
        << header;
    lawfiles::Pair pair = lawfiles::compose(10);
    std::string nb = refusal(composedir(std::string("1\n121\n0.1\0x\n", 12) + after(pair.nb, 2),
                                        pair.thermo));
    EXPECT_TRUE(endswith(nb, "eos.nb:3:4: expected printable text, not the control character '\\x00'"))
        << nb;
    // In a comment nothing is read.
    laws::Loaded commented = laws::loadlaw(tablefile("# \x1b[31m\x07\n" + names + rows()), false);
    EXPECT_TRUE(commented.law) << commented.error;
}

// A first index of 2^63 - 1 overflowed the last index of the grid.
TEST(Readers, CompOSEIndicesAreWholeNumbersInTheirRange)
{
    lawfiles::Pair pair = lawfiles::compose(10);
    std::string densities = after(pair.nb, 2);
    std::string row = after(pair.thermo, 1);
    row = row.substr(row.find(' ')); // after i_T
    const std::string range = ": expected a whole number from 0 to 2147483647, not '";
    const struct {
        std::string nb, thermo, says;
    } cases[] = {
        {"9223372036854775807\n121\n" + densities, pair.thermo,
         "eos.nb:1:1" + range + "9223372036854775807'"},
        {"-1\n121\n" + densities, pair.thermo, "eos.nb:1:1" + range + "-1'"},
        {"1\n99999999999999999999\n" + densities, pair.thermo,
         "eos.nb:2:1" + range + "99999999999999999999'"},
        {"1\n121.5\n" + densities, pair.thermo, "eos.nb:2:1" + range + "121.5'"},
        {pair.nb, "939.0 938.27208816 1\n2147483648" + row, "eos.thermo:2:1" + range + "2147483648'"},
        {pair.nb, "939.0 938.27208816 1\n0 9223372036854775807 3 1 0 0 0 0 0 0 0\n",
         "eos.thermo:2:3" + range + "9223372036854775807'"},
        {pair.nb, "939.0 938.27208816 1\n0 1 3 1 0 0 0 0 0 0 -1\n", "eos.thermo:2:21" + range + "-1'"},
        {"2147483647\n121\n" + densities, pair.thermo,
         "eos.thermo:2:3: expected an index i_nb of "},
    };
    for (const auto &c : cases) {
        std::string dir = composedir(c.nb, c.thermo);
        std::string error = refusal(dir);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A law's form of 100 kB was quoted whole, twice; a number of a million digits
// made a line of a megabyte; control characters reached the terminal.
TEST(Readers, AMessageQuotesAtMost60EscapedCharactersOfEachPiece)
{
    const std::string digits(100000, '1');
    const struct {
        std::string given, says;
    } cases[] = {
        {"polytrope:K=" + digits + ",gamma=2",
         "polytrope:K=" + std::string(48, '1') + "...: expected a finite number for K, not '" +
             std::string(60, '1') + "...'"},
        {"polytrope:K=100," + digits + "=2",
         "polytrope:K=100," + std::string(44, '1') + "...: expected the parameters as "
         "polytrope:K=100,gamma=2, not '" + std::string(60, '1') + "...'"},
        {"polytrope:K=1\x1b[2J,gamma=2",
         "polytrope:K=1\\x1b[2J,gamma=2: expected a finite number for K, not '1\\x1b[2J'"},
        {"no\nsuch.txt", "no\\nsuch.txt: no such file or directory"},
        {"polytrope:K=100,gamma=2\n", "polytrope:K=100,gamma=2\\n: expected a finite number for "
                                      "gamma, not '2\\n'"},
        {"sl\x1b[1my", "sl\\x1b[1my: no law of that name (the named laws are"},
    };
    for (const auto &c : cases) {
        std::string error = refusal(c.given);
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
    std::string file = tablefile(names + "1e4 1.1e4 " + std::string(1000000, '7') + "\n" + rows());
    std::string number = refusal(file);
    EXPECT_TRUE(endswith(number, "t.txt:2:11: expected a finite number, not '" +
                                     std::string(60, '7') + "...'"))
        << number.size();
}

// A note at the end of a row gave "expected 3 columns ..., found 5".
TEST(Readers, ARowMayEndWithAComment)
{
    laws::Loaded plain = laws::loadlaw(tablefile(names + rows()), false);
    laws::Loaded noted = laws::loadlaw(
        tablefile("rho[g/cm3] e[g/cm3] p[dyn/cm2]  # CGS\n" + rows("  # the lowest row")), false);
    ASSERT_TRUE(plain.law && noted.law) << noted.error;
    for (double p : {1e13, 1e20, 1e30, 1e36})
        EXPECT_EQ(noted.law->at(p, laws::Side::lighter).energy,
                  plain.law->at(p, laws::Side::lighter).energy);
    std::string error = refusal(tablefile(names + rows(" ; the lowest row")));
    EXPECT_TRUE(endswith(error, "t.txt:2: expected 3 columns as the names give, found 7; comments "
                                "start with '#'"))
        << error;
}

// n[1/fm3] was dropped without a word, and the density taken from the
// first law.
TEST(Readers, ColumnsThatAreNotReadAreNamedInOneNote)
{
    std::string many, zeros;
    for (int k = 0; k < 300; ++k) {
        many += " q" + std::to_string(k) + "[1]";
        zeros += " 0";
    }
    const struct {
        std::string names, before, after, says;
    } cases[] = {
        {"n[1/fm3] e[g/cm3] p[dyn/cm2] T[MeV]", "1 ", " 0",
         "t.txt:1: the columns n T are not read; the reader takes rho, nb, e and p"},
        {"e[g/cm3] p[dyn/cm2]" + many, "", zeros,
         "t.txt:1: the columns q0 q1 q2 q3 q4 q5 q6 q7 q8 q9 q10 q11 q12 q13 q14 q15 q16 q1... are "
         "not read; the reader takes rho, nb, e and p"},
    };
    for (const auto &c : cases) {
        std::string text = c.names + "\n";
        for (int k = 0; k <= 120; ++k) {
            double rho = lawfiles::density(k, 10);
            text += c.before + lawfiles::exact(lawfiles::energy(rho)) + " " +
                    lawfiles::exact(lawfiles::pressure(rho)) + c.after + "\n";
        }
        laws::Loaded l = laws::loadlaw(tablefile(text), false);
        ASSERT_TRUE(l.law) << l.error;
        int notes = 0;
        for (const std::string &w : l.warnings)
            if (w.find("not read") != std::string::npos) {
                ++notes;
                EXPECT_TRUE(endswith(w, c.says)) << w;
            }
        EXPECT_EQ(notes, 1);
    }
}

// The density grid of a CompOSE table was read as a plain table whose
// names were missing.
TEST(Readers, TheDensityGridOfACompOSETableAsksForItsDirectory)
{
    lawfiles::Pair pair = lawfiles::compose(10);
    std::string dir = freshdir();
    std::system(("mkdir " + dir + "/cold").c_str());
    writefile(dir + "/cold/eos.nb", pair.nb);
    writefile(dir + "/cold/eos.thermo", pair.thermo);
    Outcome r = runargs("sweep --eos cold/eos.nb --from 1e14 --csv o.csv", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tolveri sweep: --eos cold/eos.nb: is the density grid of a CompOSE table; "
                     "give its directory instead\n");
    EXPECT_TRUE(laws::loadlaw(dir + "/cold", false).law);
}
