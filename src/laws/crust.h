// A table on the crust fit, joined where the two cross in P(rho), as the
// parametrised laws' core meets the fit: the crust fit below the join's
// pressure, the table above it, the density the same on both sides. Where
// they cross nowhere within the table, its lowest rows are continued below
// its first row by their own local index (a power of the density, its
// energy density meeting the first row's) down to where that crosses the
// fit. Where that crosses nowhere either, the two meet at the table's
// first pressure with a jump of the density, as at a phase transition;
// unless the jump would make the density fall with the pressure, which no
// matter does: such a table is refused. A table without densities has them
// from the first law up to a factor: it meets the fit where the two cross
// in P(e), the factor making the densities there the fit's (or, at a jump,
// the first law's across it).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "laws/interpolation.h"
#include "laws/piecewise.h"

namespace laws {

// Where the crust fit and a table meet.
struct Join {
    enum How { crossed, continued, jumped };
    How how;
    double pressure; // dyn/cm^2
    double lighter;  // the crust fit's density there, g/cm^3
    double denser;   // the table's or its continuation's: the same where they cross
    double index;    // the local index of the continuation, d ln P / d ln rho
};

class Crusted : public Law {
public:
    // Rows that passed checkrows; Unreadable at the first row where the
    // density would fall at the join.
    explicit Crusted(const Rows &rows);

    double pressure(double rho) const override;
    State at(double p, Side side) const override;
    // The table's, the continuation's top, the join and the crust fit's
    // below it.
    std::vector<double> joints() const override;
    // The crust goes down to zero pressure, and to every density below the
    // table's.
    Densities densities() const override;
    Constants constants() const override { return todaysconstants(); }

    const Join &join() const { return join_; }

private:
    // The join where the two cross in P of the state's quantity `by`.
    void meet(const Rows &rows, double State::*by);

    Piecewise crust_;
    std::shared_ptr<const Tabulated> table_;
    std::optional<Piecewise> below_; // the continuation, where there is one
    double first_;                   // the pressure from which the table holds, dyn/cm^2
    double from_ = 0.0;              // the table's density there, g/cm^3
    Join join_{};
};

// The line that tells where the table `rows` met the crust fit, and how.
std::string joinnote(const Join &join, const Rows &rows);

} // namespace laws
