// Thousands of inputs near good ones, for the readers of plain tables,
// CompOSE pairs and the laws' forms, each loaded as --eos loads it: bytes
// changed, lines cut, doubled, dropped or swapped, control characters,
// byte-order marks and bytes that are no UTF-8 put in, numbers too large,
// too small or too long, lines of many kilobytes. Every input is read or
// refused, without a crash, and its refusal and warnings are each one
// line a terminal shows as it is: no control character, no more than 400
// characters (two quoted pieces of 60 and the longest sentence around
// them). The seed is fixed, so a failure comes back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "lawfiles.h"
#include "laws/load.h"
#include "laws/words.h"

namespace {

const std::size_t longest = 400; // characters of a message

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // A number from 0 to n - 1.
    std::size_t below(std::size_t n)
    {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // `text` changed in one to four ways.
    std::string operator()(std::string text)
    {
        for (std::size_t k = 0, n = 1 + below(4); k < n; ++k)
            change(text);
        return text;
    }

private:
    // Where a line starts, at random.
    std::size_t linestart(const std::string &text)
    {
        std::size_t at = below(text.size() + 1);
        std::size_t start = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
        return start == std::string::npos ? 0 : start + 1;
    }

    std::string lineat(const std::string &text, std::size_t start)
    {
        std::size_t end = text.find('\n', start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    }

    void change(std::string &text)
    {
        static const char *const tokens[] = {
            "1e999", "-1e999", "1e-999", "4.9e-324", "1.7976931348623157e308", "0", "-0", "-1",
            "nan", "inf", "-inf", "0x1p-1074", "9223372036854775807", "-9223372036854775808",
            "2147483648", "99999999999999999999", "+", "-", ".", "e5", "1e", "1,5", "", "#",
        };
        static const char controls[] = {'\0', '\x01', '\x07', '\b', '\t', '\v', '\f', '\r', '\x1b', '\x7f'};
        static const char *const strangers[] = {"\xef\xbb\xbf", "\xff\xfe", "\xc2\x9b", "\xe2\x80\xae",
                                                "\xff", "\xc3", "\xc3\xa9", "\xed\xa0\x80"};
        std::size_t at = below(text.size() + 1);
        switch (below(15)) {
        case 0: // a byte anything
            if (!text.empty())
                text[below(text.size())] = static_cast<char>(below(256));
            break;
        case 1: // a bit flipped
            if (!text.empty())
                text[below(text.size())] ^= static_cast<char>(1 << below(8));
            break;
        case 2: // cut short
            text.resize(at);
            break;
        case 3:
            text.insert(at, 1, controls[below(std::size(controls))]);
            break;
        case 4: { // a word replaced
            std::size_t start = text.find_last_of(" \t,\n", at == 0 ? 0 : at - 1);
            start = start == std::string::npos ? 0 : start + 1;
            std::size_t end = text.find_first_of(" \t,\n", start);
            text.replace(start, end == std::string::npos ? std::string::npos : end - start,
                         tokens[below(std::size(tokens))]);
            break;
        }
        case 5: { // a long line
            std::string line;
            for (std::size_t k = 0, n = 1000 + below(20000); k < n; ++k)
                line += static_cast<char>(' ' + below(95));
            text.insert(linestart(text), line + "\n");
            break;
        }
        case 6: { // a line twice
            std::size_t start = linestart(text);
            text.insert(start, lineat(text, start));
            break;
        }
        case 7: { // a line gone
            std::size_t start = linestart(text);
            text.erase(start, lineat(text, start).size());
            break;
        }
        case 8: { // a line moved
            std::size_t start = linestart(text);
            std::string line = lineat(text, start);
            text.erase(start, line.size());
            text.insert(linestart(text), line);
            break;
        }
        case 9: // a byte-order mark
            text.insert(0, below(2) ? "\xef\xbb\xbf" : "\xff\xfe");
            break;
        case 10:
            text.insert(at, below(2) ? "#" : " # note ");
            break;
        case 11:
            text.insert(at, 1, " \t,"[below(3)]);
            break;
        case 12:
            text.insert(at, strangers[below(std::size(strangers))]);
            break;
        case 13: { // a digit another
            std::size_t digit = text.find_first_of("0123456789", at);
            if (digit != std::string::npos)
                text[digit] = static_cast<char>('0' + below(10));
            break;
        }
        default: // a number of many digits
            text.insert(at, std::string(1 + below(20000), static_cast<char>('1' + below(9))));
            break;
        }
    }

    std::mt19937_64 random_;
};

// Whether `line` is one line a terminal shows as it is: no C0 or C1
// control character, no more than `longest` characters.
bool clean(const std::string &line)
{
    std::size_t characters = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(line[k]);
        unsigned char next = k + 1 < line.size() ? static_cast<unsigned char>(line[k + 1]) : 0;
        if (c < 0x20 || c == 0x7f || (c == 0xc2 && next >= 0x80 && next < 0xa0))
            return false;
        characters += (c & 0xc0) != 0x80;
    }
    return !line.empty() && characters <= longest;
}

// What loading the inputs came to.
struct Tally {
    int read = 0, refused = 0, unclean = 0;
    std::string first; // the first unclean line, escaped
};

// Loads `given` as --eos does, and asks a law that is read for its
// states across its densities.
void load(const std::string &given, bool crust, Tally &tally)
{
    laws::Loaded l = laws::loadlaw(given, crust);
    std::vector<std::string> said = l.warnings;
    if (l.law) {
        ++tally.read;
        EXPECT_EQ(l.error, "");
        laws::Densities d = l.law->densities();
        double lo = d.lo > 0 ? d.lo : 1.0, hi = std::isfinite(d.hi) ? d.hi : 1e16;
        for (int k = 0; k <= 4; ++k) {
            double p = l.law->pressure(lo * std::pow(hi / lo, k / 4.0));
            l.law->at(p, laws::Side::lighter);
            l.law->at(p, laws::Side::denser);
        }
        l.law->joints();
    } else {
        ++tally.refused;
        said.push_back(l.error);
    }
    for (const std::string &line : said)
        if (!clean(line) && tally.unclean++ == 0)
            tally.first = laws::excerpt(line) + " (" + std::to_string(line.size()) + " bytes)";
}

void expectclean(const Tally &tally, const char *reader)
{
    EXPECT_EQ(tally.unclean, 0) << reader << ": " << tally.first;
    // Both ends are met: some inputs are still read, most are refused.
    EXPECT_GT(tally.read, 0) << reader;
    EXPECT_GT(tally.refused, tally.read) << reader;
}

const int inputs = 2000; // of each reader

} // namespace

