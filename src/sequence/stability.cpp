/*
 * Turns the masses and radii of the surfaced stars into stability flags by counting, along rising
 * density, how the number of unstable modes changes at each extremum. Counts are relative to the
 * first star and may go negative, so the smallest marks stability, not zero.
 */
#include <algorithm>

#include "sequence/searches.h"

namespace sequence {

Stability turningpoints(const std::vector<ConvergedResult> &stars)
{
    std::vector<std::size_t> place = surfaced(stars);
    std::vector<double> mass, radius;
    for (std::size_t k : place) {
        mass.push_back(stars[k].mass);
        radius.push_back(stars[k].radius);
    }
    return turningpoints(stars.size(), place, mass, radius);
}

Stability turningpoints(std::size_t models, const std::vector<std::size_t> &place,
                        const std::vector<double> &mass, const std::vector<double> &radius)
{
    Stability out(models, false);
    if (place.empty())
        return out;
    std::vector<Extremum> turns = extrema(mass);
    // The unstable radial modes of each star, counted from the first.
    std::vector<int> modes;
    int count = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < place.size(); ++i) {
        modes.push_back(count);
        if (next < turns.size() && i == turns[next].last) {
            const Extremum &e = turns[next++];
            // Cross product of the steps into and out of the extremum. Radii 12, 11, 10 with
            // masses 1.9, 2.0, 1.9 give 0.1 + 0.1 = 0.2, counter-clockwise: one more unstable
            // mode.
            double turn = (radius[e.first] - radius[e.below]) * (mass[e.above] - mass[e.last]) -
                          (mass[e.first] - mass[e.below]) * (radius[e.above] - radius[e.last]);
            count += turn > 0.0 ? 1 : -1;
        }
    }
    int fewest = *std::min_element(modes.begin(), modes.end());
    for (std::size_t i = 0; i < place.size(); ++i)
        out[place[i]] = modes[i] == fewest;
    return out;
}

} // namespace sequence
