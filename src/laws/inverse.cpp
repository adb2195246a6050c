#include <cmath>

#include "laws/codes.h"

namespace laws {

namespace {

// The density at which one piece alone holds the pressure p: a power's in
// closed form, a Fermi gas's from its two limits.
double alone(const Piece &q, double p)
{
    if (!q.fermi)
        return std::pow(p / q.k, 1.0 / q.shape);
    double u = fermilimits(p / (3.14159 * q.k)) / q.shape;
    return u * u * u;
}

} // namespace

// A lone power's density is its closed form in ln P (atlog). Where a Fermi
// gas, or a gas or power under the screening, holds the pressure: Newton's method on ln P
// against ln rho from the density of the piece that carries the pressure:
// ln P is nearly straight in ln rho, so three to five steps reach the last
// bits, and one more shows they are reached. A step that would leave the rising part, or the bounds the steps
// have set on the root so far, is taken on P itself instead, or else halves
// those bounds; that happens only near the zero of a screened gas's
// pressure. dp is dP/dln rho there.
double Code::invert(const Segment &g, double p, double &dp) const
{
    const Piece *carrier = nullptr;
    for (int n : g.active)
        if (pieces[n].k > 0.0)
            carrier = &pieces[n];
    if (!carrier)
        return NAN;
    double ro = alone(*carrier, p);
    double lo = g.risefrom;
    double hi = g.riseto;
    if (!(ro > lo && ro < hi))
        ro = std::isfinite(hi) ? 0.5 * (lo + hi) : 2.0 * lo + 1.0;
    for (int n = 0; n < 200; ++n) {
        double pr;
        evaluate(g, ro, pr, dp);
        if (pr == p)
            return ro;
        if (pr > p)
            hi = ro;
        else
            lo = ro;
        double next = pr > 0.0 ? ro * std::exp(-std::log(pr / p) * pr / dp) : NAN;
        if (!(next >= lo && next <= hi))
            next = ro + (p - pr) * ro / dp;
        if (!(next >= lo && next <= hi))
            next = std::isfinite(hi) ? 0.5 * (lo + hi) : 2.0 * ro;
        bool done = std::fabs(next - ro) <= 4e-16 * ro;
        ro = next;
        if (done)
            break;
    }
    return ro;
}

} // namespace laws
