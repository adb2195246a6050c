#include "eos/pressurebound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "conditioncodes.h"
#include "constants.h"
#include "eos/eos.h"
#include "eos/gases.h"
#include "state/modelset.h"

namespace {

// The allowance for one rounding, or one call of the library's cbrt, asinh
// or sqrt: several times what any of them can be off, relative.
constexpr double rounding = 1e-15;

// The electron gas of the laws, 1.9107636e22 f2(root / 125.24955), its
// parameter taken here as one product.
constexpr double electronk = 1.9107636e22;
constexpr double electronper = 1.0 / 125.24955;

PressureRange widened(PressureRange r, int roundings)
{
    double e = roundings * rounding * std::max(std::fabs(r.lo), std::fabs(r.hi));
    return {r.lo - e, r.hi + e};
}

PressureRange scaled(double k, PressureRange r)
{
    return widened(k >= 0.0 ? PressureRange{k * r.lo, k * r.hi} : PressureRange{k * r.hi, k * r.lo},
                   1);
}

PressureRange sum(PressureRange a, PressureRange b)
{
    return widened({a.lo + b.lo, a.hi + b.hi}, 2);
}

// The cube root of a density as the bisection finds it, and its closed form.
struct Root {
    double lo;
    double mid; // the library's cbrt
    double hi;
};

// The bisection ends with the tolerance met, |u^3 - ro| <= 1e-8 for the cube
// as it forms it, or with its brackets closed on two neighbouring doubles,
// which puts u^3 within a few roundings of ro; either way u^3 lies within
// 1e-8 + 1.2e-15 ro of ro. Up to 1e60 the pass limit never cuts in.
bool rootrange(double ro, Root &u)
{
    if (!(ro > 0.0 && ro <= 1e60))
        return false;
    double spread = 1e-8 + 1.2e-15 * ro;
    u.mid = std::cbrt(ro);
    double x = spread / ro;
    if (x <= 0.5) {
        // (1 + x)^(1/3) <= 1 + x/3, and (1 - x)^(1/3) >= 1 - x/2 up to x = 1/2.
        u.lo = u.mid * (1.0 - 0.5 * x) * (1.0 - 2.0 * rounding);
        u.hi = u.mid * (1.0 + x / 3.0) * (1.0 + 2.0 * rounding);
    } else {
        u.lo = ro > spread ? std::cbrt(ro - spread) * (1.0 - 2.0 * rounding) : 0.0;
        u.hi = std::cbrt(ro + spread) * (1.0 + 2.0 * rounding);
    }
    return true;
}

// How far f2 as the program computes it at any relativity parameter in
// [lo, hi] can stray from the closed form pi (z (2z^2 - 3) sqrt(1 + z^2) +
// 3 asinh z), pi = 3.14159, given t = asinh(mid) for some mid in [lo, hi]:
// - invsinh ends within 1e-7 of its argument on sinh t (and the rounding of
//   sinh), or on neighbouring doubles, so t is off asinh z by at most that
//   over sqrt(1 + q^2) at the least argument q the tolerance reaches, three
//   times over in f2: at small z this is most of the bound, 9.4e-7 and more
//   of the law's constant;
// - the roundings of the program's f2 and of the closed form are a few units
//   of 1e-16 of the size of their terms, taken as 8e-15.
double ferminoise(double lo, double mid, double hi, double t)
{
    double tolerance = 1e-7 + 5e-16 * hi;
    double reach = std::max(lo - 2.0 * tolerance, 0.0);
    double thi = t + (hi - mid); // asinh rises no faster than its argument
    double dt = tolerance / std::sqrt(1.0 + reach * reach) + 5e-16 + 3e-16 * (thi + 1.0);
    double size = hi * (2.0 * (hi * hi) + 3.0) * std::sqrt(1.0 + hi * hi) + 3.0 * (thi + dt);
    return pi * (3.0 * dt + 8e-15 * size);
}

// f2 as the program computes it at any relativity parameter in [lo, hi]
// (0 <= lo <= mid <= hi), from the closed form at mid: the form rises with
// slope 8 pi z^4 / sqrt(1 + z^2), largest at hi, and strays as above.
PressureRange fermirange(double lo, double mid, double hi)
{
    double t = std::asinh(mid);
    double f = pi * (mid * (2.0 * (mid * mid) - 3.0) * std::sqrt(1.0 + mid * mid) + 3.0 * t);
    double off = ferminoise(lo, mid, hi, t);
    double hi2 = hi * hi;
    double slope = 8.0 * pi * (hi2 * hi2) / std::sqrt(1.0 + hi2);
    return {f - slope * (mid - lo) - off, f + slope * (hi - mid) + off};
}

// A degenerate gas of constant k whose relativity parameter is the cube
// root times `per`; the program forms it by a division or two products,
// here by one product with `per` rounded, a few roundings apart.
PressureRange fermigas(double k, const Root &u, double per)
{
    double lo = u.lo * per * (1.0 - 6.0 * rounding);
    double hi = u.hi * per * (1.0 + 6.0 * rounding);
    double mid = std::min(std::max(u.mid * per, lo), hi);
    return scaled(k, fermirange(lo, mid, hi));
}

PressureRange electronrange(const Root &u)
{
    return fermigas(electronk, u, electronper);
}

// The fifth power of the root, formed in five roundings, times 5.4e9.
PressureRange neutronrange(const Root &u)
{
    double lo = u.lo * u.lo * u.lo * u.lo * u.lo;
    double hi = u.hi * u.hi * u.hi * u.hi * u.hi;
    return scaled(5.4e9, widened({lo, hi}, 6));
}

// The fourth power of a root in [lo, hi], formed in four roundings, times
// the model's screening factor.
PressureRange screeningrange(const BoundModel &model, double lo, double hi)
{
    double lo4 = lo * lo * lo * lo;
    double hi4 = hi * hi * hi * hi;
    return scaled(model.screening, widened({lo4, hi4}, 5));
}

PressureRange exactly(double p)
{
    return {p, p};
}

} // namespace

