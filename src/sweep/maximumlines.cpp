#include <cstdio>

#include "sweep/maxima.h"

namespace sweep {

namespace {

const char *stabilityname(Stability s)
{
    return s == Stability::stable ? "stable" : s == Stability::unstable ? "unstable" : "unknown";
}

// What the turning-point rule says of the branches either side.
void showbranches(const Maximum &max)
{
    if (max.below == Stability::stable && max.above == Stability::unstable)
        std::printf(" Stable below it, unstable above it: the heaviest stable star of its "
                    "branch.");
    else
        std::printf(" The branch below it is %s, the one above %s.", stabilityname(max.below),
                    stabilityname(max.above));
}

void showmaximum(const Maximum &max, bool conv)
{
    const Row &b = max.best;
    const char *lead = conv ? "Converged: " : "";
    double mass = conv ? b.converged.mass : b.result.massratio;
    if (max.at == Break::band) {
        std::printf("%sNot a maximum of the law: %.6e solar masses at %.6e g/cm^3 is where the "
                    "prescribed shell width steps from %g to %g cm.\n",
                    lead, mass, b.density, max.widthbelow, max.widthabove);
        return;
    }
    if (max.at == Break::step) {
        std::printf("%sNot a maximum of the law: %.6e solar masses at %.6e g/cm^3 is the fixed "
                    "step's; taken to zero step from the divisor, twice and four times it, the "
                    "mass has no "
                    "maximum there.\n",
                    lead, mass, b.density);
        return;
    }
    if (max.at == Break::joint) {
        std::printf("%sNot a maximum of the law: %.6e solar masses at %.6e g/cm^3 is at its "
                    "joint at %.6e g/cm^3, where its pressure or its slope jumps.\n",
                    lead, mass, b.density, max.joint);
        return;
    }
    if (conv) {
        std::printf("Converged maximum: %.6e solar masses (%s) at a central density of %.6e "
                    "g/cm^3, radius %.6e km; density step below 1e-4 in log10.",
                    mass, b.converged.relativistic ? "gravitational, TOV" : "Newtonian",
                    b.density, b.converged.radius);
        showbranches(max);
    } else {
        std::printf("Maximum: %.6e solar masses (upper bound) at a central density of %.6e g/cm^3, "
                    "polar radius %.6e km; density step below 1e-4 in log10.",
                    mass, b.density, kilometres(b.result.radiusratio));
    }
    if (max.concentration > envelopegiant)
        std::printf(" An envelope giant: its mean density is %.1e times below its central "
                    "density.",
                    max.concentration);
    std::printf("\n");
}

} // namespace

void showmaxima(const Maxima &maxima, Solver solver)
{
    bool conv = solver == Solver::converged;
    const char *lead = conv ? "Converged: " : "";
    if (!maxima.found) {
        std::printf("%sNo maximum: no model of the sweep reached its surface.\n", lead);
        return;
    }
    bool real = false;
    for (const Maximum &max : maxima.all) {
        showmaximum(max, conv);
        real = real || max.at == Break::none;
    }
    if (real)
        return;
    const Row &b = maxima.heaviest;
    double mass = conv ? b.converged.mass : b.result.massratio;
    if (maxima.end == 0) {
        std::printf("%sNo interior maximum of the law: the heaviest model that reached its "
                    "surface, model %d at %.6e g/cm^3 (%.6e solar masses), lies at a break of "
                    "the integration or of the law.\n",
                    lead, b.model, b.density, mass);
        return;
    }
    bool first = maxima.end < 0;
    std::printf("%sNo interior maximum: the heaviest model that reached its surface is model %d "
                "at %s, %.6e g/cm^3 (%.6e solar masses); the mass %s.\n",
                lead, b.model, first ? "--from" : "--to", b.density, mass,
                first ? "falls from --from on" : "still rises at --to");
}

} // namespace sweep
