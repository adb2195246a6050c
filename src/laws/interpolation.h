// A tabulated law between its rows: ln e and ln rho against ln P by GSL's
// Steffen interpolation, monotone by construction, passing through every
// row and with a continuous slope, so d epsilon/dP comes from the same
// curve; the central pressure of a density is the interpolation of ln P
// against ln rho through the same rows. P, e and rho then obey the first
// law between the rows to the interpolation's own accuracy. A pressure
// shared by rows with rising energy density is a first-order phase
// transition: a joint where the density jumps. A central density between
// its two phases' is mixed matter, which no star holds at its centre: it
// names the star whose centre sits at the transition's pressure on the
// lighter side, the last star of the lighter phase.
#pragma once

#include <gsl/gsl_interp.h>

#include <memory>
#include <vector>

#include "laws/law.h"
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
    // The pressures of the phase transitions.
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
    struct Curve {
        std::shared_ptr<gsl_interp> interp;
        std::vector<double> x, y;
        double eval(double at) const;
        double slope(double at) const;
    };
    // Rows of one phase: strictly rising pressure.
    struct Segment {
        std::vector<double> lnp, lne, lnrho;
        Curve energy, density, pressure; // ln e(ln P), ln rho(ln P), ln P(ln rho)
        double lowest, highest;          // its first and last rows' pressures, dyn/cm^2
        double lightest, densest;        // and their densities, g/cm^3
    };
    static Curve curve(const std::vector<double> &x, const std::vector<double> &y);
    State within(const Segment &s, double p) const;
    std::vector<Segment> segments_;
};

} // namespace laws