BoundModel boundmodel()
{
    BoundModel model;
    // Until the first evaluation of a neutron-object set has stored Z = 26,
    // the law about to be evaluated is not the one the model holds.
    if (novas == 1 && dwarfz[m] != 26)
        return model;
    std::int16_t code = condition[m];
    // The Harrison-Wheeler laws take no root at all.
    if (code == 9 || code == 10)
        return model;
    if (codes::screened(code)) {
        model.screening = screeningfactor();
        if (!std::isfinite(model.screening))
            return model;
    }
    if (codes::takesalpha(code)) {
        // The relativity parameter is divided by alpha.
        if (!(alpha > 0.0 && std::isfinite(alpha)))
            return model;
    }
    model.usable = true;
    model.gas = true;
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
        model.screened = codes::screened(code);
        model.k = electronk;
        model.per = electronper;
        break;
    case 8:
        model.k = 1.351852e34;
        model.per = 5.469654e-06;
        break;
    case 15:
    case 16:
        model.k = 2.191e35 * (alpha * alpha * alpha * alpha);
        model.per = 3.21714e-06 / alpha;
        model.factor = code == 16 ? 0.996544 : 1.0;
        break;
    case 17:
        model.k = 2.191e35;
        model.per = 3.21714e-06 * 0.7937;
        break;
    default:
        model.gas = false;
    }
    return model;
}

bool pressurerange(const BoundModel &model, double ro, PressureRange &range)
{
    // The quark limit and the fitted laws take no root and are formed
    // cheaply as they are.
    if (!model.usable || (ro > quarkedge && quarks == 1))
        return false;
    std::int16_t code = condition[m];
    bool fitted = ((code == 4 || code == 5 || code == 12) && ro > 1e6) ||
                  (code == 14 && ro > quarkedge);
    Root u;
    if (fitted || !rootrange(ro, u))
        return false;
    if (model.gas) {
        range = scaled(model.factor, fermigas(model.k, u, model.per));
        if (model.screened)
            range = sum(range, screeningrange(model, u.lo, u.hi));
        return true;
    }
    switch (code) {
    case 4:
    case 5:
    case 12:
        range = electronrange(u);
        return true;
    case 6:
    case 7:
        range = sum(ro > 1e6 ? exactly(eosbb(ro)) : electronrange(u),
                    screeningrange(model, u.lo, u.hi));
        return true;
    case 11:
        range = sum(exactly(eoshw(ro)), screeningrange(model, u.lo, u.hi));
        return true;
    case 13:
    case 14:
        range = neutronrange(u);
        return true;
    default:
        return false;
    }
}

