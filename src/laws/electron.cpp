#include <cmath>

#include "laws/fermigas.h"
#include "laws/units.h"

namespace laws {

// Salpeter (1961): the electrons spread evenly through the Wigner-Seitz
// sphere of each nucleus of charge Z lower the energy by
// (9/10) (4 pi / 3)^(1/3) Z^(2/3) e^2 n_e^(4/3) per volume, and the
// pressure by a third of it. With n_e = (8 pi / 3) x^3 / lambda^3 and
// e^2 = alpha hbar c that is a K x^4, a = (9 / (10 pi)) (4 pi / 3)^(1/3)
// (8 pi / 3)^(4/3) (alpha / (2 pi)) Z^(2/3): 0.0801 for iron.
FermiGas electrongas(double mue, double z)
{
    double a = 0.0;
    if (z > 0.0)
        a = 0.9 / M_PI * std::cbrt(4.0 * M_PI / 3.0) * std::pow(8.0 * M_PI / 3.0, 4.0 / 3.0) *
            finestructure / (2.0 * M_PI) * std::pow(z, 2.0 / 3.0);
    return FermiGas(electronmass, mue * amu, a);
}

} // namespace laws
