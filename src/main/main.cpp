/*
 * Runs the program either from its command line or as a dialogue. The dialogue prints a banner,
 * asks for the kind of model, then enters, saves and processes the models in a fixed order. The
 * steps take no arguments from one another: they share global variables, above all novas, which
 * holds the menu choice.
 */
#include <cstdio>

#include "run/run.h"
#include "run/startup.h"
#include "screen.h"
#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/ending.h"
#include "state/lock.h"
#include "state/modelset.h"
#include "sweep/commandline.h"

namespace {

void banner()
{
    static const char *const stars[] = {
        "White dwarfs: 40 Eri B,  M = 0.45 solar masses STELLAR STRUCTURE CODE\n",
        "              Sirius B,  M = 1.05 solar masses        - TOLVERI -\n",
        "              Procyon B, M = 0.65 solar masses\n",
        "              10**6 < Central densities < 10**11 gr/cm**3\n",
        "Pulsars:      0531+21[Crab]          30.21  Hz    NEUTRON STARS\n",
        "              0833-45[Vela]          11.21  Hz\n",
        "              0525+21                0.267  Hz\n",
        "              1913+16[binary pulsar] 16.949 Hz\n",
        "              1859+54                1.526  Hz\n",
        "              0329+54                1.3996 Hz\n",
        "              1929+10                4.415  Hz\n",
        "              10**13 < Central densities < 10**16 gr/cm**3\n",
        "Main Sequence: Sun, M= 1 solar mass, use gamma = 4/3.\n",
        "Basic results for the models you define are written to tolveri.txt.\n",
        "Structure variables from the center to the surface are written\n",
        " to rororiri.txt, should you choose to record this extra data.\n",
        "THESE FILES ARE REWRITTEN when tolveri.exe is executed, so save files.\n",
    };
    std::printf("\n");
    std::printf("PELLINVASTRUM LIMIT SETS        Rev: 11/30/99  Quillmarsh\n");
    std::printf("for Windows 3.1/95/98/NT        Programmer:    Halvesten\n");
    showlines(stars);
}

// Leaves the choice in novas for main() to act on. The last prompt has no line end, so the answer
// is typed beside it.
void mainmenu()
{
    std::printf("Enter 0 for white dwarf model calculations,\n");
    std::printf("      1 for supernova core or neutron object model calculations,\n");
    std::printf("      2 for restart from interrupted execution of old model set,\n");
    std::printf("      3 to list typical Main Sequence stars.\n");
    std::printf("      4 for a DUDI VAROZU of an Eddington Standard Model Star: ");
    d = answer();
    novas = toint(d);
    std::printf("\n\n");
}

} // namespace

int main(int argc, char **argv)
{
    startup();
    int status = commandline(argc, argv);
    // A status of 0 or more is the program's exit status; a negative one goes on to the dialogue.
    if (status >= 0)
        return status;
    banner();
    setdef();
    mainmenu();
    // Has to follow mainmenu(), which sets novas; the other choices leave these entries as they
    // are.
    if (novas == 1)
        for (int k = 0; k < modelslots; ++k)
            dwarfz[k] = 26;
    if (novas == 3 || novas == 4) {
        sketchflag = 1;
        // The flag is set just before so that the first pass runs. Nothing in the loop itself
        // clears it, so a called function must do so to end it; the program then goes on to the
        // model steps below.
        while (sketchflag == 1) {
            if (novas == 3)
                listmainseq();
            // A separate test, not an else: were novas to become 4 during listmainseq(), this
            // would run in the same pass. This polytrope() takes no arguments and is not the one
            // in laws.
            if (novas == 4)
                polytrope();
        }
    }
    // Leftovers are removed only when the lock was obtained; the run goes on either way.
    if (lockdirectory())
        removeleftovers();
    // A restart then passes through the same steps as a new set.
    if (novas == 2)
        restore();

    changedefaults();
    std::printf("The structure file is RORORIRI.TXT\n");
    showconditioncodes();
    modelentry();

    // Order matters for the shared variables: jsave is set before save() runs, and m is cleared
    // only after it, just before processlist().
    jsave = j;
    save();
    m = 0;
    processlist();
    file_list();
    std::printf("Series End\n");
    return endstatus();
}
