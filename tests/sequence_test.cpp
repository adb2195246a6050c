#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "laws/load.h"
#include "rk4star.h"
#include "sequence/sequence.h"
#include "thirdfamily.h"

namespace {

using sequence::AtMass;
using sequence::Model;
using sequence::Sequence;
using sequence::Star;

const double light2 = 2.99792458e10 * 2.99792458e10;

double relative(double a, double b)
{
    return std::fabs(a / b - 1.0);
}

// `n` central densities evenly spaced in log from `from` to `to`.
std::vector<double> grid(double from, double to, int n)
{
    std::vector<double> out;
    for (int k = 0; k < n; ++k)
        out.push_back(from * std::pow(to / from, k / (n - 1.0)));
    return out;
}

std::shared_ptr<const laws::Law> sly()
{
    laws::Loaded l = laws::loadlaw("sly", false);
    EXPECT_TRUE(l.law) << l.error;
    return l.law;
}

// SLy's stars from 1e14 to 3e15 g/cm^3 at 60 models, made once.
const Sequence &slysequence()
{
    static const std::shared_ptr<const Sequence> made = [] {
        sequence::Built b = Sequence::solve(Model(sly(), Solve()), grid(1e14, 3e15, 60));
        EXPECT_TRUE(b.sequence) << b.error;
        return b.sequence;
    }();
    return *made;
}

std::string msun(const char *what, double mass)
{
    char text[120];
    std::snprintf(text, sizeof text, "%s, %.7g Msun", what, mass);
    return text;
}

// A star of only a mass and a radius, for the stability rule.
ConvergedResult star(double mass, double radius)
{
    ConvergedResult r;
    r.surface = mass > 0.0;
    r.mass = mass;
    r.radius = radius;
    return r;
}

// Curves in the mass-radius plane as the central density rises, and the
// stability the turning-point rule gives them. A maximum where the radius
// shrinks turns the curve counter-clockwise: a mode turns unstable; the
// minimum above the white dwarfs turns it clockwise: a mode turns stable
// again, so the stars below it, with one more unstable mode than those
// above, are not stable. The star at a turn keeps the stability of the
// branch it ends.
TEST(Sequence, TheTurningPointRuleCountsModesAlongTheCurve)
{
    const struct {
        const char *name;
        std::vector<double> mass, radius;
        std::vector<bool> stable;
    } cases[] = {
        {"neutron stars past their maximum",
         {1.0, 1.5, 2.0, 1.9, 1.8},
         {12, 11.5, 10.5, 9.8, 9.0},
         {true, true, true, false, false}},
        {"from below the lightest neutron star",
         {0.2, 0.1, 0.15, 0.5},
         {300, 150, 40, 13},
         {false, false, true, true}},
        // The stars whose centre lies in the gap of a strong transition are
        // one star, the last of the lighter phase; past the gap the mass
        // falls, and the dense cores make a third family.
        {"a third family",
         {1.0, 1.5, 1.5, 1.5, 1.4, 1.35, 1.4, 1.45, 1.42},
         {12, 11.6, 11.6, 11.6, 10.5, 9.5, 8.8, 8.0, 7.5},
         {true, true, true, true, false, false, true, true, false}},
        // A model without a surface is no star of the curve.
        {"a model without a surface",
         {1.0, 0.0, 1.5, 2.0, 1.9},
         {12, 0, 11.5, 10.5, 9.8},
         {true, false, true, true, false}},
        {"one star", {1.0}, {12}, {true}},
    };
    for (const auto &c : cases) {
        std::vector<ConvergedResult> stars;
        for (std::size_t k = 0; k < c.mass.size(); ++k)
            stars.push_back(star(c.mass[k], c.radius[k]));
        EXPECT_EQ(sequence::turningpoints(stars), c.stable) << c.name;
    }
}

// The 1.4 solar-mass star of SLy is the solver's own star at the central
// density found, the same doubles, within 1e-10 of 1.4 solar masses; and
// the fixed-step integration in radius agrees with it within the accuracy
// it shows against itself at half its step (the step ending nearest the
// surface decides the last digits of its radius, and the tidal equation
// near the surface those of k2 and Lambda).
TEST(Sequence, TheStarOfAGivenMassIsTheSolversOwn)
{
    std::vector<AtMass> found = slysequence().atmass(1.4);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(found[0].star) << found[0].reason;
    EXPECT_EQ(found[0].branch, 1);
    EXPECT_EQ(found[0].mass, 1.4);
    const Star &s = *found[0].star;
    EXPECT_LT(relative(s.result.mass, 1.4), 1e-10);

    ConvergedResult again = solvelaw(*sly(), s.density, Solve());
    EXPECT_EQ(s.result.mass, again.mass);
    EXPECT_EQ(s.result.radius, again.radius);
    EXPECT_EQ(s.result.lambda, again.lambda);
    EXPECT_EQ(s.result.k2, again.k2);
    EXPECT_EQ(s.result.moment, again.moment);

    Rk4Star coarse = rk4star(*sly(), s.density, 5e-4);
    Rk4Star fine = rk4star(*sly(), s.density, 2.5e-4);
    const struct {
        const char *name;
        double solver, fine, coarse, within;
    } rows[] = {
        {"mass", s.result.mass, fine.mass, coarse.mass, 1e-9},
        {"radius", s.result.radius, fine.radius, coarse.radius, 1e-5},
        {"lambda", s.result.lambda, fine.lambda, coarse.lambda, 1e-3},
        {"moment", s.result.moment, fine.moment, coarse.moment, 1e-7},
    };
    for (const auto &r : rows) {
        EXPECT_LT(relative(r.fine, r.coarse), r.within) << r.name;
        EXPECT_LT(relative(r.solver, r.fine), r.within) << r.name;
    }
}

// The heaviest stable star is SLy's maximum, refined on the solver: the
// stars a thousandth of its density either side are lighter, and its mass
// is Douchin and Haensel's 2.05 solar masses (within the 0.5 % of the
// piecewise fit). The stable branch ends there; a heavier mass has no
// star, nor has one below the branch's lightest, nor one that is no mass.
TEST(Sequence, AMassNoBranchHoldsGivesTheReason)
{
    const Sequence &s = slysequence();
    ASSERT_EQ(s.branches().size(), 1u);
    const sequence::Branch &b = s.branches().front();
    std::optional<Star> top = s.heaviest();
    ASSERT_TRUE(top);
    EXPECT_EQ(b.todensity, top->density);
    EXPECT_EQ(b.maxmass, top->result.mass);
    EXPECT_NEAR(top->result.mass, 2.05, 0.01);
    for (double side : {1.001, 1.0 / 1.001})
        EXPECT_LT(solvelaw(*sly(), top->density * side, Solve()).mass, top->result.mass) << side;

    const struct {
        double mass;
        std::string reason;
    } cases[] = {
        {2.5, msun("above the heaviest stable star", b.maxmass)},
        {0.05, msun("below the lightest stable star of the sweep", b.minmass)},
        {0.0, "not a positive finite mass"},
        {std::numeric_limits<double>::quiet_NaN(), "not a positive finite mass"},
    };
    for (const auto &c : cases) {
        std::vector<AtMass> found = s.atmass(c.mass);
        ASSERT_EQ(found.size(), 1u) << c.mass;
        EXPECT_EQ(found[0].branch, 0) << c.mass;
        EXPECT_FALSE(found[0].star) << c.mass;
        EXPECT_EQ(found[0].reason, c.reason) << c.mass;
    }
}

// The curve of the table of a third family (thirdfamily.h) from 1e14 to
// 1e16 g/cm^3 at 60 models. A mass halfway between the third family's
// lightest star and the lower of the two maxima, both by the fixed-step
// integration, has a star on each stable branch, the hadronic one below
// the gap and the hybrid one where the third family rises, and none on the
// unstable stretch between, which the grid crosses.
TEST(Sequence, AThirdFamilyHasTwinStars)
{
    ThirdFamilyTable t = thirdfamilytable();
    laws::Loaded h = laws::loadlaw(t.file, false);
    ASSERT_TRUE(h.law) << h.error;
    ThirdFamily f = thirdfamily(*h.law, t);
    const std::vector<double> &at = f.density;
    std::size_t low = f.lowest, high = f.highest;
    ASSERT_LT(high + 1, f.mass.size()) << "no third family";
    double lightest = f.mass[low], heaviest = std::fmin(f.mass[high], f.hadronic);
    ASSERT_LT(lightest, heaviest);
    double mass = 0.5 * (lightest + heaviest);

    sequence::Built b = Sequence::solve(Model(h.law, Solve()), grid(1e14, 1e16, 60));
    ASSERT_TRUE(b.sequence) << b.error;
    const Sequence &s = *b.sequence;
    ASSERT_EQ(s.branches().size(), 2u);
    std::vector<AtMass> found = s.atmass(mass);
    ASSERT_EQ(found.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(found[k].star) << found[k].reason;
        EXPECT_EQ(found[k].branch, k + 1);
        const Star &twin = *found[k].star;
        EXPECT_LT(relative(twin.result.mass, mass), 1e-10) << k;
        // On a stable branch the mass rises with the central density.
        EXPECT_LT(solvelaw(*h.law, twin.density / 1.001, Solve()).mass,
                  solvelaw(*h.law, twin.density * 1.001, Solve()).mass)
            << k;
        // The fixed step carries the jump to first order in the step; the
        // table's lowest pressure is not zero, where the fixed-step star
        // goes on to its surface.
        Rk4Star fixed = rk4star(*h.law, twin.density, 2.5e-4);
        EXPECT_LT(relative(fixed.mass, mass), k == 0 ? 1e-8 : 1e-4) << k;
        EXPECT_LT(relative(fixed.radius, twin.result.radius), 1e-4) << k;
    }
    EXPECT_LT(found[0].star->density, t.lighter);
    EXPECT_GT(found[1].star->density, at[low]);
    EXPECT_LT(found[1].star->density, at[high]);

    // From the hadronic maximum, heavier, the unstable stars fall below the
    // mass before the third family rises: the grid holds one of them.
    bool below = false;
    for (std::size_t k = 0; k < s.stars().size(); ++k) {
        double d = s.densities()[k];
        below = below || (d > t.denser && d < found[1].star->density && !s.stability()[k] &&
                          s.stars()[k].mass < mass);
    }
    EXPECT_TRUE(below);
}

// P = K rho^3 in CGS, with epsilon = rho c^2 + P/2: c_s^2 = dP/d epsilon
// reaches c^2 where 3 K rho^2 = c^2 / (1 - 1/2), at rho = (2 c^2 / 3K)^(1/2).
class Stiff : public laws::Law {
  public:
    static constexpr double k = 1.5e-10; // dyn/cm^2 per (g/cm^3)^3
    double pressure(double rho) const override { return k * rho * rho * rho; }
    laws::State at(double p, laws::Side) const override
    {
        double rho = std::cbrt(p / k);
        return {rho, rho + p / (2.0 * light2), light2 / (3.0 * k * rho * rho) + 0.5};
    }
    std::vector<double> joints() const override { return {}; }
    laws::Constants constants() const override { return laws::todaysconstants(); }
};

// The causal limit lies within 1e-10 of the closed form's density, on its
// acausal side, and its star is the solver's there.
TEST(Sequence, TheCausalLimitIsBisectedOnTheSolver)
{
    auto law = std::make_shared<const Stiff>();
    sequence::Built b = Sequence::solve(Model(law, Solve()), grid(1e14, 1e16, 30));
    ASSERT_TRUE(b.sequence) << b.error;
    std::optional<sequence::CausalLimit> limit = b.sequence->causallimit();
    ASSERT_TRUE(limit);
    EXPECT_TRUE(limit->bisected);
    double closed = std::sqrt(2.0 * light2 / (3.0 * Stiff::k));
    EXPECT_LT(relative(limit->star.density, closed), 2e-10);
    EXPECT_GT(limit->star.result.centralsoundspeed, 1.0);
    EXPECT_EQ(limit->star.result.mass, solvelaw(*law, limit->star.density, Solve()).mass);

    // SLy's centre stays causal along the grid of its stars below 1e15 g/cm^3.
    sequence::Built soft = Sequence::solve(Model(sly(), Solve()), grid(1e14, 1e15, 10));
    ASSERT_TRUE(soft.sequence);
    EXPECT_FALSE(soft.sequence->causallimit());
}

// The caller's stability replaces the rule: marked stable only from 5e14
// g/cm^3 up to where the rule ends it, SLy's branch begins at the first
// grid star there, which is then its lightest.
TEST(Sequence, TheCallersStabilityReplacesTheRule)
{
    const Sequence &rule = slysequence();
    sequence::Stability stable = rule.stability();
    std::size_t first = 0;
    while (rule.densities()[first] < 5e14)
        stable[first++] = false;
    sequence::Built b = Sequence::make(rule.model(), rule.densities(), rule.stars(), stable);
    ASSERT_TRUE(b.sequence) << b.error;
    ASSERT_EQ(b.sequence->branches().size(), 1u);
    const sequence::Branch &branch = b.sequence->branches().front();
    EXPECT_EQ(branch.fromdensity, rule.densities()[first]);
    EXPECT_EQ(branch.minmass, rule.stars()[first].mass);
    EXPECT_EQ(branch.todensity, rule.branches().front().todensity);
    std::vector<AtMass> found = b.sequence->atmass(0.3);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].reason, msun("below the lightest stable star of the sweep", branch.minmass));
}

