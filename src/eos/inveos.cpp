#include <cmath>

#include "eos/eos.h"
#include "eos/pressurebound.h"
#include "state/modelset.h"

// Plain bisection on the density, tolerance 1e-7 of the wanted pressure and
// at most 45 passes; it trusts the pressure to rise inside the bracket and
// returns the last midpoint whichever limit ends it.
//
// A pass whose midpoint's pressure is certain to lie more than the tolerance
// below or above the wanted one moves the bracket end without evaluating
// the law, as the evaluation would have: the range the computed pressure is
// proven to lie in settles it. The passes near the wanted density, and every
// pass of a law without such a range, evaluate the law.
double inveos(double pr)
{
    // No density has a pressure of 0 or below (or one that is not a
    // number), and the search would have no midpoint to return.
    if (!(pr > 0.0))
        return 0.0;
    double epsilon = pr / 1e7;
    double roupper;
    double rolower;
    std::int16_t code = condition[m];
    if (code == 15 || code == 16 || code == 17) {
        // The quark and relativistic neutron gases: below half again the
        // central density of the model.
        rolower = 0.0;
        roupper = 1.5 * ro00;
    } else if (code == 8) {
        // Pure neutron gas: from the x at which its extreme-relativistic
        // pressure equals pr, up to half again the density of twice that x.
        double xupper = 3.704698e-09 * std::sqrt(std::sqrt(pr));
        double xlower = 1.852349e-09 * std::sqrt(std::sqrt(std::sqrt(pr)));
        roupper = xupper * xupper * xupper * 1.5 / 1.6363627e-16;
        rolower = xlower * xlower * xlower / 1.6363627e-16;
    } else {
        // The electron-gas scale: the upper end lies above the electron-gas
        // density of every pressure from 1 dyn/cm^2 up.
        double fourth = std::sqrt(std::sqrt(pr));
        double xupper = 1.703347e-05 * fourth;
        double xlower = 8.516735e-06 * std::sqrt(std::sqrt(fourth));
        roupper = xupper * xupper * xupper * 2947269.1500000004;
        roupper = 10.0 * roupper;
        rolower = 1e6 * (xlower * xlower * xlower);
        rolower = 0.1 * rolower;
    }
    // A settled pass leaves |eos - pr| above the tolerance, as an evaluated
    // one would; the margin covers the roundings of the comparisons.
    double below = pr - 1.001 * epsilon;
    double above = pr + 1.001 * epsilon;
    BoundModel model = boundmodel();
    model.usable = model.usable && pr > 1e-290;
    // The bracket only narrows about the wanted density: once two passes
    // in a row were left in doubt (or had no range), the later ones will be
    // too, and the range is no longer formed.
    int doubts = 0;
    // Where the law is one degenerate gas, all passes but those near the
    // wanted density are settled by two densities found once.
    Settled far = settled(model, pr, below, above, roupper);
    double del = pr;
    double romid = 0.0;
    for (int n = 0; del > epsilon && n < 45; ++n) {
        romid = (roupper - rolower) / 2.0 + rolower;
        if (romid <= far.lower) {
            rolower = romid;
            continue;
        }
        if (romid >= far.upper) {
            roupper = romid;
            continue;
        }
        PressureRange range;
        if (doubts < 2) {
            if (pressurerange(model, romid, range)) {
                if (range.hi < below) {
                    rolower = romid;
                    doubts = 0;
                    continue;
                }
                if (range.lo > above) {
                    roupper = romid;
                    doubts = 0;
                    continue;
                }
            }
            ++doubts;
        }
        double eospr = eos(romid);
        if (eospr < pr)
            rolower = romid;
        else if (eospr > pr)
            roupper = romid;
        del = std::fabs(eospr - pr);
    }
    return romid;
}