TEST(ReadersFuzz, PlainTables)
{
    const std::string fixtures[] = {
        lawfiles::table(10),
        lawfiles::table(4, ","),
        "# comments too\n# nb e p\nnb[1/fm3]\te[MeV/fm3]\tp[MeV/fm3]  # nuclear units\n"
        "1e-4 0.094 1e-6\n2e-4 0.188 3e-6 # a note\n4e-4 0.377 1e-5\n8e-4 0.755 3e-5\n"
        "0.0016 1.51 1e-4\n0.0024 2.3 1e-4\n0.0032 3.2 1e-3\n0.0064 6.4 1e-2\n",
    };
    std::string file = freshdir() + "/t.txt";
    Mutator mutate(20240601);
    Tally tally;
    for (int k = 0; k < inputs; ++k) {
        writefile(file, mutate(fixtures[k % std::size(fixtures)]));
        load(file, mutate.below(2) == 1, tally);
    }
    expectclean(tally, "plain tables");
}

TEST(ReadersFuzz, CompOSEPairs)
{
    lawfiles::Pair pair = lawfiles::compose(6);
    std::string dir = freshdir();
    Mutator mutate(20240602);
    Tally tally;
    for (int k = 0; k < inputs; ++k) {
        std::size_t which = mutate.below(3); // eos.nb, eos.thermo or both
        writefile(dir + "/eos.nb", which != 1 ? mutate(pair.nb) : pair.nb);
        writefile(dir + "/eos.thermo", which != 0 ? mutate(pair.thermo) : pair.thermo);
        load(dir, mutate.below(2) == 1, tally);
    }
    expectclean(tally, "CompOSE pairs");
}

TEST(ReadersFuzz, Forms)
{
    const std::string fixtures[] = {
        "polytrope:K=100,gamma=2",
        "piecewise:logp1=34.384,gamma1=3.005,gamma2=2.988,gamma3=2.851",
        "sly",
    };
    // A form changed may name a file: none is there.
    std::string dir = freshdir();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    Mutator mutate(20240603);
    Tally tally;
    for (int k = 0; k < inputs; ++k)
        load(mutate(fixtures[k % std::size(fixtures)]), mutate.below(4) == 0, tally);
    expectclean(tally, "forms");
}
