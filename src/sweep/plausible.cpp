#include "sweep/plausible.h"

#include <cstdio>
#include <string>

#include "laws/words.h"

namespace sweep {

namespace {

// What the stars of every neutron-star law of today's papers keep to.
constexpr double lightest = 0.1, heaviest = 5.0; // the maximum mass, solar masses
constexpr double canonical = 1.4;                // the mass whose radius is asked, solar masses
constexpr double smallest = 5, largest = 30;     // its radius, km

// Which error of the law's units would make its stars too heavy and large
// (more) or too light and small: scaling the energy density and the
// pressure by s scales the stars' masses and radii by 1/sqrt(s), and a
// larger pressure, or a smaller energy density, alone makes them heavier.
std::string likelyerror(const std::string &given, bool more)
{
    std::string stars = more ? "too heavy and large" : "too light and small";
    std::string size = more ? "large" : "small";
    if (given.rfind("polytrope:", 0) == 0)
        return "is K in the units where G = c = Msun = 1 (a K too " + size + " makes the stars " +
               stars + ")?";
    if (given.rfind("piecewise:", 0) == 0)
        return "is logp1 the log10 of the pressure in dyn/cm^2 at 10^14.7 g/cm^3 (one too " +
               size + " makes the stars " + stars + ")?";
    if (more)
        return "is e the total energy density, rest mass included, and in the unit its bracket "
               "names (e read in too small a unit, as g/cm3 or erg/cm3 for MeV/fm3, or p in too "
               "large a one, makes the stars too heavy and large)?";
    return "is p in the unit its bracket names (p read in too small a unit, as dyn/cm2 for "
           "MeV/fm3, or e in too large a one, makes the stars too light and small)?";
}

} // namespace

void warnimplausible(const Plan &p, const std::vector<Row> &rows)
{
    if (!p.law || !tov(p) || p.given.rfind("electron:", 0) == 0 || p.grid.parts > 1)
        return;
    std::vector<const ConvergedResult *> stars;
    for (const Row &r : rows)
        if (r.converged.surface)
            stars.push_back(&r.converged);
    if (stars.empty())
        return;
    std::size_t top = 0;
    for (std::size_t k = 1; k < stars.size(); ++k)
        if (stars[k]->mass > stars[top]->mass)
            top = k;
    // The law's maximum is the sweep's heaviest star where the mass rises
    // to it and falls after it; else it lies at least as high.
    bool peak = top > 0 && top + 1 < stars.size();
    const ConvergedResult &h = *stars[top];
    std::string name = "--eos " + laws::excerpt(p.given);
    if (h.mass > heaviest || (peak && h.mass < lightest)) {
        bool more = h.mass > heaviest;
        std::fprintf(stderr,
                     "tolveri sweep: %s gives no neutron star: its heaviest star is %s solar "
                     "masses at %s km, where a neutron star's law has its heaviest from %s to %s "
                     "solar masses; %s\n",
                     name.c_str(), laws::shown(h.mass).c_str(), laws::shown(h.radius).c_str(),
                     laws::shown(lightest).c_str(), laws::shown(heaviest).c_str(),
                     likelyerror(p.given, more).c_str());
        return;
    }
    // The radius at 1.4 solar masses, between the first two stars that
    // hold it on a rising mass; or the heaviest star's, where the law's
    // maximum lies below that mass.
    double radius = 0, mass = 0;
    for (std::size_t k = 1; k < stars.size() && mass == 0; ++k) {
        const ConvergedResult &a = *stars[k - 1], &b = *stars[k];
        if (a.mass < canonical && b.mass >= canonical) {
            mass = canonical;
            radius = a.radius + (b.radius - a.radius) * (canonical - a.mass) / (b.mass - a.mass);
        }
    }
    if (mass == 0 && peak && h.mass < canonical) {
        mass = h.mass;
        radius = h.radius;
    }
    if (mass == 0 || (radius >= smallest && radius <= largest))
        return;
    std::fprintf(stderr,
                 "tolveri sweep: %s gives no neutron star: its star of %s solar masses has a "
                 "radius of %s km, where a neutron star's is from %s to %s km; %s\n",
                 name.c_str(), laws::shown(mass).c_str(), laws::shown(radius).c_str(),
                 laws::shown(smallest).c_str(), laws::shown(largest).c_str(),
                 likelyerror(p.given, radius > largest).c_str());
}

} // namespace sweep
