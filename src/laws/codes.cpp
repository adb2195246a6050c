#include <algorithm>
#include <cmath>
#include <utility>

#include "constants.h"
#include "laws/codes.h"

namespace laws {

namespace {

const double everything = HUGE_VAL; // open upper end of a range

// Below x = 0.5 the closed forms of f and g lose up to 1e-14 of themselves
// to the cancellation of their leading terms; there their series, from
// 8 t^4 / sqrt(1 + t^2) integrated term by term, take over.
const double serieslimit = 0.5;

// Sum over k of c_k x^(5+2k) w_k, with c_k the binomial coefficients of
// (1 + x^2)^(-1/2) and w_k the weight of the k-th term.
template <class Weight>
double fermiseries(double x, Weight w)
{
    double x2 = x * x;
    double power = x2 * x2 * x;
    double coefficient = 1.0;
    double sum = 0.0;
    for (int k = 0; k < 100; ++k) {
        double term = coefficient * power * w(k);
        sum += term;
        if (std::fabs(term) < 1e-17 * std::fabs(sum))
            break;
        coefficient *= -(2.0 * k + 1.0) / (2.0 * k + 2.0);
        power *= x2;
    }
    return sum;
}

Piece fermigas(double k, double s, double hi = everything)
{
    return {0.0, hi, true, k, s};
}

Piece power(double k, double gamma, double lo, double hi)
{
    return {lo, hi, false, k, gamma};
}

Piece quarklimit()
{
    return power(2.9958e20, 1.0, quarkedge, everything);
}

// Two nucleon masses per electron; Z and A do not enter.
Piece electrongas(double hi = everything)
{
    return fermigas(1.9107636e22, 1.0 / 125.24955, hi);
}

// Wigner-Seitz correction 1.94e12 (1 - Z^(1/3)) Z^2 A^(-4/3) rho^(4/3),
// negative for every Z >= 2: below some tens of g/cm^3 the screened gases
// have no positive pressure, and their stars a surface of finite density.
Piece bowers(double z, double a)
{
    return power(1.94e12 * (1.0 - std::cbrt(z)) * z * z / std::pow(a, 4.0 / 3.0), 4.0 / 3.0,
                 0.0, everything);
}

// The Baym-Bethe-Pethick ranges, ln P = a log10 rho + b, each holding its
// upper bound; its own quark limit on top and the electron gas below.
void baymbethe(std::vector<Piece> &law)
{
    const double ln10 = std::log(10.0);
    law.push_back(electrongas(1e6));
    const double fit[][4] = {
        {3.1775674, 31.821726, 1e6, 1e11},   {2.3025851, 41.446532, 1e11, 1e12},
        {1.3815511, 52.49894, 1e12, 1e13},   {3.9143947, 19.571973, 1e13, 1e15},
        {3.07158, 34.746603, 1e15, quarkedge},
    };
    for (const auto &f : fit)
        law.push_back(power(std::exp(f[1]), f[0] / ln10, f[2], f[3]));
    law.push_back(quarklimit());
}

// Harrison-Wheeler: log10 P = a log10 rho + b in four ranges, 10 to a power
// formed with ln 10 taken as 2.3025851.
void harrisonwheeler(std::vector<Piece> &law)
{
    const double ln10 = std::log(10.0);
    const double fit[][4] = {
        {1.818182, 12.27273, 0.0, 1e7},
        {1.02273, 17.840878, 1e7, std::pow(10.0, 11.4)},
        {0.5556, 23.166667, std::pow(10.0, 11.4), std::pow(10.0, 12.3)},
        {1.5909091, 10.431818, std::pow(10.0, 12.3), everything},
    };
    for (const auto &f : fit)
        law.push_back(power(std::exp(2.3025851 * f[1]), 2.3025851 * f[0] / ln10, f[2], f[3]));
}

// Degenerate D-quark gas of quark mass alpha neutron masses: the neutron
// constant scaled by alpha^4, the relativity parameter by 1/alpha.
Piece quarkgas(double alpha, double screening)
{
    return fermigas(2.191e35 * std::pow(alpha, 4.0) * screening, 3.21714e-06 / alpha);
}

// k lo^(gamma - 1) of a power that starts above zero density, formed once.
double scaleof(const Piece &q)
{
    return q.fermi || q.lo == 0.0 ? 0.0 : q.k * std::pow(q.lo, q.shape - 1.0);
}

// Integral of the piece's P/rho^2 from the start of its range to ro, with
// the piece's scaleof.
double integral(const Piece &q, double ro, double scale)
{
    // Every Fermi gas starts at zero density.
    if (q.fermi)
        return q.k * fermienergy(q.shape * std::cbrt(ro)) / ro;
    double gm1 = q.shape - 1.0;
    // Every power that starts at zero density is steeper than rho.
    if (q.lo == 0.0)
        return q.k * std::pow(ro, gm1) / gm1;
    // The fit between 1e11 and 1e12 g/cm^3 is within 3e-9 of rho itself.
    double span = std::log(ro / q.lo);
    double w = gm1 * span;
    return scale * (w == 0.0 ? span : std::expm1(w) / gm1);
}

} // namespace

double fermipressure(double x)
{
    double f;
    if (x < serieslimit)
        f = 8.0 * fermiseries(x, [](int k) { return 1.0 / (5.0 + 2.0 * k); });
    else
        f = x * (2.0 * x * x - 3.0) * std::sqrt(1.0 + x * x) + 3.0 * std::asinh(x);
    return 3.14159 * f;
}

double fermienergy(double x)
{
    double e;
    if (x < serieslimit)
        e = 24.0 * fermiseries(x, [](int k) { return 1.0 / ((5.0 + 2.0 * k) * (2.0 + 2.0 * k)); });
    else
        e = 3.0 * x * (2.0 * x * x + 1.0) * std::sqrt(1.0 + x * x) - 3.0 * std::asinh(x)
            - 8.0 * x * x * x;
    return 3.14159 * e;
}

double fermislope(double x)
{
    double x2 = x * x;
    return 3.14159 * 8.0 * x2 * x2 / std::sqrt(1.0 + x2);
}

double fermilimits(double f)
{
    return f < 1.0 ? std::pow(0.625 * f, 0.2) : std::sqrt(std::sqrt(0.5 * f));
}

Code::Code(std::vector<Piece> pieces_, double centre_) : pieces(std::move(pieces_)), centre(centre_)
{
    std::vector<double> edges = {0.0, everything};
    for (const Piece &q : pieces)
        for (double ro : {q.lo, q.hi})
            edges.push_back(ro);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    double base = 0.0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        Segment g{edges[i], edges[i + 1], {}, {}, base, 0.0, 0.0, false, 0.0, 0.0};
        for (size_t n = 0; n < pieces.size(); ++n)
            if (pieces[n].lo <= g.lo && pieces[n].hi >= g.hi) {
                g.active.push_back(static_cast<int>(n));
                g.scale.push_back(scaleof(pieces[n]));
            }
        if (g.active.size() == 1 && !pieces[g.active[0]].fermi) {
            const Piece &q = pieces[g.active[0]];
            g.lone = true;
            g.lnk = std::log(q.k);
            g.lnlo = q.lo > 0.0 ? std::log(q.lo) : 0.0;
        }
        // The pieces that end here add their whole energy to every denser segment.
        for (const Piece &q : pieces)
            if (q.hi == g.hi && std::isfinite(q.hi))
                base += integral(q, q.hi, scaleof(q));
        rising(g);
        segments.push_back(g);
    }
    walk();
}

