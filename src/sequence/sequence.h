// A sequence of stars: the converged stars of one law at a grid of central
// densities, solved once and then read. It knows its stable branches, its
// turns (the maxima and minima of the mass along the central density, each
// refined on the solver), the heaviest star and the causal limit, and
// finds the star of a given mass on every stable branch by a root search
// on the solver, so that a quoted radius or tidal deformability is the
// solver's own and not the grid's interpolation. Once made it never
// changes: any number of threads may ask it questions at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "laws/codes.h"
#include "laws/law.h"

namespace sequence {

// What a sequence's stars are: one law solved as `how` says, or one
// condition code, whose law is made for each star's centre and solved by
// the code's own gravity.
class Model {
  public:
    Model(std::shared_ptr<const laws::Law> law, const Solve &how);
    // The code's model; each star takes its own central density.
    Model(const laws::Condition &code, const Solve &how);

    // The star of central rest-mass density `density`, g/cm^3.
    ConvergedResult star(double density) const;
    // Its structure alone, without the tidal and frame-dragging equations,
    // at some two thirds of the cost: its centre exactly as star() gives
    // it, and whether it reaches its surface; its mass and radius to the
    // same tolerance but not the same doubles, the stepper's error control
    // then not reading the observables.
    ConvergedResult structure(double density) const;
    // The constants its stars are solved with: masses are in its solar mass.
    laws::Constants constants() const;

  private:
    ConvergedResult solved(double density, const Solve &with) const;

    std::shared_ptr<const laws::Law> law; // none for a condition code
    laws::Condition code;
    Solve how;
};

// A star and its central rest-mass density, g/cm^3: the density it was
// solved at, so that solving again there gives the same doubles.
struct Star {
    double density = 0.0;
    ConvergedResult result;
};

// Which stars of a grid are stable against radial oscillation: one flag a
// star, in the order of the densities. A model without a surface is no
// star and never stable.
using Stability = std::vector<bool>;

// The turning-point rule (Bardeen, Thorne and Meltzer 1966) along stars of
// rising central density: at each extremum of the mass one radial mode
// changes its stability, turning unstable where the curve in the
// mass-radius plane turns counter-clockwise and stable again where it
// turns clockwise. The rule tells only where modes change; the stars with
// the fewest unstable modes along the grid are taken as stable, so that a
// grid beginning below the lightest neutron star (among the envelope
// giants of a soft crust, or between the white dwarfs and the neutron
// stars) does not count its first, unstable stars stable. A run of equal
// masses (the stars whose centre lies in a phase transition's gap, which
// are all one star) is one extremum, and its stars keep the stability of
// the branch they end.
Stability turningpoints(const std::vector<ConvergedResult> &stars);

// The same for a curve of `models` models whose stars are those at
// `place`, in the order of the grid, with their masses and radii.
Stability turningpoints(std::size_t models, const std::vector<std::size_t> &place,
                        const std::vector<double> &mass, const std::vector<double> &radius);

// An interior extremum of the mass along the grid, refined on the solver
// by Brent's method in ln density to 1e-6 (the mass there then holds to
// about 1e-12 of itself, far below the solver's 1e-8). A maximum at a
// strong phase transition is the star of the gap's lighter side, which
// every centre in the gap gives: it is named by the first grid density in
// the gap.
struct Turn {
    Star star;
    bool maximum;     // of the mass, else a minimum
    bool stablebelow; // the grid's star just below it in density is stable
    bool stableabove; // the grid's star just above it
};

// A stable branch: a run of stable stars of the grid, with its ends at the
// refined turns that bound it (else at its first and last grid star).
struct Branch {
    double fromdensity, todensity; // g/cm^3
    double minmass, maxmass;       // solar masses
    std::vector<Star> stars;       // in rising density: the grid's and the refined ends
};

// The lowest central density at which the centre is acausal (its sound
// speed above c), to 1e-10 of itself, and the star there.
struct CausalLimit {
    Star star;     // acausal, less than 1e-10 of its density above the limit
    bool bisected; // false: the grid's first star is already acausal
};

// The star of a given mass on one stable branch, or why there is none.
struct AtMass {
    double mass = 0.0;        // asked, solar masses
    int branch = 0;           // the stable branch, from 1 in rising density; 0 for none
    std::optional<Star> star; // its mass within 1e-10 of the asked one
    std::string reason;       // why there is no star
};

class Sequence;

// A sequence, or why none was made.
struct Built {
    std::shared_ptr<const Sequence> sequence; // none after an error
    std::string error;                        // one line
};

class Sequence {
  public:
    // The sequence of `stars`, solved at `densities` (positive, rising) by
    // `model`, with each star's stability from the caller or else by the
    // turning-point rule. It refines its turns and finds its causal limit
    // on the solver here, once.
    static Built make(Model model, std::vector<double> densities,
                      std::vector<ConvergedResult> stars, std::optional<Stability> stable = {});
    // The same, solving the grid first.
    static Built solve(Model model, std::vector<double> densities);

    const Model &model() const { return model_; }
    const std::vector<double> &densities() const { return densities_; }
    const std::vector<ConvergedResult> &stars() const { return stars_; }
    const Stability &stability() const { return stable_; }
    // Every interior turn, in rising density.
    const std::vector<Turn> &turns() const { return turns_; }
    // The maxima among the turns, in rising density.
    std::vector<Turn> maxima() const;
    // The heaviest star of the grid and of its refined maxima; none when no
    // model reached its surface.
    std::optional<Star> heaviest() const;
    const std::vector<Branch> &branches() const { return branches_; }
    const std::optional<CausalLimit> &causallimit() const { return causal_; }

    // For every stable branch that holds `mass` (solar masses), the star of
    // exactly that mass, found by Brent's method in ln density on the
    // solver between the branch's neighbouring stars that straddle it; one
    // result with no star and the reason when no branch holds it.
    std::vector<AtMass> atmass(double mass) const;

  private:
    Sequence(Model model, std::vector<double> densities, std::vector<ConvergedResult> stars,
             Stability stable);

    Model model_;
    std::vector<double> densities_;
    std::vector<ConvergedResult> stars_;
    Stability stable_;
    std::vector<Turn> turns_;
    std::vector<Branch> branches_;
    std::optional<CausalLimit> causal_;
};

} // namespace sequence
