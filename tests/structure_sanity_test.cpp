#include <gtest/gtest.h>

#include <cmath>

#include "constants.h"
#include "modelsetup.h"
#include "rk4.h"
#include "structure/structure.h"

namespace {

// The ideal electron gas of codes 0 and 1: P = K f2(x), rho = B x^3, with
// f2 carrying the program's pi and d f2/dx = 8 pi x^4 / sqrt(1 + x^2).
constexpr double electronk = 1.9107636e22;                      // K, dyn/cm^2
constexpr double electronb = 125.24955 * 125.24955 * 125.24955; // B, g/cm^3

// The Newtonian mass of the electron gas's star of central density ro, by
// Chandrasekhar's white-dwarf equation. Hydrostatic equilibrium, dP/rho =
// -G m dr / r^2, is (8 pi K / B) dy = -G m dr / r^2 in y = sqrt(1 + x^2),
// so that with s = r sqrt(a), a = G B^2 / (2 K),
//     (1 / s^2) d/ds (s^2 dy/ds) = -(y^2 - 1)^(3/2),
// y = sqrt(1 + x_c^2) and dy/ds = 0 at the centre; the surface is where y
// reaches 1, and the mass is (8 pi K / (B G)) (-s^2 dy/ds) / sqrt(a) there.
// Integrated in s by the classical fourth-order Runge-Kutta method, apart
// from the program's shells and its bisection roots.
double chandrasekharmass(double ro)
{
    double x = std::cbrt(ro) / 125.24955;
    double y0 = std::sqrt(1.0 + x * x);
    auto rates = [](double s, const double w[2], double d[2]) {
        double x2 = std::fmax(w[0] * w[0] - 1.0, 0.0);
        d[0] = w[1];
        d[1] = -x2 * std::sqrt(x2) - 2.0 * w[1] / s;
    };
    // The centre's series: y = y0 - q s^2 / 6, q = x_c^3.
    double q = x * x * x;
    double h = 1e-4 / y0;
    double s = h;
    double w[2] = {y0 - q * s * s / 6.0, -q * s / 3.0}; // y, dy/ds
    for (;;) {
        double next[2];
        rk4step(rates, s, h, w, next);
        double y = w[0], v = w[1], yn = next[0], vn = next[1];
        if (yn <= 1.0) {
            // s^2 dy/ds is all but constant across the last step.
            double t = (y - 1.0) / (y - yn);
            double w = -(s * s * v + t * ((s + h) * (s + h) * vn - s * s * v));
            double a = g * electronb * electronb / (2.0 * electronk);
            return 8.0 * pi * electronk / (electronb * g) * w / std::sqrt(a) / msolar;
        }
        s += h;
        w[0] = yn;
        w[1] = vn;
    }
}

// Towards high density the masses approach Chandrasekhar's limiting mass,
// the polytrope of index 3 the law becomes: (8 pi K / (B G)) omega_3 /
// sqrt(a), with omega_3 = 2.01824 the Lane-Emden -xi^2 theta' at its
// surface: 1.432 solar masses for these constants.
double chandrasekharlimit()
{
    double a = g * electronb * electronb / (2.0 * electronk);
    return 8.0 * pi * electronk / (electronb * g) * 2.01824 / std::sqrt(a) / msolar;
}

TEST(WhiteDwarfSanity, MassesOfTheIdealElectronGas)
{
    double limit = chandrasekharlimit();
    for (double ro : {1e6, 1e8, 1e10}) {
        SCOPED_TRACE(ro);
        double mass = chandrasekharmass(ro);
        EXPECT_LT(mass, limit);
        freshset(1);
        novas = 0;
        looplim = 32000;
        setmodel(0, 0, ro);
        screenof(newtonian);
        EXPECT_EQ(pflagx[0], 1);
        EXPECT_NEAR(massratio[0], mass, 0.015 * mass);
        EXPECT_LT(massinner[0], massratio[0]);
    }
    // The integration meets the limit where the gas is relativistic throughout.
    EXPECT_NEAR(chandrasekharmass(1e14), limit, 1e-3 * limit);
}

} // namespace
