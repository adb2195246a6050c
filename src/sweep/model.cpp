#include "conditioncodes.h"
#include "constants.h"
#include "eos/eos.h"
#include "run/run.h"
#include "state/modelset.h"
#include "structure/integrator.h"
#include "sweep/model.h"

namespace sweep {

void entermodel(const Options &o, double density_)
{
    setdef();
    novas = o.neutron ? 1 : 0;
    looplim = static_cast<std::int16_t>(o.steps);
    step_size = static_cast<std::int16_t>(o.divisor);
    quarks = static_cast<std::int16_t>(o.quarks);
    rotate = 1;
    greens = 0;
    alpha = 0.3333;
    ro00 = 0.0;
    m = 0;
    j = 1;
    jsave = 1;
    model0 = 1;

    density[0] = density_;
    rotation[0] = o.rotation * twopi;
    if (!o.neutron) {
        dwarfz[0] = static_cast<std::int16_t>(o.z);
        dwarfa[0] = o.a;
    }
    condition[0] = static_cast<std::int16_t>(o.code);
    if (codes::takesalpha(o.code)) {
        alpha = o.alpha;
        alphax[0] = o.alpha;
    }
    calstruc[0] = 0;
}

Result runmodel(const Options &o, double density_)
{
    entermodel(o, density_);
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

bool prescribed(const Options &o) { return o.solver != Solver::converged; }

bool converged(const Options &o) { return o.solver != Solver::prescribed; }

bool tov(const Options &o) { return o.law || codes::relativistic(o.code); }

laws::Condition codemodel(const Options &o, double density_)
{
    laws::Condition in;
    in.code = o.code;
    in.density = density_;
    // A neutron set is the reset's iron, Z 26 and A 56, as runmodel leaves it.
    in.z = o.neutron ? 26 : o.z;
    in.a = o.neutron ? 56.0 : o.a;
    in.alpha = o.alpha;
    in.quarks = o.quarks == 1;
    in.neutronset = o.neutron;
    return in;
}

ConvergedResult convergedmodel(const Options &o, double density_,
                               std::vector<ProfilePoint> *profile)
{
    if (o.law)
        return solvelaw(*o.law, density_, Solve{}, profile);
    return solvecode(codemodel(o, density_), Solve{}, profile);
}

double centralpressure(const Options &o, double density_)
{
    entermodel(o, density_);
    return eos(density[0]);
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
