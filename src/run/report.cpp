#include <cstdarg>
#include <cstdio>

#include "conditioncodes.h"
#include "constants.h"
#include "print/print.h"
#include "run/run.h"
#include "screen.h"
#include "state/files.h"
#include "state/modelset.h"

namespace {

const char *const reportname = "tolveri.txt";

// The report being written; nullptr when it could not be created, and the
// screen then still receives every line it would have.
std::FILE *report = nullptr;

// Writes `text` with `values` to the report and, when `show` is true,
// `screen` with the same values on the screen.
void emit(const char *text, const char *screen, bool show, va_list values)
{
    va_list again;
    va_copy(again, values);
    if (report)
        print::vfprintf(report, text, values);
    if (show)
        print::vfprintf(stdout, screen, again);
    va_end(again);
}

// How a report line is echoed on the screen: not at all, as the file text
// when `video` is 1, or as the file text whatever `video` holds.
enum Echo { none, same, always };

__attribute__((format(printf, 1, 3))) void line(const char *text, Echo echo, ...)
{
    va_list values;
    va_start(values, echo);
    emit(text, text, echo == always || (echo == same && video == 1), values);
    va_end(values);
}

// A report line whose screen echo, shown when `video` is 1, has a text of
// its own that takes the same values.
__attribute__((format(printf, 1, 3), format(printf, 2, 3))) void
lineandscreen(const char *text, const char *screen, ...)
{
    va_list values;
    va_start(values, screen);
    emit(text, screen, video == 1, values);
    va_end(values);
}

void header()
{
    static const char *const key[] = {
        "0 = newtonian gravitation,      1 = general relativity\n",
        "2 = newtonian, es-screened,     3 = gen rel, es-screened\n",
        "4 = newton, w neutronization,   5 = gr, w neutronization\n",
        "6 = newton, w screening and neutronization\n",
        "7 = gr, w screening and neutronization\n",
        "8 = gr, w purely neutrons\n",
        "9 = Harrison-Wheeler, newtonian\n",
        "10 = Harrison-Wheeler, gen. rel.\n",
        "11 = Harrison-Wheeler, gen.rel., screening.\n",
        "12 = Baym-Bethe EOS\n",
        "13 = Bowers&Deeming non-rel. degen neutron gas\n",
        "14 = Bowers&Deeming non-rel. degen n. gas w quark lim\n",
        "15 = Neutron object as non-screened D-Quark gas\n",
        "16 = Neutron object as U-quark-screened D-Quark gas\n",
        "17 = Relativistic Neutron gas with Tolveri-like EOS\n",
    };
    line("\n\nPellinvastrum Limit Set Results\n\n", same);
    if (novas == 0)
        line("White Dwarf &/or Supernova Core Set Condition Code Key\n\n", same);
    if (novas == 1)
        line("Supernova Cores, Z = 26\n\n", same);
    for (const char *text : key)
        line("%s", none, text);
    line("Model      Number of Models = %d\n", same, jsave);
}

// The rotation lines of model k with polar radius rp and equatorial radius
// re, solar radii.
void rotationlines(int k, double rp, double re)
{
    lineandscreen("angular rev/sec = %f \n", "angular rev/sec = %f  ", rotation[k] / twopi);
    line("ang.velocity = %e  rad/sec\n", same, rotation[k]);
    line("polar R in km = %e\n", same, rp * rsolkm);
    line("equitorial R in km = %e  ", same, re * rsolkm);
    // The file shows 0 where the equator lies inside the pole; the screen
    // shows why, whatever the echo switch.
    double e = 0;
    if (!ellipticity(rp, re, e))
        std::printf(" Fast Rotation Flyapart Exception.\n");
    line("ellipticity e = %f \n", same, e);
    lineandscreen("flyapart = %d\n", "flyapart = %d ", flyapart[k]);
    lineandscreen("redshift = %e\n\n", "redshift = %e\n", redshift[k]);
}

void results(int k)
{
    double rp = radiusratio[k];
    double re = majorratio[k];
    line("\nmodel=%d      condition code = %d\n", same, k, condition[k]);
    line("step differential dr = %e cm\n", none, drx[k]);
    line(" dr x steps[m] = %e cm, %e km\n", none, steps[k] * drx[k], steps[k] * drx[k] / cmperkm);
    line("central density = %e gr/cm3, ", same, density[k]);
    line("Z[start] = %d,", same, dwarfz[k]);
    line("  A = %f\n", same, dwarfa[k]);
    line("rp =  %e solar radii", same, rp);
    line("  =  %e km\n", same, rp * rsolkm);
    if (codes::takesalpha(condition[k]))
        line("D-quark alpha = %f\n", always, alphax[k]);
    if (pflagx[k] == 1)
        line("Pressure < epsilon on exit from integration.\n", none);
    else
        line("Pressure not < epsilon on exit from integration.\n", none);
    lineandscreen("M [upper limit] = %e solar masses  \n", "M[upper limit]= %e M_sun, ",
                  massratio[k]);
    lineandscreen("M [lower limit] = %e solar masses\n", "M[lower limit]= %e M_sun.\n",
                  massinner[k]);
    lineandscreen("structure file stored =  %d\n", "structure file stored =  %d  ",
                  calstruc[k]);
    line("steps = %d  \n", same, steps[k]);
    line("binding energy = %e ergs\n", same, binding_energy[k]);
    line("internal thermal energy = %e ergs\n", same, thermal_energy[k]);
    line("moment of inertia [cgs] = %e \n", same, moment[k]);
    if (rotate == 1)
        rotationlines(k, rp, re);
}

void trailer()
{
    static const char *const spherical[] = {
        "Spherically symmetric grav field + centrifugal potential\n",
        " approximation. Fast calculation. Good until appreciable\n",
        " deviations from spherical symmetry occur.\n",
    };
    static const char *const green[] = {
        "Green's functions used calculating gravitational field\n",
        " + centrifugal potential. Good for appreciable deviation\n",
        " from spherical symmetry. Time-consuming calculation.\n\n",
    };
    lineandscreen("\nLooplim = %d\n", "Looplim = %d\n", looplim);
    line("Step divisor = %d, rotate = %d\n", same, step_size, rotate);
    line("Quark EOS above 1.44 x 10**16 = %d\n", same, quarks);
    if (video == 1 && rotate == 1) {
        if (greens == 0)
            showlines(spherical);
        if (greens == 1)
            showlines(green);
    }
}

// The inputs of every model of the set, finished or not.
void inputlist()
{
    line("\n\nINITIAL SETUP. %d models in the set.\n\n", none, jsave);
    for (int k = 0; k < jsave; ++k) {
        line("model %d   ro0 = %e, ", none, k, density[k]);
        line("condition_code = %d ", none, condition[k]);
        line(" Z = %d, A = %f \n", none, dwarfz[k], dwarfa[k]);
        line("    calstruc = %d, ", none, calstruc[k]);
        line("rev/sec = %f\n", none, rotation[k] / twopi);
    }
    line("\n\n", none);
}

} // namespace

void file_list()
{
    if (video == 1)
        std::printf("NBACKUP TO DISK OF PRINCIPAL RESULTS: Opening tolveri.txt\n");
    report = openwhole(reportname);
    header();
    for (int k = 0; k < j; ++k)
        results(k);
    trailer();
    inputlist();
    closewhole(report, reportname);
    report = nullptr;
    if (video == 1)
        std::printf("THE SUMMARY RESULTS WERE WRITTEN INTO tolveri.txt.\n");
    std::printf("  File tolveri.txt was written to the current tolveri.exe directory.\n");
    std::printf("  All detailed center-to-surface stucture is written into rororiri.txt.\n");
}
