/*
 * Asks on the terminal for a set of models, one pass of a loop per model, and stores the answers
 * in the model-set arrays. modelentry drives it: the global j is the slot being filled, which the
 * helpers read, and it rises after the last question of a pass, so on return it is the number of
 * models typed. A density or alpha that its rule refuses is asked again, while an unusable Z, A or
 * rotation is kept and explained on stderr. Some questions depend on rotate, novas and the
 * condition code, so the slots must hold defaults beforehand.
 */
#include <cmath>
#include <cstdio>

#include "conditioncodes.h"
#include "constants.h"
#include "run/entryrules.h"
#include "run/run.h"
#include "screen.h"
#include "state/answers.h"
#include "state/modelset.h"

namespace {

// Entry takes these values as it always has, and says on stderr what
// becomes of them.
void saytaken(const char *what, double v, const char *unit, const char *why, const char *then)
{
    // The format puts no space between the number and its unit, so a unit must bring its own, as "
    // g/cm^3" does; Z and A pass an empty one.
    std::fprintf(stderr, "tolveri: model %d: %s %g%s %s: taken as typed; %s\n", j, what, v, unit,
                 why, then);
}

const char *const unresumable = "no nucleus has it, and a resume of this set from restart.txt "
                                "refuses it";

// Central density, refused from 1.1e20 g/cm^3 up and asked again.
void enterdensity()
{
    for (;;) {
        std::printf("Enter the central density for model=%d in scientific notation:", j);
        den = answer();
        std::printf("entered %e.\n", den);
        // A rule gives nullptr for a value it takes, so the negation is the accepting branch. Zero
        // and negative densities come through here and are then reported. A refused number stays
        // in den but never reaches density[j].
        if (!densityfault(den)) {
            density[j] = den;
            if (!(den > 0))
                saytaken("central density", den, " g/cm^3", "is not above 0",
                         "the model is no star");
            return;
        }
        std::printf("\nError: enter a density < 1.1e20 \n");
    }
}

// The answer is in rev/sec but the slot holds rad/sec; whoever prints rev/sec from it must divide
// by twopi, as the report does.
void enterrotation()
{
    std::printf("Enter floating-point rotation in revolutions/sec [try 0.0]: ");
    d = answer();
    rotation[j] = d * twopi;
    std::printf("entered %e rev/sec\n", d);
    std::printf("        %e rad/sec\n", rotation[j]);
    // A finite answer can still overflow in the product: 1e308 rev/sec becomes infinite.
    // rotationfault takes plus infinity and refuses minus infinity, so the words about resuming
    // appear for -1e308 but not for 1e308.
    if (!std::isfinite(rotation[j]))
        saytaken("rotation", d, " rev/sec", "is infinite in rad/sec",
                 rotationfault(rotation[j]) ? "the model is no star, and a resume of this set "
                                              "from restart.txt refuses it"
                                            : "the model is no star");
}

void enterchemistry()
{
    std::printf("Chemistry Select: Z[C,Mg,Si,S,Fe] = 6,12,14,16,26\n");
    std::printf("Enter integer typical nuclear Z for this white dwarf model:  ");
    d = answer();
    dwarfz[j] = toint(d);
    std::printf("       entered Z = %d for Wigner-Seitz corr.\n", dwarfz[j]);
    // The stored integer is tested, not the typed number: 0.9 is truncated to 0 and reported,
    // though 0.9 itself would satisfy the rule.
    if (const char *why = positivefault(dwarfz[j]))
        saytaken("Z", dwarfz[j], "", why, unresumable);
    std::printf("Chemistry, atomic number A[C,Mg,Si,S,Fe] = 12.0,24.0,26.0,30.0,56.0\n");
    std::printf("Enter floating-point nuclear A for white dwarf model:  ");
    d = answer();
    dwarfa[j] = d;
    std::printf("       entered A = %lf \n", dwarfa[j]);
    if (const char *why = positivefault(dwarfa[j]))
        saytaken("A", dwarfa[j], "", why, unresumable);
}

// The code is stored without a check. For one that does not exist, starcal runs no integrator and
// leaves radius and mass at 1.
void entercondition()
{
    static const char *const legend[] = {
        "ENTER condition code, [0 is the original used by Pellinvastrum]\n",
        "0=unscreened with Newtonian gravity, ignores elec. pressure screening,\n",
        "1=unscreened with General Relativistic gravity,\n",
        "2=pressure electrostatically screened and using Newtonian gravity,\n",
        "3=pressure electrostatically screened using General Relativity,\n",
        "4 = Newtonian, with neutronization,   5 = GR, with neutronization,\n",
        "6 = Newtonian, with electrostatic screening and neutronization,\n",
        "7 = GR, with electrostatic screening and neutronization,\n",
        "8 = GR, with purely neutrons,\n",
        "9 = Harrison-Wheeler, with Newtonian gravitation.\n",
        "10 = Harrison-Wheeler EOS, general relativistic gravitation.\n",
        "11 = Harrison-Wheeler, GR gravity, with elect. pressure screening.\n",
        "12 = Baym-Bethe Equation Of State,\n",
        "13 = Bowers & Deeming non-relativistic degenerate neutron gas,\n",
        "14 = Bowers & Deeming non-rel. degen. neutron gas with quark limit,\n",
        "15 = Neutron object as a non-screened D-Quark gas\n",
        "16 = Neutron object as U-quark-screened D-Quark gas\n",
        "17 = Relativistic Neutron gas with Tolveri-like Eqn. Of State,\n",
        "Defined condition codes include 0-17 [try 0]: ",
    };
    showlines(legend);
    d = answer();
    condition[j] = toint(d);
    std::printf("\n");
}

// The D-quark mass divides the quark relativity parameter, so it must be
// above 0.
void enteralpha()
{
    for (;;) {
        std::printf("Enter alpha for D-Quark mass = alpha x neutron_mass: ");
        // Kept in a local until accepted, so that a refused value changes neither alpha nor
        // alphax[j].
        double typed = answer();
        if (!positivefault(typed)) {
            alpha = typed;
            alphax[j] = typed;
            std::printf("\n");
            return;
        }
        std::printf("\nError: enter an alpha > 0 \n");
    }
}

// Called before j rises, hence the j + 1. With looplim 1000 and the third model being typed (j =
// 2), worst is 1000 * 36 = 36000 seconds, shown as 10 hours, and modern is 329.835 seconds, shown
// as about 5.5 minutes.
void estimate()
{
    std::int16_t n = j + 1;
    // The product is a double so that the divisions by 60 below keep their fractions.
    double worst = looplim * static_cast<double>(12 * n);
    double hours = worst / 60 / 60;
    double modern = looplim * (n * 0.109945);
    double minutes = modern / 60;
    std::printf("TOLVERI can process a maximum of 100 models per run.\n");
    std::printf("Number of Models = %d, Approximate worst 80386 runtime = %f hours.\n", n, hours);
    std::printf("Use modern laptop. Approximate 233Mhz Pentium runtime = %f min.\n\n", minutes);
    std::printf("A 233Mhz Pentium machine runs TOLVERI in a blur with a barely\n");
    std::printf("discernable loop counter for < 4 min. x number_models_in_list.\n\n");
}

} // namespace

