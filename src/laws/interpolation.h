// A tabulated law between its rows: ln e and ln rho against ln P by a
// rising quintic through every row with continuous slope and curvature
// (laws/quintic.h), so d epsilon/dP comes from the same curve and is
// itself smooth, and the adaptive stepper strides over the rows as over a
// law in closed form; the central pressure of a density is where the
// curve of ln rho takes it. P, e and rho then obey the first law between
// the rows to the interpolation's own accuracy. Where the rows kink
// (laws/kinks.h), as a table of a law pieced together from smooth laws
// does between two rows, the curves part into smooth stretches that meet
// there, and the kink is a joint where only the slope breaks, at which
// the solver stops as at the pieces of such a law. A pressure shared by
// rows with rising energy density is a first-order phase transition: a
// joint where the density jumps. A central density between its two
// phases' is mixed matter, which no star holds at its centre: it names
// the star whose centre sits at the transition's pressure on the lighter
// side, the last star of the lighter phase.
#pragma once

#include <vector>

#include "laws/law.h"
#include "laws/quintic.h"
#include "laws/rows.h"

namespace laws {

class Tabulated : public Law {
public:
    // Rows that passed checkrows. Without their densities, the density
    // follows from the first law, d ln n = d epsilon / (epsilon + P), from
    // epsilon = rho c^2 at the first row, times `scale`.
    explicit Tabulated(const Rows &t, double scale = 1.0);

    double pressure(double rho) const override;
    State at(double p, Side side) const override;
    State atlog(double p, double lnp, Side side) const override;
    // The pressures of the phase transitions and of the kinks.
    std::vector<double> joints() const override;
    // The lowest row's pressure.
    double surface() const override;
    // From the first row's density to the last's.
    Densities densities() const override;
    Constants constants() const override { return todaysconstants(); }

    // The rows of its lightest phase, from the lowest up.
    struct Node {
        double p;   // dyn/cm^2
        double rho; // g/cm^3
    };
    std::vector<Node> lightest() const;

private:
    // A smooth stretch of one phase's rows, of strictly rising pressure,
    // from its first row, a transition or a kink to the next.
    struct Segment {
        Knots lnp;                 // the rows' ln P
        std::vector<double> lnrho; // and ln rho
        Quintic energy, density;   // ln e(ln P), ln rho(ln P)
        double lowest, highest;    // its first and last rows' pressures, dyn/cm^2
        double lightest, densest;  // and their densities, g/cm^3
        bool kinked;               // its lowest row is a kink of the phase below, not a transition
        State top;                 // at its highest row: above a kink, the next stretch's first
    };
    const Segment &stretch(double p, Side side) const;
    State within(const Segment &s, double p, double lnp) const;
    std::vector<Segment> segments_; // the smooth stretches of the phases, from the lowest up
    std::vector<Node> lightest_;
    double c2_; // c^2, cm^2/s^2
};

} // namespace laws
