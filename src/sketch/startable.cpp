/*
 * Holds the star table as fixed text and hands it to showlines() in one call. Nothing is parsed or
 * stored, so changing the Sun's 5770K here leaves the 5770 that starradius() divides by as it is.
 */
#include <cstdio>

#include "screen.h"
#include "sketch/sketch.h"

// Both listmainseq() and the two menus of polytrope() call this and then print a prompt of their
// own, so it neither asks for an answer nor waits for one.
void sublist()
{
    // Text only: the calculators take none of these values.
    static const char *const lines[] = {
        "Properties of well-known Main Sequence Stars & Polytrope Sketch.\n",
        "M.Schwarzschild Main Sequence chemistry X=0.75, Y=0.23, Z=0.02\n",
        "STAR       Derived Properties [Book] || Observed Properties || III=Giant\n",
        "NAME(Constella) M/Msun   R/Rsun  L/Lsun Distance mag m Spectrum->Tsurf\n",
        "Sun             1.0      1.0     1.0    1 AU    -26.74  G2       5770K\n",
        "Aldebaran(Tau)          40.0(bhm)125    68 LY    0.86   K5 III   3400K\n",
        "Altair(Aquila)                   11     16 LY    0.77   A7 V     8190K\n",
        "Antares(Sco)   10-15     700(bhm)9000   520 LY   0.92   M1 Ib    3100K\n",
        "Arcturus(Boo)    4        25(bhm)115    37 LY   -0.06   K2 III   4200K\n",
        "Bellatrix(Ori)                   4000   470 LY   1.64   B2 III   22100K\n",
        "Deneb(Cygnus)   25        60(bhm)60,000 1600 LY  1.26   A2 Ia    9700K\n",
        "Denebola(Leo)                    20     43 LY    2.14   A3 V     9360K\n",
        "Duhbe(Ursa Ma)                   145    105 LY   1.81   K0 III   5249K\n",
        "Eltanin(Draco)                   145    100 LY   2.22   K5 III   3780K\n",
        "Enif(Pegasus)                    5800   780 LY   2.31   K2 Ib    4460K\n",
        "Fomalhaut(P.A)             2(bhm)14     23 LY    1.17   A3 V     8990K\n",
        "Gienah(Corvus)                   1200   450 LY   2.6    B8 III   13400K(zom)\n",
        "Geinah(Cygnus)                   40      75 LY   2.46   K0 III   4720K\n",
        "Agena(Centaur)                   10,000 490 LY   0.66   B1 II    24200K?B1 V\n",
        "Hamal(Aries)                     70      75 LY   2.00   K2 III   4210K\n",
        "Regulus(Leo)              5(bhm) 160     85 LY   1.36   B7 V     13000K\n",
        "Rigel(Orion)     50      50(bhm) 57,000 900 LY   0.14   B8 Ia    12000K\n",
        "Sirius(Ca.Ma.)   2.35   1.8(bhm) 23     8.7 LY  -1.42   A1       10265K\n",
    };
    // The array takes its length from its entries, so a star can be added without a count to
    // update. Each row carries its own newline, and its columns line up only through the spaces
    // typed inside the string.
    showlines(lines);
}