const Code::Segment &Code::segmentof(double ro) const
{
    for (const Segment &g : segments)
        if (ro <= g.hi)
            return g;
    return segments.back();
}

void Code::evaluate(const Segment &g, double ro, double &p, double &dp) const
{
    p = 0.0;
    dp = 0.0;
    for (int n : g.active) {
        const Piece &q = pieces[n];
        if (q.fermi) {
            // dx/dln rho = x / 3.
            double x = q.shape * std::cbrt(ro);
            p += q.k * fermipressure(x);
            dp += q.k * fermislope(x) * x / 3.0;
        } else {
            double part = q.k * std::pow(ro, q.shape);
            p += part;
            dp += q.shape * part;
        }
    }
}

double Code::pressure(double ro) const
{
    if (!(ro > 0.0))
        return 0.0;
    double p, dp;
    evaluate(segmentof(ro), ro, p, dp);
    return p;
}

double Code::energy(double ro) const
{
    const Segment &g = segmentof(ro);
    double u = g.base;
    for (size_t n = 0; n < g.active.size(); ++n)
        u += integral(pieces[g.active[n]], ro, g.scale[n]);
    return u;
}

// With p = k ro^gamma the integral is (p/ro - k lo^(gamma-1)) / (gamma - 1),
// no power needed. Where gamma is within a thousandth of 1 that difference
// cancels to gamma - 1 of itself, and the piece's expm1 form takes over
// with ln(ro/lo) from ln ro (every such power starts above zero density).
double Code::energyalone(const Segment &g, double p, double ro, double lnro) const
{
    double gm1 = pieces[g.active[0]].shape - 1.0;
    double scale = g.scale[0];
    if (std::fabs(gm1) >= 1e-3)
        return g.base + (p / ro - scale) / gm1;
    double span = lnro - g.lnlo;
    double w = gm1 * span;
    return g.base + scale * (w == 0.0 ? span : std::expm1(w) / gm1);
}

Code lawof(const Condition &in)
{
    double z = in.neutronset ? 26.0 : in.z;
    std::vector<Piece> p;
    switch (in.code) {
    case 0: case 1:
        p.push_back(electrongas());
        break;
    case 2: case 3:
        p.push_back(electrongas());
        p.push_back(bowers(z, in.a));
        break;
    case 4: case 5: case 12:
        baymbethe(p);
        break;
    case 6: case 7:
        baymbethe(p);
        p.push_back(bowers(z, in.a));
        break;
    case 8:
        p.push_back(fermigas(1.351852e34, 5.469654e-06));
        break;
    case 9: case 10:
        harrisonwheeler(p);
        break;
    case 11:
        harrisonwheeler(p);
        p.push_back(bowers(z, in.a));
        break;
    case 13:
        p.push_back(power(5.4e9, 5.0 / 3.0, 0.0, everything));
        break;
    case 14:
        p.push_back(power(5.4e9, 5.0 / 3.0, 0.0, quarkedge));
        p.push_back(quarklimit());
        break;
    case 15: case 16:
        p.push_back(quarkgas(in.alpha, in.code == 16 ? 0.996544 : 1.0));
        break;
    case 17:
        p.push_back(fermigas(2.191e35, 3.21714e-06 * 0.7937));
        break;
    }
    // The limit replaces every law above its edge, screening included.
    if (in.quarks) {
        std::vector<Piece> below;
        for (Piece q : p)
            if (q.lo < quarkedge) {
                q.hi = std::fmin(q.hi, quarkedge);
                below.push_back(q);
            }
        below.push_back(quarklimit());
        p = below;
    }
    return Code(p, in.density);
}

} // namespace laws
