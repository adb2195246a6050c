// The program's formatter against the C library's snprintf: the same bytes
// for millions of doubles of every kind (random bit patterns, every decade
// the program prints, exact decimal ties and their neighbours, zeros of
// both signs, subnormals, infinities, not-a-number of both signs), and for
// the integers, strings, widths and precisions the formats use.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "print/print.h"

#ifndef PRINT_TEST_SCALE
#define PRINT_TEST_SCALE 1
#endif

namespace {

// Doubles per format; fewer under the sanitizers, which slow every call.
constexpr long performat = 10'000'000 / PRINT_TEST_SCALE;

double frombits(std::uint64_t u)
{
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// The k-th double of a family, drawn from a generator seeded by k's block.
using Family = std::function<double(std::mt19937_64 &)>;

// Any bit pattern at all: every exponent, subnormals, infinities and NaNs.
double anybits(std::mt19937_64 &g)
{
    return frombits(g());
}

// Any bit pattern whose magnitude is below 2^80, so that %f stays short.
double fixedbits(std::mt19937_64 &g)
{
    std::uint64_t u = g();
    std::uint64_t exponent = (u >> 52) & 0x7ff;
    exponent = exponent % (1023 + 80);
    return frombits((u & 0x800fffffffffffffull) | (exponent << 52));
}

// Evenly in the logarithm from 1e-40 to 1e60, both signs: every decade the
// trace, the profiles and the report print.
double decades(std::mt19937_64 &g)
{
    double e = std::uniform_real_distribution<double>(-40.0, 60.0)(g);
    double v = std::pow(10.0, e);
    return g() & 1 ? -v : v;
}

// The tie itself, or one of its two neighbouring doubles, with either sign.
double nearby(std::mt19937_64 &g, double v)
{
    switch (g() % 4) {
    case 0:
        v = std::nextafter(v, 0.0);
        break;
    case 1:
        v = std::nextafter(v, 2.0 * v);
        break;
    default:
        break;
    }
    return g() & 1 ? -v : v;
}

// Exact decimal ties of %e with six decimals: eight significant digits
// ending in 5. The double K 2^-s with K odd has the digits of K 5^s, which
// end in 5 for s >= 1; N 10^s has those of N. Half the time one of the two
// neighbours of the tie is taken instead.
double etie(std::mt19937_64 &g)
{
    int s = static_cast<int>(g() % 20);
    double v;
    if (s < 12) {
        std::uint64_t five = 1;
        for (int k = 0; k < s; ++k)
            five *= 5;
        std::uint64_t lo = (10000000 + five - 1) / five;
        std::uint64_t hi = 99999999 / five;
        std::uint64_t k = lo + g() % (hi - lo + 1);
        if (s == 0)
            k = k - k % 10 + 5;
        else if (k % 2 == 0)
            k = k + 1 <= hi ? k + 1 : k - 1;
        v = std::ldexp(static_cast<double>(k), -s);
    } else {
        std::uint64_t n = 10000000 + g() % 90000000;
        n = n - n % 10 + 5;
        double p = 1.0;
        for (int k = 11; k < s; ++k)
            p *= 10.0;
        v = static_cast<double>(n) * p;
    }
    return nearby(g, v);
}

// Exact decimal ties of %f with six decimals: an odd number of 128ths, and
// its neighbours.
double ftie(std::mt19937_64 &g)
{
    double whole = static_cast<double>(g() % (1ull << 40)) * (g() % 3 == 0 ? 1.0 : 0.0);
    double v = whole + static_cast<double>(2 * (g() % 64) + 1) / 128.0;
    return nearby(g, v);
}

struct Share {
    Family family;
    int parts; // of ten
};

// Runs count doubles of the families, in the given shares, through both
// formatters on every core; returns the number that differ, reporting the
// first few.
long differences(const char *format, const std::vector<Share> &shares)
{
    const int blocks = 64;
    const long perblock = performat / blocks + 1;
    std::vector<long> bad(blocks, 0);
    std::vector<std::string> first(blocks);
    auto run = [&](int block) {
        std::mt19937_64 g(1000 + block);
        char ours[512];
        char theirs[512];
        for (long k = 0; k < perblock; ++k) {
            int pick = static_cast<int>(g() % 10);
            const Share *share = &shares[0];
            for (const Share &s : shares) {
                share = &s;
                if (pick < s.parts)
                    break;
                pick -= s.parts;
            }
            double v = share->family(g);
            int a = print::snprintf(ours, sizeof ours, format, v);
            int b = std::snprintf(theirs, sizeof theirs, format, v);
            if (a != b || std::strcmp(ours, theirs) != 0) {
                if (bad[block]++ == 0)
                    first[block] = std::string(ours) + " instead of " + theirs;
            }
        }
    };
    unsigned cores = std::thread::hardware_concurrency();
    if (cores == 0)
        cores = 2;
    std::vector<std::thread> workers;
    std::atomic_int next{0};
    for (unsigned c = 0; c < cores; ++c)
        workers.emplace_back([&] {
            for (int b; (b = next++) < blocks;)
                run(b);
        });
    for (std::thread &w : workers)
        w.join();
    long total = 0;
    int shown = 0;
    for (int b = 0; b < blocks; ++b) {
        total += bad[b];
        if (bad[b] && shown++ < 5)
            ADD_FAILURE() << format << ": " << first[b];
    }
    return total;
}

TEST(Print, ExponentFormOfTenMillionDoubles)
{
    EXPECT_EQ(differences("%e", {{anybits, 4}, {decades, 4}, {etie, 2}}), 0);
}

TEST(Print, FixedFormOfTenMillionDoubles)
{
    EXPECT_EQ(differences("%f", {{anybits, 1}, {fixedbits, 3}, {decades, 3}, {ftie, 3}}), 0);
}

TEST(Print, LongFixedFormOfTenMillionDoubles)
{
    EXPECT_EQ(differences("%lf", {{fixedbits, 4}, {decades, 3}, {ftie, 3}}), 0);
}

std::string ours(const char *format, double v)
{
    char text[512];
    print::snprintf(text, sizeof text, format, v);
    return text;
}

std::string theirs(const char *format, double v)
{
    char text[512];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

TEST(Print, TheValuesWithoutDigits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        const char *e;
        const char *f;
    } cases[] = {
        {0.0, "0.000000e+00", "0.000000"},
        {-0.0, "-0.000000e+00", "-0.000000"},
        {inf, "inf", "inf"},
        {-inf, "-inf", "-inf"},
        {nan, "nan", "nan"},
        {-nan, "-nan", "-nan"},
        {std::numeric_limits<double>::denorm_min(), "4.940656e-324", "0.000000"},
        {-std::numeric_limits<double>::denorm_min(), "-4.940656e-324", "-0.000000"},
        {0.5, "5.000000e-01", "0.500000"},
        {12345665.0, "1.234566e+07", "12345665.000000"},
        {12345675.0, "1.234568e+07", "12345675.000000"},
        {1.0 / 128.0, "7.812500e-03", "0.007812"},
        {3.0 / 128.0, "2.343750e-02", "0.023438"},
        {9.9999995e5, "9.999999e+05", "999999.950000"},
        {1e100, "1.000000e+100", nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ours("%e", c.v), c.e);
        EXPECT_EQ(theirs("%e", c.v), c.e);
        if (c.f) {
            EXPECT_EQ(ours("%f", c.v), c.f);
            EXPECT_EQ(theirs("%f", c.v), c.f);
        }
    }
}

TEST(Print, IntegersStringsWidthsAndPrecisions)
{
    char a[512];
    char b[512];
    for (int v = -70000; v <= 70000; v += 7) {
        print::snprintf(a, sizeof a, "model%d of %d loop%d", v, -v, v / 3);
        std::snprintf(b, sizeof b, "model%d of %d loop%d", v, -v, v / 3);
        ASSERT_STREQ(a, b);
    }
    for (int v : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0}) {
        print::snprintf(a, sizeof a, "%d|%8d|%-8d|", v, v, v);
        std::snprintf(b, sizeof b, "%d|%8d|%-8d|", v, v, v);
        EXPECT_STREQ(a, b);
    }
    const char *word = "a line of more than forty characters, which is cut";
    print::snprintf(a, sizeof a, "\"%.40s\" %s|%12s|%-12s|%.3s|100%%", word, "x", "ab", "ab", "");
    std::snprintf(b, sizeof b, "\"%.40s\" %s|%12s|%-12s|%.3s|100%%", word, "x", "ab", "ab", "");
    EXPECT_STREQ(a, b);
    for (const char *format : {"%.0e", "%.3e", "%.12e", "%.17e", "%.0f", "%.2f", "%.10f",
                               "%14e", "%-14e|", "%14f", "%3e", "%20f", "%-20lf|", "%.9lf"}) {
        std::mt19937_64 g(9);
        for (int k = 0; k < 20000; ++k) {
            double v = k % 2 ? decades(g) : ftie(g);
            ASSERT_EQ(ours(format, v), theirs(format, v)) << format;
        }
        for (double v : {0.0, -0.0, std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::quiet_NaN()})
            EXPECT_EQ(ours(format, v), theirs(format, v)) << format;
    }
}

TEST(Print, WhatItDoesNotFormItselfTheLibraryDoes)
{
    char a[512];
    char b[512];
    print::snprintf(a, sizeof a, "%05d %+e %x %g %08.3f %c", 42, 1.5, 255u, 0.1, 2.5, 'q');
    std::snprintf(b, sizeof b, "%05d %+e %x %g %08.3f %c", 42, 1.5, 255u, 0.1, 2.5, 'q');
    EXPECT_STREQ(a, b);
}

TEST(Print, ToAStreamTheSameBytesAndTheirCount)
{
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    int n = print::fprintf(f, "r = %e km\n%d %s\n", 6.96e5, 7, "end");
    std::rewind(f);
    char text[128] = {};
    std::size_t got = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ(n, 26);
    EXPECT_EQ(got, 26u);
    EXPECT_STREQ(text, "r = 6.960000e+05 km\n7 end\n");
}

} // namespace
