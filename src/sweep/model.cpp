#include "conditioncodes.h"
#include "constants.h"
#include "eos/eos.h"
#include "run/run.h"
#include "state/modelset.h"
#include "structure/integrator.h"
#include "sweep/model.h"
#include "sweep/tableerror.h"

namespace sweep {

void entermodel(const laws::Condition &model, const Settings &how)
{
    setdef();
    novas = model.neutronset ? 1 : 0;
    looplim = static_cast<std::int16_t>(how.steps);
    step_size = static_cast<std::int16_t>(how.divisor);
    quarks = static_cast<std::int16_t>(model.quarks ? 1 : 0);
    rotate = 1;
    greens = 0;
    alpha = 0.3333;
    ro00 = 0.0;
    m = 0;
    j = 1;
    jsave = 1;
    model0 = 1;

    density[0] = model.density;
    rotation[0] = how.rotation * twopi;
    if (!model.neutronset) {
        dwarfz[0] = static_cast<std::int16_t>(model.z);
        dwarfa[0] = model.a;
    }
    condition[0] = static_cast<std::int16_t>(model.code);
    if (codes::takesalpha(model.code)) {
        alpha = model.alpha;
        alphax[0] = model.alpha;
    }
    calstruc[0] = 0;
}

Result runmodel(const laws::Condition &model, const Settings &how)
{
    entermodel(model, how);
    // A row keeps the model's results; the per-shell trace would only be
    // printed and thrown away.
    trace = 0;
    starcal();

    Result r;
    r.drx = drx[0];
    r.radiusratio = radiusratio[0];
    r.majorratio = majorratio[0];
    r.massratio = massratio[0];
    r.massinner = massinner[0];
    r.redshift = redshift[0];
    r.binding_energy = binding_energy[0];
    r.thermal_energy = thermal_energy[0];
    r.moment = moment[0];
    r.tc = tc[0];
    r.steps = steps[0];
    r.pflagx = pflagx[0];
    r.flyapart = flyapart[0];
    return r;
}

laws::Condition codemodel(const Plan &p, double density_)
{
    laws::Condition model = p.code;
    model.density = density_;
    return model;
}

Solve lawsolve(const Plan &p)
{
    Solve how;
    how.relativistic = p.settings.relativistic;
    how.observables = p.settings.observables;
    return how;
}

ConvergedResult convergedmodel(const Plan &p, double density_, std::vector<ProfilePoint> *profile)
{
    if (p.law)
        return solvelaw(*p.law, density_, lawsolve(p), profile);
    return solvecode(codemodel(p, density_), lawsolve(p), profile);
}

namespace {

// The radial modes of the converged model at `density`, by the same
// gravity: the fundamental and the first overtone; with `eigenfunction`,
// the fundamental's.
RadialModes convergedmodes(const Plan &p, double density_, std::vector<ModePoint> *eigenfunction)
{
    Modes found = p.law ? radialmodes(*p.law, density_, lawsolve(p), 2, eigenfunction)
                        : radialmodescode(codemodel(p, density_), Solve{}, 2, eigenfunction);
    RadialModes out;
    if (found.failure || found.omega2.empty())
        return out;
    out.omega2 = found.omega2[0];
    out.f0 = found.frequency[0];
    if (found.frequency.size() > 1)
        out.f1 = found.frequency[1];
    return out;
}

} // namespace

double centralpressure(const laws::Condition &model, const Settings &how)
{
    entermodel(model, how);
    return eos(density[0]);
}

Row row(const Plan &p, const Model &model, std::vector<ProfilePoint> *profile,
        std::vector<ModePoint> *eigenfunction)
{
    Row r;
    r.model = model.model;
    r.density = model.density;
    r.ingap = p.law && laws::gapholding(*p.law, model.density).has_value();
    laws::Condition code = codemodel(p, model.density);
    if (prescribed(p)) {
        r.pressure = centralpressure(code, p.settings);
        r.result = runmodel(code, p.settings);
    }
    if (p.settings.extrapolate) {
        Settings finer = p.settings;
        finer.divisor = 2 * p.settings.divisor;
        r.doubled = runmodel(code, finer);
        finer.divisor = 4 * p.settings.divisor;
        r.quadrupled = runmodel(code, finer);
    }
    if (converged(p))
        r.converged = convergedmodel(p, model.density, profile);
    // The modes need the star: a model without a surface has none.
    if (converged(p) && p.settings.modes && r.converged.surface)
        r.modes = convergedmodes(p, model.density, eigenfunction);
    if (p.settings.tableerror)
        r.tableerror = tableerror(p, model.density, r.converged);
    r.ending = ending(r.result, r.pressure, p.settings.steps);
    r.doubledending = ending(r.doubled, r.pressure, p.settings.steps);
    r.quadrupledending = ending(r.quadrupled, r.pressure, p.settings.steps);
    return r;
}

Ending ending(const Result &r, double pressure, int looplim_)
{
    if (r.pflagx == 1)
        return Ending::surface;
    // The shell loop runs only while the pressure lies above the cut-off,
    // so a model that starts at or below it has nothing but its centre.
    if (!(pressure > epsilon))
        return Ending::noshell;
    // Otherwise either every step was used, or the metric or the rotation
    // factor reached 0 first.
    return r.steps >= looplim_ ? Ending::steplimit : Ending::relativisticlimit;
}

double kilometres(double solarradii) { return solarradii * rsolar / 100000; }

const char *endingname(Ending e)
{
    switch (e) {
    case Ending::surface:
        return "surface";
    case Ending::steplimit:
        return "step limit";
    case Ending::relativisticlimit:
        return "relativistic limit";
    case Ending::noshell:
        return "no shell";
    }
    return "";
}

} // namespace sweep