void modelentry()
{
    std::printf("For each line: Enter central density, conditioncode,");
    std::printf(" structurecal = 1 or 0\n");
    std::printf("             1 to continue, 0 to stop series\n");
    std::printf("Structure cal = 0, -> TOLVERI.TXT,");
    std::printf(" = 1 -> RORORIRI.TXT,TOLVERI.TXT\n");
    gocode = 1;
    std::printf("Enter list of central densities, limit 100. \n");
    std::printf("Typical WD to Neutron star densities: 1.0e7 < ro < 1.0e16 gr/cm**3\n");
    std::printf("Solar central density = 7.635e1 gr/cm**3. Try dwarf 5.0e8 gr/cm**3\n");
    j = 0;
    while (gocode == 1) {
        enterdensity();
        if (rotate == 1)
            enterrotation();
        if (novas == 0)
            enterchemistry();
        entercondition();
        // Must follow entercondition, whose stored code decides whether alpha is asked. Without
        // the question alphax[j] keeps its earlier value, 0.3333 after setdef.
        if (codes::takesalpha(condition[j]))
            enteralpha();
        std::printf("Enter 1 to make a big structure file, else 0 for tolveri.txt only: ");
        d = answer();
        calstruc[j] = toint(d);
        std::printf("\n");
        estimate();
        std::printf("Enter 1 to continue data entry for next model star, else 0: ");
        d = answer();
        gocode = toint(d);
        std::printf("\n\n");
        ++j;
        // j is already the next slot here, and at modelslots there is none, so another pass would
        // write past the arrays. The message appears just when the user asked to go on.
        if (gocode == 1 && j == modelslots) {
            std::printf("The model set is full: 100 models.\n\n");
            gocode = 0;
        }
    }
}