namespace {

// The closed form's f2 / pi.
double fermiform(double z)
{
    return z * (2.0 * (z * z) - 3.0) * std::sqrt(1.0 + z * z) + 3.0 * std::asinh(z);
}

// The relativity parameter at which the closed form of the law has the
// pressure pr, by Newton's method; 0 where it lies so low that the form's
// two terms cancel, and no pass can be settled there anyway.
double gasparameter(const BoundModel &model, double pr)
{
    double target = pr / (model.factor * model.k * pi);
    if (!(target > 1e-8 && target < 1e200))
        return 0.0;
    // The screening, s u^4 with u = z / per, in the units of the target.
    double screening = 0.0;
    if (model.screened) {
        double per2 = model.per * model.per;
        screening = model.screening / (model.k * pi * (per2 * per2));
    }
    double z = target < 2.0 ? std::pow(target / 1.6, 0.2) : std::sqrt(std::sqrt(0.5 * target));
    for (int n = 0; n < 12; ++n) {
        double z2 = z * z;
        double slope = 8.0 * (z2 * z2) / std::sqrt(1.0 + z2) + 4.0 * screening * (z2 * z);
        if (!(slope > 0.0))
            return 0.0;
        double next = z - (fermiform(z) + screening * (z2 * z2) - target) / slope;
        if (!(next > 0.5 * z))
            next = 0.5 * z;
        bool close = std::fabs(next - z) < 1e-11 * z;
        z = next;
        if (close)
            break;
    }
    return z;
}

// The law's closed form h(u) = k f2(u per) + s u^4 (s the screening
// factor, 0 for the gas alone) rises with u wherever the gas outweighs the
// screening: f2 rises at least as the fourth power of its parameter, so
// |s| u^4 / (k f2) only falls, and h / u^4 rises. Below the root at which
// h is 0, h is negative; so h over [0, u] is at most the larger of 0 and
// h(u), and over [u, top] at least h(u) once the gas outweighs the
// screening at u.

// The most the computed pressure reaches at any density up to ro, or
// infinity where that is not proven.
double ceilingto(const BoundModel &model, double ro)
{
    Root u;
    if (!rootrange(ro, u))
        return std::numeric_limits<double>::infinity();
    double hi = u.hi * model.per * (1.0 + 6.0 * rounding);
    PressureRange gas = scaled(model.factor, scaled(model.k, fermirange(0.0, hi, hi)));
    if (!model.screened)
        return gas.hi;
    double noise = scaled(model.k, {0.0, ferminoise(0.0, hi, hi, std::asinh(hi))}).hi;
    return std::max(noise, sum(gas, screeningrange(model, u.hi, u.hi)).hi);
}

// The least the computed pressure reaches at any density from ro to top, or
// minus infinity where that is not proven.
double floorfrom(const BoundModel &model, double ro, double top)
{
    Root u;
    Root t;
    if (!rootrange(ro, u) || !rootrange(top, t))
        return -std::numeric_limits<double>::infinity();
    double lo = u.lo * model.per * (1.0 - 6.0 * rounding);
    double hi = std::max(t.hi * model.per * (1.0 + 6.0 * rounding), lo);
    PressureRange gas = scaled(model.factor, scaled(model.k, fermirange(lo, lo, hi)));
    if (!model.screened)
        return gas.lo;
    PressureRange screening = screeningrange(model, u.lo, u.lo);
    if (model.screening < 0.0 && !(gas.lo > -screening.lo))
        return -std::numeric_limits<double>::infinity();
    return sum(gas, screening).lo;
}

} // namespace

// The ceiling up to a density and the floor from it rise with it: the root
// of every smaller density is within the range of the root of this one,
// the law rises as said above, and the bound on the noise of f2 is taken
// at its largest, at the top of the search. So one density on either side
// of the wanted one, checked, settles every pass beyond it. Two distances
// are tried, the nearer first.
Settled settled(const BoundModel &model, double pr, double below, double above, double top)
{
    Settled s{0.0, std::numeric_limits<double>::infinity()};
    if (!model.usable || !model.gas)
        return s;
    double z = gasparameter(model, pr);
    if (!(z > 0.0))
        return s;
    double x = z / model.per;
    double ro = x * x * x;
    // The quark limit replaces the law above its edge and rises from there.
    bool limit = quarks == 1;
    for (double w : {1e-6, 1e-3}) {
        double lower = ro * (1.0 - w);
        if (limit && lower > quarkedge)
            break;
        if (ceilingto(model, lower) < below) {
            s.lower = lower;
            break;
        }
    }
    if (limit && top > quarkedge && !(quarklimit(quarkedge) * (1.0 - 1e-14) > above))
        return s;
    for (double w : {1e-6, 1e-3}) {
        double upper = ro * (1.0 + w);
        if (upper < top && floorfrom(model, upper, top) > above) {
            s.upper = upper;
            break;
        }
    }
    return s;
}
