/*
 * Tells on stderr what went wrong with model m once it has been integrated, reading the shared
 * arrays of the model set at index m. A condition code that does not exist ends the checks at
 * once. Otherwise the step-limit check and the check for finite results both run, so one model can
 * get two lines.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "conditioncodes.h"
#include "eos/eos.h"
#include "run/run.h"
#include "state/modelset.h"

namespace {

// The results of a model, named as the report names them.
struct Result {
    const char *name;
    const double *values;
};

// Holds pointers to the arrays, not values, so this one table serves whichever m is current at the
// call.
const Result results[] = {
    {"polar radius", radiusratio},
    {"equatorial radius", majorratio},
    {"upper mass", massratio},
    {"lower mass", massinner},
    {"binding energy", binding_energy},
    {"internal thermal energy", thermal_energy},
    {"moment of inertia", moment},
    {"redshift", redshift},
};

void saymodel(const std::string &what)
{
    std::fprintf(stderr, "tolveri: model %d (central density %e g/cm^3, code %d) %s\n", m,
                 density[m], condition[m], what.c_str());
}

} // namespace

void warnmodel()
{
    if (!codes::exists(condition[m])) {
        std::fprintf(stderr,
                     "tolveri: model %d: condition code %d does not exist: the model was not "
                     "integrated; its line in the report holds no star\n",
                     m, condition[m]);
        return;
    }
    // A step limit of 0 or below lets no model take a step.
    if (steps[m] >= looplim && pflagx[m] == 0)
        saymodel("stopped at the step limit of " + std::to_string(looplim) +
                 " before its surface; a larger step limit or a smaller step divisor lets it "
                 "reach it");
    std::string nan;
    // Zero leaves out the comma before the first name; exactly one picks "is" over "are" below.
    int count = 0;
    // Infinities are listed as well as nan, since isfinite rejects both.
    for (const Result &r : results)
        if (!std::isfinite(r.values[m]))
            nan += std::string(count++ == 0 ? "" : ", ") + r.name;
    if (count == 0)
        return;
    std::string why =
        std::isfinite(eos(density[m])) ? "" : "its law has no finite pressure at the centre; ";
    saymodel("is no star: " + why + "its " + nan + (count == 1 ? " is" : " are") +
             " not a number in the report");
}
