// The --max lines name every star they give whose sound would outrun
// light, for every law: at its centre with c_s^2 there, or within it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

namespace {

const double light = 2.99792458e10;  // cm/s
const double gmsun = 1.3271244e26;   // cm^3 s^-2
const double gravity = 6.67430e-8;   // cm^3 g^-1 s^-2

// The lines of `out` that begin with `lead`.
std::vector<std::string> lines(const std::string &out, const std::string &lead)
{
    std::vector<std::string> found;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        if (out.compare(at, lead.size(), lead) == 0)
            found.push_back(out.substr(at, end - at));
    return found;
}

double after(const std::string &text, const std::string &label)
{
    std::size_t at = text.find(label);
    return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + label.size(), nullptr);
}

} // namespace

// The named laws whose heaviest stars are acausal at their centre, WFF1
// the most (c_s^2 = 1.64), and SLy, whose heaviest star is just causal
// (c_s = 0.998 c).
TEST(SweepCausality, TheNamedLawsHeaviestStars)
{
    const struct {
        const char *law;
        bool acausal;
    } cases[] = {{"apr4", true}, {"mpa1", true}, {"eng", true}, {"wff1", true}, {"sly", false}};
    for (const auto &c : cases) {
        Outcome r = runargs(std::string("sweep --eos ") + c.law + " --from 5e14 --to 5e15 --models 21 --max");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> max = lines(r.out, "Converged maximum: ");
        ASSERT_EQ(max.size(), 1u) << r.out;
        EXPECT_EQ(max[0].find(" Acausal at its centre: c_s^2 = ") != std::string::npos, c.acausal)
            << c.law << ": " << max[0];
        EXPECT_EQ(max[0].find("Acausal within"), std::string::npos) << max[0];
    }
    Outcome wff1 = runargs("sweep --eos wff1 --from 5e14 --to 5e15 --models 21 --max");
    EXPECT_NE(wff1.out.find("Acausal at its centre: c_s^2 = 1.64."), std::string::npos) << wff1.out;
}

// A polytrope P = K rho^3 (units G = c = Msun = 1) has the energy density
// rho + P/2, so c_s^2 = dP/d epsilon = 3x / (1 + 3x/2) with x = P/rho,
// K rho^2 at the density the line gives.
TEST(SweepCausality, APolytropesCentreByItsClosedForm)
{
    const double k = 10000;
    Outcome r = runargs("sweep --eos polytrope:K=10000,gamma=3 --from 1e14 --to 1e17 --models 31 --max");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> max = lines(r.out, "Converged maximum: ");
    ASSERT_FALSE(max.empty()) << r.out;
    for (const std::string &line : max) {
        double rho = after(line, "central density of ");
        double length = gmsun / (light * light);              // cm
        double unit = gmsun / gravity / (length * length * length); // g/cm^3
        double x = k * (rho / unit) * (rho / unit);
        double c2 = 3.0 * x / (1.0 + 1.5 * x);
        ASSERT_GT(c2, 1.0) << line;
        EXPECT_NEAR(after(line, "Acausal at its centre: c_s^2 = "), c2, 0.006) << line;
    }
}

// The prescribed integrators' maximum of a condition code is named as the
// converged one: the Baym-Bethe-Pethick fit of code 5 holds a pressure
// step at one density, an infinite sound speed off the centre.
TEST(SweepCausality, ACodesMaximumByEitherSolver)
{
    Outcome r = runargs("sweep --code 5 --from 1e14 --to 1e17 --models 31 --max --solver both");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char *lead : {"Maximum: ", "Converged maximum: "}) {
        std::vector<std::string> max = lines(r.out, lead);
        ASSERT_EQ(max.size(), 1u) << r.out;
        EXPECT_NE(max[0].find(" Acausal within it: its sound speed exceeds c off its centre."),
                  std::string::npos)
            << max[0];
    }
}
