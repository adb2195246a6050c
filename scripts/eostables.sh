#!/usr/bin/env bash
# Writes the example tables of examples/eos/ from the SLy parametrised law
# of data/piecewise.txt, computed here in awk from its published numbers
# and not by the program: a plain table sly.txt, 50 rows a decade from
# 1e3 to 1e16 g/cm^3, and a CompOSE pair sly-compose/eos.thermo and eos.nb
# from 1e11 g/cm^3 up, which the program's crust fit (--crust sly) goes
# under. With a directory argument the files go there instead, and with a
# second, at that many rows a decade.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-examples/eos}
per=${2:-50}
mkdir -p "$out/sly-compose"

awk -v out="$out" -v per="$per" '
# The law: the crust pieces P = K c^2 rho^Gamma, then the core of three
# pieces through 10^logp1 dyn/cm^2 at rho1; e = (1 + a) rho + P/((Gamma-1) c^2)
# with a making e continuous at every division.
$1 == "crust" { n++; K[n] = $2; G[n] = $3; top[n] = $4 }
$1 == "divisions" { rho1 = 10 ^ $2; rho2 = 10 ^ $3 }
$1 == "law" && $2 == "sly" { logp1 = $3; g1 = $4; g2 = $5; g3 = $6 }
END {
    c = 2.99792458e10; c2 = c * c
    mevfm3 = 1.602176634e-6 / 1e-39          # erg/cm^3 in an MeV/fm^3
    mn = 939.56542 * 1.602176634e-6 / c2       # neutron mass, g
    lo[1] = 0
    for (i = 1; i <= n; i++) { k[i] = K[i] * c2; if (i < n) lo[i + 1] = top[i] }
    p1 = 10 ^ logp1
    k[n + 1] = p1 / rho1 ^ g1; G[n + 1] = g1
    k[n + 2] = p1 / rho1 ^ g2; G[n + 2] = g2; lo[n + 2] = rho1
    k[n + 3] = k[n + 2] * rho2 ^ (g2 - g3); G[n + 3] = g3; lo[n + 3] = rho2
    lo[n + 1] = exp(log(k[n] / k[n + 1]) / (g1 - G[n]))
    pieces = n + 3
    a[1] = 0
    for (i = 2; i <= pieces; i++) {
        below = (1 + a[i - 1]) * lo[i] + k[i - 1] * lo[i] ^ G[i - 1] / ((G[i - 1] - 1) * c2)
        a[i] = below / lo[i] - 1 - k[i] * lo[i] ^ G[i] / ((G[i] - 1) * lo[i] * c2)
    }
    table = out "/sly.txt"
    print "# The SLy parametrised law (data/piecewise.txt), " per " rows a decade of the" > table
    print "# rest-mass density, made by scripts/eostables.sh." > table
    print "nb[1/fm3] e[MeV/fm3] p[MeV/fm3]" > table
    rows = 0
    for (j = 3 * per; j <= 16 * per; j++) {
        rho = 10 ^ (j / per)
        i = pieces
        while (i > 1 && rho <= lo[i]) i--
        p = k[i] * rho ^ G[i]
        e = (1 + a[i]) * rho + p / ((G[i] - 1) * c2)
        nb = rho / mn * 1e-39
        printf "%.12e %.12e %.12e\n", nb, e * c2 / mevfm3, p / mevfm3 > table
        if (j >= 11 * per) {
            rows++
            fm[rows] = nb; q1[rows] = p / mevfm3 / nb; q7[rows] = e / rho - 1
        }
    }
    grid = out "/sly-compose/eos.nb"
    thermo = out "/sly-compose/eos.thermo"
    printf "1\n%d\n", rows > grid
    printf "939.56542 938.27208816 1\n" > thermo
    for (r = 1; r <= rows; r++) {
        printf "%.12e\n", fm[r] > grid
        printf "1 %d 1 %.12e 0 0 0 0 0 %.12e 0\n", r, q1[r], q7[r] > thermo
    }
}' data/piecewise.txt