// Stable only on two stretches of SLy's neutron stars, the sequence has
// two branches, numbered in rising density, and a mass between their
// ranges has no star; with no stable star, none has.
TEST(Sequence, AMassBetweenBranchesHasNoStar)
{
    const Sequence &rule = slysequence();
    sequence::Stability two(rule.densities().size()), none(rule.densities().size(), false);
    for (std::size_t k = 0; k < two.size(); ++k) {
        double d = rule.densities()[k];
        two[k] = (d > 2e14 && d < 4e14) || (d > 8e14 && d < 1.5e15);
    }
    sequence::Built b = Sequence::make(rule.model(), rule.densities(), rule.stars(), two);
    ASSERT_TRUE(b.sequence) << b.error;
    const std::vector<sequence::Branch> &branches = b.sequence->branches();
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_LT(branches[0].todensity, 4e14);
    EXPECT_GT(branches[1].fromdensity, 8e14);
    char between[160];
    std::snprintf(between, sizeof between,
                  "between stable branches: branch 1 ends at %.7g Msun, branch 2 begins at %.7g Msun",
                  branches[0].maxmass, branches[1].minmass);
    std::vector<AtMass> found = b.sequence->atmass(1.0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].reason, between);
    found = b.sequence->atmass(1.4);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].branch, 2);

    b = Sequence::make(rule.model(), rule.densities(), rule.stars(), none);
    ASSERT_TRUE(b.sequence) << b.error;
    EXPECT_TRUE(b.sequence->branches().empty());
    EXPECT_EQ(b.sequence->atmass(1.4)[0].reason, "no stable star in the sweep");
}

