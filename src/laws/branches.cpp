#include <algorithm>
#include <cmath>

#include "constants.h"
#include "laws/codes.h"

namespace laws {

// Where in a segment the pressure is positive and rises with the density.
// A piece alone rises everywhere. Under the screening -b rho^(4/3) (b > 0),
// P / rho^(4/3) rises with the density when the carrier is a Fermi gas
// (f rises at least as x^4) or a power steeper than 4/3, so the sum rises
// from its zero on; under a power flatter than 4/3 it rises from the segment's
// start to its peak, where a gamma rho^(gamma-1) = (4/3) b rho^(1/3), and falls
// beyond.
void Code::rising(Segment &g) const
{
    g.risefrom = g.lo;
    g.riseto = g.hi;
    const Piece *carrier = nullptr;
    const Piece *screening = nullptr;
    for (int n : g.active)
        (pieces[n].k > 0.0 ? carrier : screening) = &pieces[n];
    if (!carrier) {
        g.riseto = g.lo;
        return;
    }
    if (!screening)
        return;
    double a = carrier->k;
    double b = -screening->k;
    double gamma = carrier->shape;
    if (!carrier->fermi && gamma < 4.0 / 3.0) {
        g.riseto = std::fmin(g.hi, std::pow(4.0 * b / (3.0 * a * gamma), 1.0 / (gamma - 4.0 / 3.0)));
    } else if (!carrier->fermi) {
        g.risefrom = std::fmax(g.lo, std::pow(b / a, 1.0 / (gamma - 4.0 / 3.0)));
    } else {
        // The zero of the screened gas, once per law, by halving in ln rho:
        // P / rho^(4/3) changes sign there and nowhere else.
        double lo = 1e-30;
        double hi = 1e30;
        for (int n = 0; n < 400 && hi > lo * (1.0 + 4e-16); ++n) {
            double mid = std::sqrt(lo * hi);
            double p, dp;
            evaluate(g, mid, p, dp);
            (p > 0.0 ? hi : lo) = mid;
        }
        g.risefrom = std::fmax(g.lo, hi);
    }
    if (g.risefrom >= g.riseto)
        g.riseto = g.risefrom;
}

// From the centre out: the rising part that holds the centre, then each
// rising part below that holds pressures below the last one reached. Parts
// whose pressures all lie above it are passed over (the star's density
// jumps across them); a part whose top lies below it is reached through
// matter held at its top density.
void Code::walk()
{
    double q = pressure(centre);
    double cur = centre;
    for (int i = static_cast<int>(segments.size()) - 1; i >= 0 && q > 0.0; --i) {
        const Segment &g = segments[i];
        if (!(g.risefrom < g.riseto) || g.risefrom >= cur)
            continue;
        double top, bottom, dp;
        evaluate(g, g.riseto, top, dp);
        if (g.risefrom > g.lo)
            bottom = 0.0; // the zero of a screened law
        else
            evaluate(g, g.risefrom, bottom, dp);
        bool centred = branches.empty() && cur <= g.riseto;
        if (!centred) {
            if (bottom >= q)
                continue;
            if (top < q) {
                branches.push_back({q, top, i, true, g.riseto});
                q = top;
            }
        }
        if (q > bottom)
            branches.push_back({q, bottom, i, false, 0.0});
        q = bottom;
        cur = g.risefrom;
    }
}

State Code::at(double p, Side side) const
{
    return atlog(p, NAN, side);
}

State Code::atlog(double p, double lnp, Side side) const
{
    for (const Branch &b : branches) {
        if (p < b.bottom || (p == b.bottom && side == Side::lighter))
            continue;
        const Segment &g = segments[b.segment];
        double c2 = ::c * ::c;
        if (b.held)
            return {b.density, b.density + b.density * energy(b.density) / c2, 0.0};
        double ro, u, dp;
        if (g.lone) {
            // ln rho = (ln P - ln k) / gamma, within a few 1e-14 of itself
            // from the rounding of ln P. Without ln P the power of P itself
            // gives the density to its last bits. dP/dln rho = gamma P.
            const Piece &q = pieces[g.active[0]];
            double lnro = (lnp - g.lnk) / q.shape;
            ro = std::isnan(lnp) ? std::pow(p / q.k, 1.0 / q.shape) : std::exp(lnro);
            dp = q.shape * p;
            u = energyalone(g, p, ro, std::isnan(lnp) ? std::log(ro) : lnro);
        } else {
            ro = invert(g, p, dp);
            u = energy(ro);
        }
        double e = ro + ro * u / c2;
        // The first law for cold matter: d epsilon / d rho = (epsilon + P) / rho.
        return {ro, e, (e * c2 + p) / dp};
    }
    return {NAN, NAN, NAN};
}

std::vector<double> Code::joints() const
{
    std::vector<double> edges;
    for (size_t k = 1; k < branches.size(); ++k)
        edges.push_back(branches[k].top);
    return edges;
}

double Code::surface() const
{
    return branches.empty() ? pressure(centre) : branches.back().bottom;
}

} // namespace laws
