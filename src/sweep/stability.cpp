#include "sweep/stability.h"

namespace sweep {

// The turning-point rule of radial stability along a sequence of cold
// stars: the lightest (lowest central density) star is stable, and at each
// extremum of the mass one radial mode changes its stability. Seen in the
// mass-radius plane as the central density rises, a mode turns unstable
// where the curve turns counter-clockwise and turns stable again where it
// turns clockwise. So the white-dwarf and neutron-star branches come out
// stable, and the branch between them and every turn of the spiral beyond
// the heaviest neutron star do not.
std::vector<Stability> stability(const std::vector<double> &mass,
                                 const std::vector<double> &radius)
{
    std::size_t n = mass.size();
    if (n < 2)
        return std::vector<Stability>(n, Stability::unknown);
    std::vector<Stability> out(n, Stability::stable);
    int unstable = 0;
    for (std::size_t i = 1; i < n; ++i) {
        // The star at an extremum itself is marginal; it keeps the
        // stability of the branch it ends.
        out[i] = unstable == 0 ? Stability::stable : Stability::unstable;
        if (i + 1 == n)
            break;
        double before = mass[i] - mass[i - 1];
        double after = mass[i + 1] - mass[i];
        if (before * after < 0.0) {
            double turn = (radius[i] - radius[i - 1]) * after - before * (radius[i + 1] - radius[i]);
            if (turn > 0.0)
                ++unstable;
            else if (unstable > 0)
                --unstable;
        }
    }
    return out;
}

} // namespace sweep
