#include "sequence/searches.h"

namespace sequence {

std::vector<std::size_t> surfaced(const std::vector<ConvergedResult> &stars)
{
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < stars.size(); ++k)
        if (stars[k].surface)
            out.push_back(k);
    return out;
}

std::vector<Extremum> extrema(const std::vector<double> &mass)
{
    std::vector<Extremum> out;
    std::size_t n = mass.size();
    std::size_t i = 1;
    while (i + 1 < n) {
        // The run of stars of one mass from i: the centres in a transition's
        // gap are all the star at its lighter side.
        std::size_t j = i;
        while (j + 1 < n && mass[j + 1] == mass[i])
            ++j;
        if (j + 1 == n)
            break;
        double before = mass[i] - mass[i - 1];
        double after = mass[j + 1] - mass[j];
        if (before * after < 0.0)
            out.push_back({i - 1, i, j, j + 1, before > 0.0});
        i = j + 1;
    }
    return out;
}

} // namespace sequence
