#include <cstdio>

#include "conditioncodes.h"
#include "constants.h"
#include "run/run.h"
#include "state/modelset.h"
#include "structure/structure.h"

namespace {

// The screen block of model m once it is finished.
void modelblock()
{
    std::printf("\n\nVAVUVOVO MODEL = %d of %d models\n", m, j);
    std::printf("Starting density = %e  grams per cubic cm\n", density[m]);
    std::printf("Rotational velocity = %e rev/sec\n", rotation[m] / twopi);
    std::printf("Steps = %d\n", steps[m]);
    std::printf("Structure file stored = %d\n", calstruc[m]);
    std::printf("Radius in solar units = %e\n", radiusratio[m]);
    std::printf("MASS in solar units   = %e\n", massratio[m]);
    std::printf("MASS lower limit      = %e\n", massinner[m]);
    std::printf("Cond.code = %d\n", condition[m]);
    std::printf("polar axis = %e km, ", radiusratio[m] * rsolar / cmperkm);
    std::printf("equitorial axis = %e km\n", majorratio[m] * rsolar / cmperkm);
    double e = 0;
    if (ellipticity(radiusratio[m], majorratio[m], e))
        std::printf("Ellipticity = %e\n", e);
    else
        std::printf("Fast rotation domain error. Ellipticity undefined.\n");
    std::printf("Binding energy = %e\n", binding_energy[m]);
    std::printf("Thermal energy = %e\n", thermal_energy[m]);
    std::printf("Moment of inertia = %e\n", moment[m]);
    std::printf("Flyapart = %d\n", flyapart[m]);
    std::printf("Redshift = %e  END MODEL %d of %d.\n\n", redshift[m], m, j);
}

} // namespace

void processlist()
{
    std::printf("\n\n VAVUVOVO DATA STREAM \n\n");
    if (quarks == 1)
        std::printf("Quark model = %d\n", quarks);
    if (rotate == 1)
        std::printf("Rotations are on.\n\n");
    while (m < j) {
        process();
        modelblock();
        ++m;
    }
}

void process()
{
    starcal();
    warnmodel();
    model0 = 0;
    // During the checkpoint j counts the finished models, which the report
    // lists, while the restart file carries the whole set from jsave.
    jsave = j;
    j = m + 1;
    video = 0;
    std::printf("BUILDING TOLVERI.TXT & RESTART SAVE FILES. DO NOT INTERRUPT.\n");
    file_list();
    save();
    std::printf("TOLVERI.TXT REPORT FILE M SAVED, also RESTART.TXT.\n");
    video = 1;
    j = jsave;
}

bool starcal()
{
    radiusratio[m] = 1.0;
    massratio[m] = 1.0;
    // No integrator for a code that does not exist: the model is reported
    // with radius and mass 1.
    if (!codes::exists(condition[m]))
        return false;
    if (codes::of(condition[m]).relativistic)
        genrel();
    else
        newtonian();
    return true;
}
