// The fixed screens of the DUDI VAROZU and small readers of its dialogue,
// shared by the dialogue tests of the section.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "harness.h"

namespace sketch {

// Holds the program's fixed screens as exact text and reads values back out of a finished run. A
// test hands the Outcome to dialogue, which drops everything up to the end of the main menu, and
// compares the rest with these constants joined in the order the screens should appear, so
// spacing, spelling and line ends must match byte for byte. For looser checks, has and numberafter
// pick a phrase or a value out of longer output, while wrotenofile looks at the run's directory
// instead of its text. The star table ends with a line end, so whichever question follows it
// starts on a new line.
const std::string startable =
    "Properties of well-known Main Sequence Stars & Polytrope Sketch.\n"
    "M.Schwarzschild Main Sequence chemistry X=0.75, Y=0.23, Z=0.02\n"
    "STAR       Derived Properties [Book] || Observed Properties || III=Giant\n"
    "NAME(Constella) M/Msun   R/Rsun  L/Lsun Distance mag m Spectrum->Tsurf\n"
    "Sun             1.0      1.0     1.0    1 AU    -26.74  G2       5770K\n"
    "Aldebaran(Tau)          40.0(bhm)125    68 LY    0.86   K5 III   3400K\n"
    "Altair(Aquila)                   11     16 LY    0.77   A7 V     8190K\n"
    "Antares(Sco)   10-15     700(bhm)9000   520 LY   0.92   M1 Ib    3100K\n"
    "Arcturus(Boo)    4        25(bhm)115    37 LY   -0.06   K2 III   4200K\n"
    "Bellatrix(Ori)                   4000   470 LY   1.64   B2 III   22100K\n"
    "Deneb(Cygnus)   25        60(bhm)60,000 1600 LY  1.26   A2 Ia    9700K\n"
    "Denebola(Leo)                    20     43 LY    2.14   A3 V     9360K\n"
    "Duhbe(Ursa Ma)                   145    105 LY   1.81   K0 III   5249K\n"
    "Eltanin(Draco)                   145    100 LY   2.22   K5 III   3780K\n"
    "Enif(Pegasus)                    5800   780 LY   2.31   K2 Ib    4460K\n"
    "Fomalhaut(P.A)             2(bhm)14     23 LY    1.17   A3 V     8990K\n"
    "Gienah(Corvus)                   1200   450 LY   2.6    B8 III   13400K(zom)\n"
    "Geinah(Cygnus)                   40      75 LY   2.46   K0 III   4720K\n"
    "Agena(Centaur)                   10,000 490 LY   0.66   B1 II    24200K?B1 V\n"
    "Hamal(Aries)                     70      75 LY   2.00   K2 III   4210K\n"
    "Regulus(Leo)              5(bhm) 160     85 LY   1.36   B7 V     13000K\n"
    "Rigel(Orion)     50      50(bhm) 57,000 900 LY   0.14   B8 Ia    12000K\n"
    "Sirius(Ca.Ma.)   2.35   1.8(bhm) 23     8.7 LY  -1.42   A1       10265K\n";

// No line end after the colon: answers from a file are not echoed, so the next screen follows the
// colon directly. For the answers 3 and 0 the dialogue is startable, this question and exitline
// with nothing between them.
const std::string starlistquestion =
    "Enter 0 to exit TOLVERI, or \n"
    "      1 to do a basic stellar variable or polytropic sketch:";

// The explanation and the menu of basic stellar variables, shown every pass.
const std::string basicmenu =
    "\nDUDI VAROZU - Eddington Standard Model Stars n=3, gamma=4/3.\n"
    "NOTE: Distances are rather directly measured via the parallax.\n"
    "If the magnitude m of the star is known and it's distance r has been\n"
    "determined, L/Lsun = 10**[[4.8 - [m + 5 - 5*log[r]]/2.5] \n"
    "where r is given in parsecs and 1 parsec = 3.26 light years,\n"
    "since by definition  I1/I2 = 10**[[2/5][m2 - m1]], so that \n"
    "[L1/L2][r2/r1]**2 = 10**[[2/5][m2 - m1]. Note at 10 pc, m_sun = 4.8.\n"
    "Masses M are determined by double-star orbit measurements for double\n"
    "stars, or are found from the mass-luminosity curve, where\n"
    "L = B[M]**x, where  3 < x[M] < 4.  Therefore,  M/Msun = [L/Lsun]**[1/x].\n"
    "From black-body radiation physics, the surface temperature of the star\n"
    "is determined by it's spectral type. Then the stellar radius R is\n"
    "determined from L = [4*pi*[R]**2]*(ac/4)*T**4, when L and T are known.\n"
    "Thus the distance r, the luminosity ratio L/Lsun, M/Msun, and radius R\n"
    "are in principle determined by simple equations from basic measurements.\n"
    "BASIC STELLAR VARIABLES - with & without bolometric corrections BC[T].\n"
    "ENTER 0 to list sample Main Sequence star data.\n"
    "      1 to find distance to star r from the parallax in seconds of arc.\n"
    "      2 L/Lsun, M/Msun, R/Rsun & M from r in LY, m, and Tsurface,w.BC.\n"
    "      3 L/Lsun, M/Msun, R/Rsun & M from r in LY, m, and Tsurface,w/o BC.\n"
    "      4 to estimate Tsurface from the spectral type.\n"
    "      5 to find just R/Rsun from the surface temp Tsurface and L/Lsun.\n"
    "      6 to continue on to the standard model polytrope calculations.\n"
    "      7 to abort : ";

// The header and chemistry menu of the polytrope section, shown every pass.
const std::string chemistrymenu =
    "\nPOLYTROPE SECTION - DUDI VAROZU\n"
    "In the Eddington Standard Model, stars are polytropes with gamma=4/3,\n"
    "and the molecular weight is how the chemistry of the star enters the\n"
    "model, influencing the ratio of gas pressure to radiation pressure.\n"
    "ENTER\n"
    "  0 to list typical Main Sequence star variables.\n"
    "  1 mu for M.Schwarzshild Main Seq. Chemistry, X=0.75, Y=0.23, Z=0.02.\n"
    "  2 mu for Halvesten Helium-Rich Chemistry, X= 0.63, Y=0.35, Z=0.02.\n"
    "  3 mu - Specify your own chemistry X,Y,Z, hydrogen, helium, heavy.\n"
    "  4 mu - Specify the molecular weight mu more precisely yourself.\n"
    "  5 to skip polytropic calc & restart DUDI VAROZU calc above.\n"
    "  6 \n"
    "  7 to abort: ";

// The question after a model of the polytrope section, with its line end.
const std::string closingquestion =
    "\nEnter 0 to restart DUDI VAROZU, or 1 to do another polytrope: \n";

// Has no line end, so a dialogue compared in full must stop right after this text. Its absence
// shows that a run whose input ended early did not take the normal exit.
const std::string exitline = "EXIT TOLVERI";

// What the run printed after the main menu.
inline std::string dialogue(const Outcome &r)
{
    // The first occurrence is the cut, so if the main menu were shown again its text would stay in
    // the result. A run that never reached the menu gives an empty string, which fails against any
    // expected screen.
    std::size_t at = r.out.find(mainmenutail);
    return at == std::string::npos ? std::string() : r.out.substr(at + mainmenutail.size());
}

// Matches case and spacing exactly, and an empty part is found in every string.
inline bool has(const std::string &s, const std::string &part)
{
    return s.find(part) != std::string::npos;
}

// The number printed right after the n-th (from 0) occurrence of `label`;
// a missing label gives a value no test expects.
inline double numberafter(const std::string &out, const std::string &label, int n = 0)
{
    // With n = 1 and the label "R = ", the text "R = 1 R = 2" is found first at 0, then at 6, and
    // the number is read from 6 + 4 = 10, giving 2.
    std::size_t at = out.find(label);
    // The test for npos must stay in the loop: npos + 1 wraps to 0, so the search would start over
    // and return an early occurrence in place of a missing one.
    for (int k = 0; k < n && at != std::string::npos; ++k)
        at = out.find(label, at + 1);
    if (at == std::string::npos)
        return -1e300;
    // strtod skips blanks and line ends before the number and stops at the first character that
    // cannot belong to it, so "60,000" reads as 60. A label that is present but has no number
    // after it gives 0, not -1e300.
    return std::strtod(out.c_str() + at + label.size(), nullptr);
}

// True when the run left nothing in its directory beside the harness's own files.
inline bool wrotenofile(const Outcome &r)
{
    // Only the top level is listed, so what lies inside .io does not matter, but a new
    // subdirectory counts as much as a new file. The directory must still exist when this is
    // called, or the iterator throws.
    for (const auto &entry : std::filesystem::directory_iterator(r.dir))
        if (entry.path().filename() != ".io")
            return false;
    return true;
}

} // namespace sketch
