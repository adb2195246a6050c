#include "laws/fermigas.h"

#include <cmath>

#include "laws/codes.h"
#include "laws/units.h"

namespace laws {

namespace {

// The Fermi integrals of codes.h carry the program's rounded pi as a
// factor; a pressure constant divided by the same number gives today's gas
// from them, and their series below x = 0.5 with it.
constexpr double roundedpi = 3.14159;

} // namespace

FermiGas::FermiGas(double fermion, double perfermion, double correction)
{
    double c = todaysconstants().c;
    double lambda = planck / (fermion * c); // the Compton wavelength h / (m c), cm
    double perx3 = 8.0 * M_PI / 3.0 / (lambda * lambda * lambda);
    c2_ = c * c;
    scale_ = perfermion * perx3;
    double k = M_PI * fermion * c2_ / (3.0 * lambda * lambda * lambda);
    k_ = k / roundedpi;
    c_ = correction * k;
    zero_ = 0.0;
    if (c_ > 0.0) {
        // P / x^4 = K f / x^4 - a K rises with x from -a K toward (2 - a) K:
        // its one zero, by halving in ln x.
        double lo = 1e-12, hi = 1e12;
        for (int n = 0; n < 400 && hi > lo * (1.0 + 4e-16); ++n) {
            double mid = std::sqrt(lo * hi);
            (pressureat(mid) > 0.0 ? hi : lo) = mid;
        }
        zero_ = pressureat(hi) > 0.0 ? hi : HUGE_VAL;
    }
}

double FermiGas::relativity(double rho) const { return std::cbrt(rho / scale_); }

double FermiGas::density(double x) const { return scale_ * x * x * x; }

double FermiGas::pressureat(double x) const
{
    double x2 = x * x;
    return k_ * fermipressure(x) - c_ * x2 * x2;
}

double FermiGas::slope(double x) const { return k_ * fermislope(x) - 4.0 * c_ * x * x * x; }

double FermiGas::pressure(double rho) const
{
    return rho > 0.0 ? pressureat(relativity(rho)) : 0.0;
}

// Newton's method on ln P against ln x from the gas's limits, within the
// bounds its steps have set on the root so far; a step that would leave
// them is taken on P itself, or else halves them (near the zero of the
// corrected pressure, where ln P has no slope to follow).
State FermiGas::at(double p, Side) const
{
    double x = zero_;
    if (p > 0.0 && std::isfinite(zero_)) {
        double lo = zero_, hi = HUGE_VAL;
        x = fermilimits(p / (roundedpi * k_));
        if (!(x > lo))
            x = 2.0 * lo;
        for (int n = 0; n < 200; ++n) {
            double q = pressureat(x);
            double dq = slope(x);
            if (q == p)
                break;
            (q > p ? hi : lo) = x;
            double next = q > 0.0 ? x * std::exp(-std::log(q / p) * q / (x * dq)) : NAN;
            if (!(next > lo && next < hi))
                next = x + (p - q) / dq;
            if (!(next > lo && next < hi))
                next = std::isfinite(hi) ? 0.5 * (lo + hi) : 2.0 * x;
            bool done = std::fabs(next - x) <= 4e-16 * x;
            x = next;
            if (done)
                break;
        }
    }
    double rho = density(x);
    double x2 = x * x;
    double e = rho + (k_ * fermienergy(x) - 3.0 * c_ * x2 * x2) / c2_;
    // The first law of cold matter: d epsilon / dP = (epsilon + P) / (dP / d ln rho),
    // with d ln rho = 3 d ln x.
    double dlnrho = x * slope(x) / 3.0;
    double pressure = std::fmax(p, 0.0);
    return {rho, e, dlnrho > 0.0 ? (e * c2_ + pressure) / dlnrho : HUGE_VAL};
}

} // namespace laws
