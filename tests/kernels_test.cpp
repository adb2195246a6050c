// The fast bisection kernels against the reference kernels: the same
// doubles, bit for bit, on every kind of argument, and whole runs of the
// program built on each that are byte for byte the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "eos/eos.h"
#include "harness.h"
#include "literal.h"

namespace {

std::uint64_t bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Log-uniform magnitudes over [10^lo, 10^hi], both signs.
std::vector<double> spread(int lo, int hi, int n, std::uint64_t seed)
{
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> exponent(lo, hi);
    std::vector<double> out;
    for (int k = 0; k < n; ++k) {
        double v = std::exp(exponent(gen) * 2.302585092994046);
        out.push_back(k % 2 ? -v : v);
    }
    return out;
}

// Arguments on both sides of the points where the rules change: the bracket
// switch at 1, the tolerance around powers of the halvings, perfect powers.
std::vector<double> edges(int power, double tolerance)
{
    std::vector<double> out = {0.0, -0.0, 1.0, -1.0, 8.0, 27.0, 1e9, 1e-9, 1e-6, 128.0, 1e14,
                               1e20, 1e100, 1e300, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (double v : {1.0, 1e-8, 1e-7, 1e6, 1e7, 1e8, 1e60}) {
        double up = v;
        double down = v;
        for (int k = 0; k < 4; ++k) {
            up = std::nextafter(up, 2 * v + 1);
            down = std::nextafter(down, 0.0);
            out.push_back(up);
            out.push_back(down);
        }
    }
    for (int k = 1; k <= 40; ++k) {
        double h = std::ldexp(1.0, -k);
        double p = 1.0;
        for (int i = 0; i < power; ++i)
            p = p * h;
        for (double s : {-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0})
            out.push_back(p + s * tolerance);
    }
    for (int r = 1; r <= 1000; ++r) {
        double p = 1.0;
        for (int i = 0; i < power; ++i)
            p = p * r;
        out.push_back(p);
        out.push_back(std::nextafter(p, 0.0));
        out.push_back(std::nextafter(p, 2 * p));
    }
    return out;
}

void expectroots(const std::vector<double> &args)
{
    int mismatches = 0;
    for (double x : args) {
        bool same = bits(cuberoot(x)) == bits(literal::cuberoot(x)) &&
                    bits(seventhroot(x)) == bits(literal::seventhroot(x)) &&
                    bits(nthroot(x, 3)) == bits(literal::nthroot(x, 3)) &&
                    bits(nthroot(x, 2)) == bits(literal::nthroot(x, 2));
        if (!same && ++mismatches <= 5)
            ADD_FAILURE() << "roots differ at " << x;
    }
    EXPECT_EQ(mismatches, 0);
}

void expectinvsinh(const std::vector<double> &args)
{
    int mismatches = 0;
    for (double q : args)
        if (bits(invsinh(q)) != bits(literal::invsinh(q)) && ++mismatches <= 5)
            ADD_FAILURE() << "invsinh differs at " << q;
    EXPECT_EQ(mismatches, 0);
}

// Runs `answers` through the program on the fast kernels and on the literal
// ones: the screens and the three files must be the same bytes.
void expectsameruns(const std::string &answers, int models)
{
    std::string fast = freshdir();
    std::string reference = freshdir();
    Outcome a = runtolveri(answers, fast);
    Outcome b = runtolveri(answers, reference, TOLVERI_LITERAL_EXE);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_GT(count(a.out, "VAVUVOVO MODEL ="), models);
    EXPECT_TRUE(a.out == b.out) << "the screens differ";
    for (const char *name : {"tolveri.txt", "rororiri.txt", "restart.txt"}) {
        EXPECT_FALSE(a.file(name).empty()) << name;
        EXPECT_TRUE(a.file(name) == b.file(name)) << name << " differs";
    }
}

} // namespace

TEST(Kernels, RootsMatchTheReferenceOverEveryRange)
{
    expectroots(spread(-12, 21, 100000, 1));
    expectroots(spread(-320, 308, 20000, 2));
}

TEST(Kernels, RootsMatchTheReferenceAtTheEdges)
{
    expectroots(edges(3, 1e-8));
    expectroots(edges(7, 1e-8));
}

TEST(Kernels, InverseSinhMatchesTheReferenceOverEveryRange)
{
    expectinvsinh(spread(-12, 12, 100000, 3));
    expectinvsinh(spread(-300, 308, 20000, 4));
}

TEST(Kernels, InverseSinhMatchesTheReferenceAtTheEdges)
{
    std::vector<double> args = edges(1, 1e-7);
    // Arguments whose root lies on or right beside a midpoint of the search,
    // where the tolerance decides on the last bits.
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> t(0.0, 40.0);
    for (int k = 0; k < 20000; ++k) {
        double q = std::sinh(t(gen));
        for (double s : {-1.5e-7, -1e-7, -5e-8, 0.0, 5e-8, 1e-7, 1.5e-7})
            args.push_back(q + s);
    }
    for (int k = 1; k <= 60; ++k) {
        double tm = 10.0 * std::ldexp(1.0, -k);
        double q = std::sinh(tm);
        for (double s : {-1e-7, 0.0, 1e-7})
            args.push_back(q + s);
    }
    for (double q : {1e150, std::nextafter(1e150, 0.0), 1e149, 1e151})
        args.push_back(q);
    expectinvsinh(args);
}

TEST(Kernels, WholeRunsAreByteForByteTheSame)
{
    // Every condition code, rotating and not, each with its profile: the
    // trace, the report, the profiles and the checkpoint must not differ.
    const std::string answers =
        "0\n1 60 5\n0\n"
        "1e6 0 6 12 0 1 1\n"
        "1e9 0.5 26 56 1 1 1\n"
        "3e8 0 12 24 2 1 1\n"
        "2e9 0 26 56 3 1 1\n"
        "5e10 0 26 56 4 1 1\n"
        "5e10 2 26 56 5 1 1\n"
        "2e11 0 26 56 6 1 1\n"
        "2e11 0 26 56 7 1 1\n"
        "1e15 30 26 56 8 1 1\n"
        "1e14 0 26 56 9 1 1\n"
        "1e15 11 26 56 10 1 1\n"
        "1e15 0 26 56 11 1 1\n"
        "2e15 0 26 56 12 1 1\n"
        "1e15 0 26 56 13 1 1\n"
        "2e16 0 26 56 14 1 1\n"
        "1e15 0 26 56 15 0.3333 1 1\n"
        "1e15 0 26 56 16 0.5 1 1\n"
        "1e15 0 26 56 17 1 0\n";
    expectsameruns(answers, 17);
}

TEST(Kernels, ModelsIntegratedToTheirSurfaceAreByteForByteTheSame)
{
    // The example limit set: white dwarfs from 1e6 to 1e11 g/cm^3 at step
    // limit 20000, every one of them ending at its surface.
    expectsameruns(readfile(TOLVERI_SOURCE_DIR "/examples/whitedwarf-limit.txt"), 5);
}
