#include <cstdarg>
#include <cstdio>
#include <string>

#include "sequence/shape.h"
#include "sweep/maxima.h"
#include "sweep/model.h"

namespace sweep {

namespace {

// Appends to `out` what printf would print.
__attribute__((format(printf, 2, 3))) void say(std::string &out, const char *format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n > 0) {
        std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&out[at], static_cast<std::size_t>(n) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(n));
    }
    va_end(again);
}

const char *stabilityname(Stability s)
{
    return s == Stability::stable ? "stable" : s == Stability::unstable ? "unstable" : "unknown";
}

// What the stars either side say of the branches. At a maximum of the
// mass a radial mode turns unstable, none stable: a stable star above it
// means the samples' masses rise and fall without a turning point of the
// law's stars between them, and no branch is named.
void showbranches(std::string &out, const Maximum &max)
{
    if (max.below == Stability::stable && max.above == Stability::unstable)
        say(out, " Stable below it, unstable above it: the heaviest stable star of its "
                 "branch.");
    else if (max.above == Stability::stable)
        say(out, " No radial mode turns unstable at it, as one does at a turning point: a "
                 "rise and fall of the sampled masses, not a maximum of the law's stars.");
    else
        say(out, " The branch below it is %s, the one above %s.", stabilityname(max.below),
                 stabilityname(max.above));
}

// What a line says after a star whose sound would outrun light: at its
// centre, with the square of the sound speed there in units of c^2, or
// off it. The converged solver looks at every step of the row's star; a
// star of the prescribed integrators is the same matter, which it solves
// for the line.
void showcausality(std::string &out, const Plan &p, const Row &r, bool conv)
{
    ConvergedResult star = conv ? r.converged : convergedmodel(p, r.density);
    double c2 = star.centralsoundspeed * star.centralsoundspeed;
    if (c2 > 1)
        say(out, " Acausal at its centre: c_s^2 = %.3g.", c2);
    else if (star.surface && !star.causal)
        say(out, " Acausal within it: its sound speed exceeds c off its centre.");
}

void showmaximum(std::string &out, const Plan &p, const Maximum &max, bool conv)
{
    const Row &b = max.best;
    const char *lead = conv ? "Converged: " : "";
    double mass = conv ? b.converged.mass : b.result.massratio;
    if (max.at == Break::band) {
        say(out, "%sNot a maximum of the law: %.6e solar masses at %.6e g/cm^3 is where the "
                 "prescribed shell width steps from %g to %g cm.",
                 lead, mass, b.density, max.widthbelow, max.widthabove);
    } else if (max.at == Break::step) {
        say(out, "%sNot a maximum of the law: %.6e solar masses at %.6e g/cm^3 is the fixed "
                 "step's; taken to zero step from the divisor, twice and four times it, the "
                 "mass has no "
                 "maximum there.",
                 lead, mass, b.density);
    } else if (max.at == Break::joint) {
        say(out, "%sNot a maximum of the law: %.6e solar masses at %.6e g/cm^3 is at its "
                 "joint at %.6e g/cm^3, where its pressure or its slope jumps.",
                 lead, mass, b.density, max.joint);
    }
    if (max.at != Break::none) {
        showcausality(out, p, b, conv);
        say(out, "\n");
        return;
    }
    if (conv) {
        say(out, "Converged maximum: %.6e solar masses (%s) at a central density of %.6e "
                 "g/cm^3, radius %.6e km; density step below 1e-4 in log10.",
                 mass, b.converged.relativistic ? "gravitational, TOV" : "Newtonian",
                 b.density, b.converged.radius);
        showbranches(out, max);
    } else {
        say(out, "Maximum: %.6e solar masses (upper bound) at a central density of %.6e g/cm^3, "
                 "polar radius %.6e km; density step below 1e-4 in log10.",
                 mass, b.density, kilometres(b.result.radiusratio));
    }
    if (envelopegiant(max))
        say(out, " An envelope giant: its mean density is %.1e times below its central "
                 "density.",
                 max.concentration);
    showcausality(out, p, b, conv);
    say(out, "\n");
}

} // namespace

bool envelopegiant(const Maximum &max) { return max.concentration > sequence::giantconcentration; }

std::string maximalines(const Plan &p, const Maxima &maxima, Solver solver)
{
    std::string out;
    bool conv = solver == Solver::converged;
    const char *lead = conv ? "Converged: " : "";
    if (!maxima.found) {
        say(out, "%sNo maximum: no model of the sweep reached its surface.\n", lead);
        return out;
    }
    bool real = false;
    for (const Maximum &max : maxima.all) {
        showmaximum(out, p, max, conv);
        real = real || max.at == Break::none;
    }
    if (real)
        return out;
    const Row &b = maxima.heaviest;
    double mass = massof(b, solver);
    bool first = maxima.end < 0;
    if (maxima.end == 0)
        say(out, "%sNo interior maximum of the law: the heaviest model that reached its "
                 "surface, model %d at %.6e g/cm^3 (%.6e solar masses), lies at a break of "
                 "the integration or of the law.",
                 lead, b.model, b.density, mass);
    else
        say(out, "%sNo interior maximum: the heaviest model that reached its surface is model "
                 "%d at %s, %.6e g/cm^3 (%.6e solar masses); the mass %s.",
                 lead, b.model, first ? "--from" : "--to", b.density, mass,
                 first ? "falls from --from on" : "still rises at --to");
    showcausality(out, p, b, conv);
    say(out, "\n");
    return out;
}

} // namespace sweep
