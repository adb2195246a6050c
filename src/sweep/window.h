// The neutron-star window of the mass-radius panel: a curve that starts
// among the envelope giants or the light stars of hundreds of km would put
// its neutron stars in the leftmost tenth of a logarithmic axis; the
// window is linear over the radii of the stable neutron-star branch, and
// a line under the picture names the stars it leaves out.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// A star of a curve: a model that reached its surface.
struct Star {
    double density = 0; // central, g/cm^3
    double mass = 0;    // solar masses
    double radius = 0;  // km
};

// The radii the window shows, km.
struct Window {
    bool found = false; // false: no curve holds a stable neutron-star branch
    double lo = 0, hi = 0;
    double topmass = 0; // the heaviest star within it, solar masses
};

// The window over the stable branches of `curves`, each in the order of
// its central densities. A curve's branch rises in mass with the density
// to its heaviest star that is no envelope giant (the turning-point rule:
// its stars are stable against radial oscillation); the window holds the
// branch's stars down to a tenth of that mass, where the lightest neutron
// stars swell to hundreds of km, and the unstable stars beyond it, which
// only shrink.
Window neutronwindow(const std::vector<std::vector<Star>> &curves);

// The line naming the stars of `curves` with radii outside lo to hi km,
// the envelope giants apart; said shorter (`brief`) without their radii.
// Empty when there are none.
std::string leftout(const std::vector<std::vector<Star>> &curves, double lo, double hi, bool brief);

// The ratio of a star's central density to its mean density.
double concentration(const Star &s);

} // namespace sweep
