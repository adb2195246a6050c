/*
 * Prepares a run before its models are typed. setdef fills the model slots with starting values,
 * and changedefaults asks for the step limit, the step divisor and the quark switch, which the
 * whole set shares, and turns rotation on. setdef has to run before model entry, since it would
 * wipe typed answers. Numbers pass through toint, which truncates and clamps them to 16 bits, so
 * the checks here look at the typed or the converted value as each needs.
 */
#include <cstdio>

#include "run/entryrules.h"
#include "run/run.h"
#include "screen.h"
#include "state/answers.h"
#include "state/modelset.h"

namespace {

// Step limit and divisor are 16-bit integers.
void cutwarning(const char *what, double typed)
{
    // Needs the number as typed, since the clamp hides the excess: 40000 is reported here and
    // stored as 32767.
    if (typed > 32767.0)
        std::fprintf(stderr, "tolveri: %s %g is above 32767 and is cut to 32767\n", what, typed);
}

} // namespace

void setdef()
{
    for (int k = 0; k < modelslots; ++k) {
        density[k] = 0;
        rotation[k] = 0;
        massratio[k] = 0;
        massinner[k] = 0;
        radiusratio[k] = 0;
        majorratio[k] = 0;
        binding_energy[k] = 0;
        thermal_energy[k] = 0;
        moment[k] = 0;
        redshift[k] = 0;
        ct[k] = 0;
        lumin[k] = 0;
        tc[k] = 0;
        teff[k] = 0;
        condition[k] = 0;
        calstruc[k] = 0;
        steps[k] = 0;
        flyapart[k] = 0;
        pflagx[k] = 0;
        // Alpha, Z and A matter even when entry does not ask for them: alpha is asked just for
        // codes that take it, Z and A just when novas is 0. The chemistry prompt lists 26 and 56.0
        // as iron.
        alphax[k] = 0.3333;
        dwarfz[k] = 26;
        dwarfa[k] = 56.0;
    }
}

void changedefaults()
{
    // From here an interrupt tells the user that the set being typed is lost before it ends the
    // run; entrysaved puts the default handling back.
    guardentry();
    static const char *const steptable[] = {
        "   For          ro < 10**9,  dr = 10.0 km/(step divisor).\n",
        "   For 10**9  < ro < 10**10, dr =  5.0 km/(step divisor).\n",
        "   For 10**10 < ro < 10**12, dr = 5.0 km/(step divisor).\n",
        "   For 10**12 < ro < 10**13, dr = 2.0 km/(step divisor).\n",
        "   For 10**13 < ro < 10**14, dr = 2.0 km/(step divisor).\n",
        "   For 10**14 < ro < 10**15, dr = 0.5 km/(step divisor).\n",
        "   For 10**15 < ro < 10**17, dr = 0.1 km/(step divisor).\n",
        "   For 10**17 < ro < 10**19, dr = 0.1 km/(step divisor).\n",
        "   For 10**19 < ro,          dr = 0.05 km/(step divisor).\n",
    };
    std::printf("ADAPTIVE STEP WIDTH CONDITIONS FOR INTEGRATION\n");
    std::printf("Default pre-selected radial step divisor   = %d.\n", step_size);
    std::printf("Radial step adaptive.\n");
    std::printf("  Typical neutron star radius = 45 km\n");
    std::printf("  Typical white dwarf radius =  3331 km\n");
    if (novas == 0 || novas == 1)
        showlines(steptable);
    std::printf("Limiting number of radial steps per model = %d.\n", looplim);
    std::printf("Enter 1 to modify, else 0 for the recommended default: ");
    d = answer();
    if (toint(d) == 1) {
        std::printf("Default loop limit is %d. Enter new limit: ", looplim);
        d = answer();
        cutwarning("step limit", d);
        looplim = toint(d);
        // A limit of 0 or less is kept with a warning, unlike the divisor below, which is asked
        // until it is usable.
        if (looplim <= 0)
            std::fprintf(stderr, "tolveri: step limit %d is not above 0: taken as typed; no model "
                                 "takes a step\n", looplim);
        // The radial step is divided by the divisor, so it must be 1 or more.
        for (;;) {
            std::printf("\nEnter radial step integer divisor, 1,2,3,4,5,... ");
            std::printf("\nSuggested value is 5: ");
            d = answer();
            // The truncated value is tested because it is the one stored: 0.9 becomes 0 and is
            // asked again, 1.9 becomes 1 and is taken.
            if (!divisorfault(toint(d)))
                break;
            std::printf("\nError: enter a step divisor of 1 or more \n");
        }
        // Placed after the loop so that the cut is reported for the accepted answer.
        cutwarning("step divisor", d);
        step_size = toint(d);
        std::printf("\n\n");
    }
    std::printf("Enter 1 for limiting with quark-model EOS, else 0 regulation default: ");
    d = answer();
    quarks = toint(d);
    std::printf("\n\n");
    std::printf("Rotating models used. ");
    // Set without asking, so modelentry, run after this, asks a rotation for each model; greens at
    // 0 selects the spherical approximation text in the report's screen echo.
    rotate = 1;
    greens = 0;
}

// The codes are also listed in entercondition and in the report's header, each in its own wording,
// so a new code needs a line in all three.
void showconditioncodes()
{
    static const char *const legend[] = {
        "\n 0 - Newtonian gravity, unscreened electron gas. ",
        "   CONDITION CODES\n",
        " 1 - General relativistic gravity only.\n",
        " 2 - Newtonian, es-screened,         3 - Gen Rel, es-screened\n",
        " 4 - Newtonian,neutronization,       5 - Gen Rel, neutronization,\n",
        " 6 - Newtonian,neutroniz.&screening. 7 - Gen Rel, neut.& screening\n",
        " 7 - General relativity, neutroniz. & elec. screening.\n",
        " 8 - General relativity, pure Fermi neutron gas.\n",
        " 9 - Harrison-Wheeler, Newtonian gravity\n",
        "10 - Harrison-Wheeler EOS, general relativity\n",
        "11 - Harrison-Wheeler EOS, general rel., screening.\n",
        "12 - Baym-Bethe-Pethick EOS, lin.approx.,gen. relativity.\n",
        "13 - Bowers&Deeming nonrel. degen. neutron gas, GR.\n",
        "14 - Bowers&Deeming nonrel. degen. n. gas, GR, & quark limit\n",
        "15 - Neutron object as non-charge-screened D-Quark gas.\n",
        "16 - Neutron object as charge-screened D-quark gas.\n",
        "17 - Relativistic Neutron gas with Tolveri-like eos.\n",
    };
    showlines(legend);
}
