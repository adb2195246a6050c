/*
 * Builds a sequence from solved stars and answers questions about it. The input is checked first;
 * then the stability flags are masked by surface, the surfaced stars are picked out as the curve,
 * its extrema are refined into turns, the stable runs are cut at those turns into branches, and
 * the causal limit is found. Each step reads what the earlier ones left, so their order matters.
 * Places in the curve count only surfaced stars, and `place` turns them into grid indices. Mass
 * queries read the stored branches and return to the solver only between two neighbouring stars.
 */
#include "sequence/sequence.h"

#include <algorithm>
#include <cmath>

#include "sequence/searches.h"

namespace sequence {

namespace {

// Why the grid or the flags cannot make a sequence; empty when they can.
std::string refused(const std::vector<double> &densities, const std::vector<ConvergedResult> &stars,
                    const std::optional<Stability> &stable)
{
    if (densities.empty())
        return "a sequence needs at least one central density";
    for (std::size_t k = 0; k < densities.size(); ++k) {
        // The negated comparison also refuses a NaN, which fails every ordering; infinity needs
        // the second test.
        if (!(densities[k] > 0.0) || !std::isfinite(densities[k]))
            return "central density " + std::to_string(k + 1) + " is not a positive number";
        // Equal neighbours are refused along with falling ones, since the root search in ln
        // density needs its lower end strictly below its upper end.
        if (k > 0 && !(densities[k] > densities[k - 1]))
            return "central density " + std::to_string(k + 1) +
                   " does not rise from the one before";
    }
    // The densities, stars and flags are later read with one shared grid index, so their lengths
    // must agree.
    if (stars.size() != densities.size())
        return "a sequence needs one star a central density";
    if (stable && stable->size() != densities.size())
        return "a sequence needs one stability a central density";
    return "";
}

// Every interior turn of the curve, refined; their places in the curve
// beside them, for the branches to find their ends.
struct Turns {
    std::vector<Turn> turns;
    std::vector<Extremum> places;
};

Turns turnsof(const Model &model, const std::vector<double> &densities,
              const std::vector<ConvergedResult> &stars, const Stability &stable,
              const std::vector<std::size_t> &place)
{
    // The extrema come back as places in this filtered list. If grid stars 0, 2 and 3 have
    // surfaces, place 1 is grid star 2, hence the lookups through `place` below.
    std::vector<double> mass;
    for (std::size_t k : place)
        mass.push_back(stars[k].mass);
    Turns out;
    out.places = extrema(mass);
    auto star = [&](std::size_t i) { return Star{densities[place[i]], stars[place[i]]}; };
    for (const Extremum &e : out.places)
        out.turns.push_back({refined(model, star(e.below), star(e.first), star(e.above), e.maximum),
                             e.maximum, stable[place[e.below]], stable[place[e.above]]});
    return out;
}

// The runs of stable stars along the curve, each ended at the refined turn
// whose neighbours hold its end and the unstable star beyond it.
std::vector<Branch> branchesof(const std::vector<double> &densities,
                               const std::vector<ConvergedResult> &stars, const Stability &stable,
                               const std::vector<std::size_t> &place, const Turns &t)
{
    std::vector<Branch> out;
    std::size_t n = place.size();
    for (std::size_t a = 0; a < n; ++a) {
        if (!stable[place[a]])
            continue;
        std::size_t b = a;
        // A run is contiguous along the curve, not the grid: a model without a surface between two
        // stable stars does not split it.
        while (b + 1 < n && stable[place[b + 1]])
            ++b;
        std::vector<Star> run;
        for (std::size_t i = a; i <= b; ++i)
            run.push_back({densities[place[i]], stars[place[i]]});
        for (std::size_t k = 0; k < t.places.size(); ++k) {
            const Extremum &e = t.places[k];
            const Star &turn = t.turns[k].star;
            // A turn bounds the run when its neighbours enclose the step from unstable to stable
            // (a minimum) or from stable to unstable (a maximum). The tests on `a` and `b` come
            // first because a run touching either end of the curve has no star beyond it, and a -
            // 1 would wrap round at zero.
            bool starts = !e.maximum && a > 0 && e.below <= a - 1 && a <= e.above;
            bool ends = e.maximum && b + 1 < n && e.below <= b && b + 1 <= e.above;
            if (!starts && !ends)
                continue;
            // The grid's stars beyond the refined turn are on the far side of
            // it: below a minimum that starts the branch, above a maximum that
            // ends it.
            auto beyond = [&](const Star &s) {
                return e.maximum ? s.density >= turn.density : s.density <= turn.density;
            };
            // Equality counts as beyond, so a grid star at the turn's own density is replaced and
            // not doubled. With stable stars at densities 1 and 2, an unstable one at 3 and the
            // maximum refined to 1.95, the star at 2 goes and the run becomes 1, 1.95; refined to
            // 2.1, it becomes 1, 2, 2.1.
            run.erase(std::remove_if(run.begin(), run.end(), beyond), run.end());
            run.push_back(turn);
        }
        // Turns were appended at the back, even a minimum that starts the branch, so the order is
        // restored before the ends are read. The run cannot be empty here: it keeps its grid stars
        // or has gained a turn.
        std::sort(run.begin(), run.end(),
                  [](const Star &x, const Star &y) { return x.density < y.density; });
        Branch branch{run.front().density, run.back().density, run.front().result.mass,
                      run.front().result.mass, run};
        for (const Star &s : run) {
            branch.minmass = std::fmin(branch.minmass, s.result.mass);
            branch.maxmass = std::fmax(branch.maxmass, s.result.mass);
        }
        out.push_back(branch);
        // The loop's own increment then steps past the end of this run.
        a = b;
    }
    return out;
}

std::string solar(const char *what, double mass)
{
    char text[80];
    std::snprintf(text, sizeof text, "%s, %.7g Msun", what, mass);
    return text;
}

// Why no stable branch holds `mass`.
std::string noneholds(const std::vector<Branch> &branches, double mass)
{
    if (!(mass > 0.0) || !std::isfinite(mass))
        return "not a positive finite mass";
    if (branches.empty())
        return "no stable star in the sweep";
    const Branch *below = nullptr, *above = nullptr; // the nearest branches either side
    for (const Branch &b : branches) {
        if (b.maxmass < mass && (!below || b.maxmass > below->maxmass))
            below = &b;
        if (b.minmass > mass && (!above || b.minmass < above->minmass))
            above = &b;
    }
    // Called when no branch holds the mass, so each branch lies wholly below or wholly above it
    // and at least one of the two pointers is set. That is why `below` can be read here without a
    // test, and `above` in the next case.
    if (!above)
        return solar("above the heaviest stable star", below->maxmass);
    if (!below)
        return solar("below the lightest stable star of the sweep", above->minmass);
    char text[160];
    std::snprintf(
        text, sizeof text,
        "between stable branches: branch %d ends at %.7g Msun, branch %d begins at %.7g Msun",
        static_cast<int>(below - branches.data()) + 1, below->maxmass,
        static_cast<int>(above - branches.data()) + 1, above->minmass);
    return text;
}

// The stars of `model` at each of `densities`, one after another.
std::vector<ConvergedResult> solvegrid(const Model &model, const std::vector<double> &densities)
{
    std::vector<ConvergedResult> out;
    for (double d : densities)
        out.push_back(model.star(d));
    return out;
}

} // namespace

Sequence::Sequence(Model model, std::vector<double> densities, std::vector<ConvergedResult> stars,
                   Stability stable)
    : model_(std::move(model)), densities_(std::move(densities)), stars_(std::move(stars)),
      stable_(std::move(stable))
{
    // Flags given by the caller may mark a model without a surface as stable; clearing them here,
    // before the turns and branches read them, keeps such models out of both.
    for (std::size_t k = 0; k < stars_.size(); ++k)
        stable_[k] = stable_[k] && stars_[k].surface;
    std::vector<std::size_t> place = surfaced(stars_);
    Turns t = turnsof(model_, densities_, stars_, stable_, place);
    turns_ = t.turns;
    branches_ = branchesof(densities_, stars_, stable_, place, t);
    causal_ = causalalong(model_, densities_, stars_);
}

Built Sequence::make(Model model, std::vector<double> densities, std::vector<ConvergedResult> stars,
                     std::optional<Stability> stable)
{
    std::string why = refused(densities, stars, stable);
    if (!why.empty())
        return {nullptr, why};
    // The turning-point rule must read the stars before they are moved into the sequence below.
    Stability flags = stable ? *stable : turningpoints(stars);
    return {std::shared_ptr<const Sequence>(new Sequence(std::move(model), std::move(densities),
                                                         std::move(stars), std::move(flags))),
            ""};
}

Built Sequence::solve(Model model, std::vector<double> densities)
{
    // The grid is solved while `model` and `densities` still hold their values; both are moved on
    // the next line.
    std::vector<ConvergedResult> stars = solvegrid(model, densities);
    return make(std::move(model), std::move(densities), std::move(stars));
}

std::vector<Turn> Sequence::maxima() const
{
    std::vector<Turn> out;
    for (const Turn &t : turns_)
        if (t.maximum)
            out.push_back(t);
    return out;
}

std::optional<Star> Sequence::heaviest() const
{
    std::optional<Star> best;
    auto consider = [&best](const Star &s) {
        // The strict comparison keeps the first of equal masses, so a grid star wins over a
        // refined maximum no heavier than it, and the lowest density wins among equal grid stars.
        if (!best || s.result.mass > best->result.mass)
            best = s;
    };
    for (std::size_t k : surfaced(stars_))
        consider({densities_[k], stars_[k]});
    for (const Turn &t : maxima())
        consider(t.star);
    return best;
}

std::vector<AtMass> Sequence::atmass(double mass) const
{
    std::vector<AtMass> out;
    // A zero, negative or NaN mass fails the first test and skips the loop, leaving the reason to
    // noneholds().
    for (std::size_t k = 0; mass > 0.0 && k < branches_.size(); ++k) {
        const Branch &b = branches_[k];
        if (mass < b.minmass || mass > b.maxmass)
            continue;
        AtMass found{mass, static_cast<int>(k) + 1, std::nullopt, ""};
        // The first star of that mass, or the first neighbours along the
        // branch whose masses straddle it: on a stable branch the mass
        // rises with the density, and there is one such pair.
        for (std::size_t i = 0; i < b.stars.size(); ++i) {
            const Star &lo = b.stars[i];
            if (lo.result.mass == mass) {
                found.star = lo;
                break;
            }
            // The strict sign leaves exact matches to the test above. Asked for 1.4 among masses
            // 1.0, 1.4 and 1.8, the first pair gives a product of zero, and the next pass returns
            // the stored star without solving.
            if (i + 1 < b.stars.size() &&
                (lo.result.mass - mass) * (b.stars[i + 1].result.mass - mass) < 0.0) {
                found.star = rootbetween(model_, lo, b.stars[i + 1], mass);
                if (!found.star)
                    found.reason = "the root search on the solver did not reach 1e-10 in mass";
                break;
            }
        }
        out.push_back(found);
    }
    if (out.empty())
        out.push_back({mass, 0, std::nullopt, noneholds(branches_, mass)});
    return out;
}

} // namespace sequence
