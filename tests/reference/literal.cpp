#include "literal.h"

#include <cmath>

#include "eos/eos.h"
#include "state/modelset.h"

namespace literal {

double nthroot(double xx, std::int16_t nn)
{
    const double epsilon = 1e-8;
    double sign = 1.0;
    double xu = xx;
    if (xu < 0.0) {
        sign = -1.0;
        xu = -xu;
    }
    double lower = 0.0;
    double upper = xu >= 1.0 ? 1.5 * std::sqrt(xu) : 1.0;
    bool more = true;
    double midpnt = 0.0;
    for (int passes = 0; passes < 200 && more; ++passes) {
        midpnt = (upper - lower) / 2.0 + lower;
        double testval = 1.0;
        for (int k = 0; k < nn; ++k)
            testval = testval * midpnt;
        double diff = testval - xu;
        more = std::fabs(diff) > epsilon;
        if (diff < 0.0)
            lower = midpnt;
        else if (diff > 0.0)
            upper = midpnt;
    }
    return sign * midpnt;
}

double cuberoot(double v)
{
    return nthroot(v, 3);
}

double seventhroot(double v)
{
    return nthroot(v, 7);
}

double invsinh(double q)
{
    const double epsilon = 1e-7;
    double del = 2.0 * epsilon;
    double tl = 0.0;
    double tu = q > 1.0 ? 3.0 * std::log(2.0 * q) + 1.0 : 10.0;
    double tm = 0.0;
    for (int passes = 0; passes < 200 && del > epsilon; ++passes) {
        tm = (tu - tl) * 0.5 + tl;
        del = q - std::sinh(tm);
        if (del > 0.0) {
            tl = tm;
        } else if (del < 0.0) {
            tu = tm;
            del = -del;
        }
    }
    return tm;
}

// The search as the fast one in src/eos/inveos.cpp runs it, but with every
// pass evaluated: the reference the fast one must match, so it stays a copy.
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
    double del = pr;
    double romid = 0.0;
    for (int n = 0; del > epsilon && n < 45; ++n) {
        romid = (roupper - rolower) / 2.0 + rolower;
        double eospr = eos(romid);
        if (eospr < pr)
            rolower = romid;
        else if (eospr > pr)
            roupper = romid;
        del = std::fabs(eospr - pr);
    }
    return romid;
}

} // namespace literal
