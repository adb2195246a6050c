#include "laws/crust.h"

#include <algorithm>
#include <cmath>

#include "laws/words.h"

namespace laws {

namespace {

// Above the crust fit at p in the quantity `by` (the density, or the
// energy density): `upper`'s there at least the fit's, so that it rises
// with the pressure across a join at p.
bool ahead(const Law &upper, const Law &crust, double p, double State::*by)
{
    return upper.at(p, Side::denser).*by >= crust.at(p, Side::lighter).*by;
}

// The pressure between pa and pb, where `upper` is ahead of the crust fit
// at one end and not at the other, at which the two cross: to the last
// bit, on the side where upper is ahead.
double crossing(const Law &upper, const Law &crust, double pa, double pb, double State::*by)
{
    bool a = ahead(upper, crust, pa, by);
    for (;;) {
        double m = std::sqrt(pa) * std::sqrt(pb);
        if (!(m > pa && m < pb))
            m = pa + 0.5 * (pb - pa);
        if (!(m > pa && m < pb))
            break;
        (ahead(upper, crust, m, by) == a ? pa : pb) = m;
    }
    return ahead(upper, crust, pa, by) ? pa : pb;
}

} // namespace

Crusted::Crusted(const Rows &rows)
    : crust_(crustfit()), table_(std::make_shared<Tabulated>(rows)), first_(table_->surface())
{
    if (rows.density) {
        meet(rows, &State::density);
        return;
    }
    meet(rows, &State::energy);
    // d ln n = d e / (e + P/c^2) across the join at one pressure: the same
    // density where the energy density is the same.
    double pc2 = join_.pressure / (todaysconstants().c * todaysconstants().c);
    State crust = crust_.at(join_.pressure, Side::lighter);
    State upper = at(join_.pressure, Side::denser);
    double scale = crust.density * (upper.energy + pc2) / (crust.energy + pc2) / upper.density;
    table_ = std::make_shared<Tabulated>(rows, scale);
    State top = table_->at(first_, Side::denser);
    from_ = top.density;
    if (below_)
        below_ = continuation(first_, top.density, top.energy, join_.index);
    join_.lighter = crust.density;
    join_.denser = at(join_.pressure, Side::denser).density;
}

void Crusted::meet(const Rows &rows, double State::*by)
{
    // Where the two cross within the table's lightest phase, row by row.
    std::vector<Tabulated::Node> nodes = table_->lightest();
    for (std::size_t k = 1; k < nodes.size(); ++k)
        if (ahead(*table_, crust_, nodes[k - 1].p, by) != ahead(*table_, crust_, nodes[k].p, by)) {
            first_ = crossing(*table_, crust_, nodes[k - 1].p, nodes[k].p, by);
            from_ = table_->at(first_, Side::denser).density;
            join_ = {Join::crossed, first_, crust_.at(first_, Side::lighter).density, from_, 0.0};
            return;
        }
    // Below its first row, continued by the index of its first interval,
    // down through the crust fit's pieces to 1 g/cm^3.
    State top = table_->at(first_, Side::denser);
    from_ = top.density;
    double gamma = std::log(nodes[1].p / nodes[0].p) / std::log(nodes[1].rho / nodes[0].rho);
    if (gamma > 1.0) {
        below_ = continuation(first_, top.density, top.energy, gamma);
        std::vector<double> down{first_};
        for (double p : crust_.joints())
            if (p < first_)
                down.push_back(p);
        down.push_back(crust_.pressure(1.0));
        for (std::size_t k = 1; k < down.size(); ++k)
            if (ahead(*below_, crust_, down[k], by) != ahead(*below_, crust_, down[k - 1], by)) {
                double p = crossing(*below_, crust_, down[k], down[k - 1], by);
                join_ = {Join::continued, p, crust_.at(p, Side::lighter).density,
                         std::min(below_->at(p, Side::denser).density, from_), gamma};
                return;
            }
        below_.reset();
    }
    State crust = crust_.at(first_, Side::lighter);
    if (crust.*by > top.*by)
        throw Unreadable(rows.file, rows.rows.front().line, 0,
                         "the table and the SLy crust fit cross nowhere, even with its lowest rows "
                         "continued below this one by their own index " + shown(gamma) +
                             "; joined at this row's pressure the " +
                             (by == &State::density ? "density" : "energy density") +
                             " would fall with the pressure, from the crust fit's " +
                             shown(crust.*by) + " to the table's " + shown(top.*by) +
                             " g/cm^3: give the table rows down to where it meets the crust fit, or "
                             "leave out --crust");
    join_ = {Join::jumped, first_, crust.density, top.density, gamma};
}

double Crusted::pressure(double rho) const
{
    if (rho >= from_)
        return table_->pressure(rho);
    if (below_ && rho >= join_.denser)
        return below_->pressure(rho);
    // The crust ends just under the join's pressure, where the law gives
    // the crust: the densities between its density there and the denser
    // side's are mixed matter and name the crust's last star.
    double p = crust_.pressure(rho);
    return p < join_.pressure ? p : std::nextafter(join_.pressure, 0.0);
}

State Crusted::at(double p, Side side) const
{
    if (p > first_ || (p == first_ && side == Side::denser))
        return table_->at(p, side);
    // The continuation meets the table's first row, and the crust fit the
    // side above the join, to the rounding of their powers: never denser.
    if (below_ && (p > join_.pressure || (p == join_.pressure && side == Side::denser))) {
        State s = below_->at(p, side);
        s.density = std::min(s.density, from_);
        return s;
    }
    State s = crust_.at(p, side);
    s.density = std::min(s.density, join_.denser);
    return s;
}

std::vector<double> Crusted::joints() const
{
    std::vector<double> out = table_->joints();
    if (below_)
        out.push_back(first_);
    out.push_back(join_.pressure);
    for (double p : crust_.joints())
        if (p < join_.pressure)
            out.push_back(p);
    return out;
}

Densities Crusted::densities() const { return {0.0, table_->densities().hi}; }

std::string joinnote(const Join &join, const Rows &rows)
{
    std::string at = rows.file + ":" + std::to_string(rows.rows.front().line);
    std::string where = shown(join.pressure) + " dyn/cm^2 and " + shown(join.denser) + " g/cm^3";
    switch (join.how) {
    case Join::crossed:
        return place(rows.file, 0, 0) + ": joined to the SLy crust fit where the two cross in P(rho), at " + where;
    case Join::continued:
        return at + ": the table and the SLy crust fit cross nowhere within the table; its lowest "
                    "rows, continued below this one by their own index " + shown(join.index) +
               ", cross it at " + where + ", where the two are joined";
    case Join::jumped:
        break;
    }
    return at + ": the table and the SLy crust fit cross nowhere, even with its lowest rows continued "
                "below this one; joined at this row's pressure, " + shown(join.pressure) +
           " dyn/cm^2, where the density jumps from the crust fit's " + shown(join.lighter) +
           " to the table's " + shown(join.denser) + " g/cm^3";
}

} // namespace laws