// A condition code's stars are solvecode's, by the code's own gravity and
// the program's constants.
TEST(Sequence, AConditionCodesStarsAreSolvecodes)
{
    laws::Condition code;
    code.code = 10;
    code.neutronset = true;
    Solve newtonian;
    newtonian.relativistic = false;
    Model model(code, newtonian);
    code.density = 2e15;
    ConvergedResult direct = solvecode(code, newtonian);
    ConvergedResult star = model.star(2e15);
    ASSERT_TRUE(star.surface) << star.failure;
    EXPECT_TRUE(star.relativistic);
    EXPECT_EQ(star.mass, direct.mass);
    EXPECT_EQ(star.radius, direct.radius);
    EXPECT_EQ(model.constants().msolar, laws::programconstants().msolar);
}

TEST(Sequence, AGridThatIsNoSequenceIsRefused)
{
    Model model(sly(), Solve());
    ConvergedResult one = star(1.0, 12.0);
    const struct {
        std::vector<double> densities;
        std::size_t stars, flags;
        std::string error;
    } cases[] = {
        {{}, 0, 0, "a sequence needs at least one central density"},
        {{1e15, 1e14}, 2, 2, "central density 2 does not rise from the one before"},
        {{1e14, 1e14}, 2, 2, "central density 2 does not rise from the one before"},
        {{1e14, -1e15}, 2, 2, "central density 2 is not a positive number"},
        {{std::numeric_limits<double>::infinity()},
         1,
         1,
         "central density 1 is not a positive number"},
        {{1e14, 1e15}, 1, 2, "a sequence needs one star a central density"},
        {{1e14, 1e15}, 2, 3, "a sequence needs one stability a central density"},
    };
    for (const auto &c : cases) {
        sequence::Built b =
            Sequence::make(model, c.densities, std::vector<ConvergedResult>(c.stars, one),
                           sequence::Stability(c.flags, true));
        EXPECT_FALSE(b.sequence) << c.error;
        EXPECT_EQ(b.error, c.error);
    }
}

} // namespace
