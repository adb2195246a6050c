#include <cstdio>

#include "print/print.h"
#include "state/files.h"
#include "state/modelset.h"
#include "structure/integrator.h"
#include "structure/structure.h"

namespace {

const char *const structname = "rororiri.txt";

} // namespace

void structopen()
{
    if (openflag == 1)
        return;
    // A resumed set adds its profiles after those of the interrupted run,
    // even when the file could not be reopened at the restart itself.
    fp2 = resumed == 1 ? openappend(structname) : openfresh(structname);
    // A file that would not open leaves openflag at 0, so the next model
    // that asks for a profile tries again.
    if (fp2)
        openflag = 1;
}

void structresume()
{
    resumed = 1;
    // Whatever the restart file said, the flag tells whether the file is open.
    openflag = fp2 ? 1 : 0;
    structopen();
}

void structclose()
{
    if (!fp2)
        return;
    std::fprintf(fp2, "\n\n");
    closestream(fp2, structname);
    fp2 = nullptr;
    std::printf("\nClose RORORIRI.TXT\n");
}

void newtonianheader(double ro0, double omega)
{
    if (!fp2)
        return;
    std::fprintf(fp2, "\n\nNewtonian structure.  Central density = %e\n", ro0);
    std::fprintf(fp2, "Cond.code = %d  ", condition[m]);
    std::fprintf(fp2, "Omega = %e rad/sec, rotate =%d\n", omega, rotate);
    std::fprintf(fp2, "Stellar Model Number = %d\n\n", m);
    std::fprintf(fp2, "density      radius/Rsolar     mass/Msolar  ");
    std::fprintf(fp2, "pressure \n\n");
}

void newtonianline(double ro, double radius, double mass, double p)
{
    if (!fp2)
        return;
    print::fprintf(fp2, " %e   %e    %e    %e\n", ro, radius, mass, p);
}

void genrelheader(double ro0)
{
    if (!fp2)
        return;
    std::fprintf(fp2, "\n\nGeneral relativistic structure.  ");
    if (condition[m] == 8)
        std::fprintf(fp2, "Neutron star. ");
    std::fprintf(fp2, "Central density = %e  \n", ro0);
    std::fprintf(fp2, "Cond.code = %d  ", condition[m]);
    std::fprintf(fp2, "List element = %d\n\n", m);
    std::fprintf(fp2, " Density, R/Rsolar, M/Msolar, pressure, sqrt[g00]\n\n");
}

void genrelline(double ro, double radius, double mass, double p, double relfac)
{
    if (!fp2)
        return;
    print::fprintf(fp2, "%e  %e  %e  %e", ro, radius, mass, p);
    print::fprintf(fp2, "  %e\n", relfac);
}
