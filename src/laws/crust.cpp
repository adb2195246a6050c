#include "laws/crust.h"

namespace laws {

Crusted::Crusted(std::shared_ptr<const Law> table)
    : crust_(crustfit()), table_(std::move(table)), join_(table_->surface())
{
}

double Crusted::pressure(double rho) const
{
    if (rho >= table_->densities().lo)
        return table_->pressure(rho);
    // Between the crust's density at the join and the table's first, the
    // two phases meet at the join's pressure.
    double p = crust_.pressure(rho);
    return p < join_ ? p : join_;
}

State Crusted::at(double p, Side side) const
{
    if (p > join_ || (p == join_ && side == Side::denser))
        return table_->at(p, side);
    return crust_.at(p, side);
}

std::vector<double> Crusted::joints() const
{
    std::vector<double> out = table_->joints();
    out.push_back(join_);
    for (double p : crust_.joints())
        if (p < join_)
            out.push_back(p);
    return out;
}

Densities Crusted::densities() const { return {0.0, table_->densities().hi}; }

} // namespace laws
