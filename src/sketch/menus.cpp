/*
 * Drives the interactive session: the star list leads to a menu of calculators, and that leads to
 * a menu of chemistries for the standard model. Choices are read with answer() and cut to 16-bit
 * integers by toint(), so a word that is no number counts as 0. Control moves by plain calls and
 * returns, with pselect in each loop deciding whether its menu comes back. The abort choices end
 * the process from inside the loops instead of unwinding through them.
 */
#include <cstdio>
#include <cstdlib>

#include "screen.h"
#include "sketch/sketch.h"
#include "state/answers.h"
#include "state/ending.h"
#include "state/modelset.h"

namespace {

// The three ways out of the DUDI VAROZU; it opens no files, so only the
// screen can have failed.
[[noreturn]] void exittolveri()
{
    // Printed before endstatus() runs, since that call flushes stdout and turns a failed write
    // into exit status 1.
    std::printf("EXIT TOLVERI");
    std::exit(endstatus());
}

void basicmenu()
{
    // The last entry has no newline because it is the prompt for the answer that follows.
    static const char *const lines[] = {
        "\nDUDI VAROZU - Eddington Standard Model Stars n=3, gamma=4/3.\n",
        "NOTE: Distances are rather directly measured via the parallax.\n",
        "If the magnitude m of the star is known and it's distance r has been\n",
        "determined, L/Lsun = 10**[[4.8 - [m + 5 - 5*log[r]]/2.5] \n",
        "where r is given in parsecs and 1 parsec = 3.26 light years,\n",
        "since by definition  I1/I2 = 10**[[2/5][m2 - m1]], so that \n",
        "[L1/L2][r2/r1]**2 = 10**[[2/5][m2 - m1]. Note at 10 pc, m_sun = 4.8.\n",
        "Masses M are determined by double-star orbit measurements for double\n",
        "stars, or are found from the mass-luminosity curve, where\n",
        "L = B[M]**x, where  3 < x[M] < 4.  Therefore,  M/Msun = [L/Lsun]**[1/x].\n",
        "From black-body radiation physics, the surface temperature of the star\n",
        "is determined by it's spectral type. Then the stellar radius R is\n",
        "determined from L = [4*pi*[R]**2]*(ac/4)*T**4, when L and T are known.\n",
        "Thus the distance r, the luminosity ratio L/Lsun, M/Msun, and radius R\n",
        "are in principle determined by simple equations from basic measurements.\n",
        "BASIC STELLAR VARIABLES - with & without bolometric corrections BC[T].\n",
        "ENTER 0 to list sample Main Sequence star data.\n",
        "      1 to find distance to star r from the parallax in seconds of arc.\n",
        "      2 L/Lsun, M/Msun, R/Rsun & M from r in LY, m, and Tsurface,w.BC.\n",
        "      3 L/Lsun, M/Msun, R/Rsun & M from r in LY, m, and Tsurface,w/o BC.\n",
        "      4 to estimate Tsurface from the spectral type.\n",
        "      5 to find just R/Rsun from the surface temp Tsurface and L/Lsun.\n",
        "      6 to continue on to the standard model polytrope calculations.\n",
        "      7 to abort : ",
    };
    showlines(lines);
}

void chemistrymenu()
{
    static const char *const lines[] = {
        "\nPOLYTROPE SECTION - DUDI VAROZU\n",
        "In the Eddington Standard Model, stars are polytropes with gamma=4/3,\n",
        "and the molecular weight is how the chemistry of the star enters the\n",
        "model, influencing the ratio of gas pressure to radiation pressure.\n",
        "ENTER\n",
        "  0 to list typical Main Sequence star variables.\n",
        "  1 mu for M.Schwarzshild Main Seq. Chemistry, X=0.75, Y=0.23, Z=0.02.\n",
        "  2 mu for Halvesten Helium-Rich Chemistry, X= 0.63, Y=0.35, Z=0.02.\n",
        "  3 mu - Specify your own chemistry X,Y,Z, hydrogen, helium, heavy.\n",
        "  4 mu - Specify the molecular weight mu more precisely yourself.\n",
        "  5 to skip polytropic calc & restart DUDI VAROZU calc above.\n",
        "  6 \n",
        "  7 to abort: ",
    };
    showlines(lines);
}

} // namespace

// An answer of 1 runs polytrope() and then shows the list again, because pselect is still 1 when
// that call returns. An answer such as 2 ends the loop and goes back to the caller.
void listmainseq()
{
    std::int16_t pselect = 1;
    while (pselect == 1) {
        sublist();
        std::printf("Enter 0 to exit TOLVERI, or \n");
        std::printf("      1 to do a basic stellar variable or polytropic sketch:");
        d = answer();
        pselect = toint(d);
        if (pselect == 0)
            exittolveri();
        if (pselect == 1)
            polytrope();
    }
}

// Runs two menu loops in sequence. The first repeats until choice 6; the second repeats until
// choice 5, or until a 0 is given after a model. There is no way back from the second loop to the
// first except by returning and being called again.
void polytrope()
{
    std::int16_t pselect = 1;
    while (pselect != 0) {
        basicmenu();
        d = answer();
        std::int16_t basicsw = toint(d);
        // Truncation comes before this test, so -0.5 becomes 0 and lists the stars, while 1e9 is
        // clamped to 32767 and is caught here.
        if (basicsw < 0 || basicsw > 7) {
            std::printf("Entry Error. Defaulting to 6 = on to polytrope modeling.\n");
            basicsw = 6;
        }
        if (basicsw == 0) {
            sublist();
            // A pause: whatever is typed, the menu comes back.
            std::printf("Enter 1 continue: ");
            // The answer is not copied to pselect, so the pause cannot end the loop.
            d = anyanswer();
        }
        if (basicsw == 1)
            distancecal();
        if (basicsw == 2)
            luminosity();
        if (basicsw == 3)
            luminosity2();
        if (basicsw == 4)
            tsurf();
        if (basicsw == 5)
            stellarradius();
        if (basicsw == 6)
            pselect = 0;
        if (basicsw == 7)
            exittolveri();
    }

    // The first loop leaves pselect at 0, so without this reset the chemistry menu would be
    // skipped.
    pselect = 1;
    while (pselect != 0) {
        chemistrymenu();
        d = answer();
        std::int16_t chemsw = toint(d);
        // Unlike the first menu's default, which only moves on, this one starts a model at once
        // with chemistry 1.
        if (chemsw < 0 || chemsw > 7) {
            std::printf("Entry Error. Using 1 = Schwartzschild Chemistry as default.\n");
            chemsw = 1;
        }
        // standardmodel() sets up a molecular weight only for 1 to 4, so the other choices must
        // not reach it.
        if (chemsw >= 1 && chemsw <= 4) {
            standardmodel(chemsw);
            // Any answer but 0 goes on to another polytrope.
            std::printf("\nEnter 0 to restart DUDI VAROZU, or");
            std::printf(" 1 to do another polytrope: ");
            d = answer();
            // The answer itself becomes the loop condition after truncation, so 0.5 restarts just
            // as 0 does, and -1 stays in the loop.
            pselect = toint(d);
            std::printf("\n");
        }
        // The menu's item 6 has no text of its own and lists the stars as 0 does.
        if (chemsw == 0 || chemsw == 6) {
            sublist();
            std::printf("Enter 1 to continue: ");
            d = anyanswer();
        }
        if (chemsw == 5)
            pselect = 0;
        if (chemsw == 7)
            exittolveri();
    }
}
