/*
 * Builds a tabulated law with a density gap, then scans star masses past that gap for a minimum
 * and the maximum after it. The gap's two densities link the steps: the lighter gives the hadronic
 * mass, the denser starts the scan.
 */
#include "thirdfamily.h"

#include <cmath>

#include "lawtables.h"
#include "laws/piecewise.h"
#include "laws/presets.h"
#include "rk4star.h"

ThirdFamilyTable thirdfamilytable(double transition, double jump, int stiffrows)
{
    const double light2 = 2.99792458e10 * 2.99792458e10;
    laws::Piecewise core = laws::piecewise(laws::presets().laws.front().core);
    std::vector<Sample> rows = samples(core, 1e5, transition, 100);
    const Sample top = rows.back();
    double pc2 = top.p / light2, ed = jump * top.e, estar = ed - pc2;
    double rhod = top.rho * (ed + pc2) / (top.e + pc2);
    for (int k = 0; k <= stiffrows; ++k) {
        double e = ed * std::pow(10.0, k / 100.0);
        double rho = rhod * std::sqrt((2.0 * e - estar) / (2.0 * ed - estar));
        // Row 0 takes the lighter side's pressure itself, since the formula could differ from it
        // by rounding and break the equality across the gap.
        rows.push_back({rho, e, k == 0 ? top.p : (e - estar) * light2});
    }
    std::string file =
        tablefile("third.txt", "rho[g/cm3] e[g/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
            return exact(s.rho) + " " + exact(s.e) + " " + exact(s.p) + "\n";
        });
    return {file, top.rho, rhod};
}

ThirdFamily thirdfamily(const laws::Law &law, const ThirdFamilyTable &t)
{
    ThirdFamily out;
    out.hadronic = rk4star(law, t.lighter, 1e-3).mass;
    for (double rho = t.denser * 1.03; rho < 1e16; rho *= 1.03) {
        out.density.push_back(rho);
        out.mass.push_back(rk4star(law, rho, 1e-3).mass);
    }
    const std::vector<double> &m = out.mass;
    // Starts at 1 because the test reads both neighbours. With no interior minimum, low ends at
    // size - 1 and high at size, so check highest before indexing mass.
    std::size_t low = 1;
    while (low + 1 < m.size() && !(m[low] < m[low - 1] && m[low] < m[low + 1]))
        ++low;
    std::size_t high = low + 1;
    while (high + 1 < m.size() && !(m[high] > m[high - 1] && m[high] > m[high + 1]))
        ++high;
    out.lowest = low;
    out.highest = high;
    return out;
}
