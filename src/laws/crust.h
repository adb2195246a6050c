// A table on a crust: the crust fit below the pressure of the table's
// first row, the table from there up. At that pressure the density and
// the energy density may jump; it is a joint.
#pragma once

#include <memory>

#include "laws/piecewise.h"

namespace laws {

class Crusted : public Law {
public:
    explicit Crusted(std::shared_ptr<const Law> table);

    double pressure(double rho) const override;
    State at(double p, Side side) const override;
    // The table's, the join and the crust fit's below it.
    std::vector<double> joints() const override;
    // The crust goes down to zero pressure, and to every density below the
    // table's.
    Densities densities() const override;
    Constants constants() const override { return todaysconstants(); }

private:
    Piecewise crust_;
    std::shared_ptr<const Law> table_;
    double join_; // dyn/cm^2
};

} // namespace laws
