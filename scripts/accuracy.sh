#!/usr/bin/env bash
# Writes docs/accuracy.md from tolveri itself: for every condition code a
# few central densities across its range, each solved by the prescribed
# integrators at the dialogue's defaults and at the recommended settings,
# extrapolated to zero step, and by the converged solver; how often the
# extrapolation's error figure covers its true error; then the rule of
# thumb for the step count, the settings for 1 % and 0.1 %, the parts of
# the relativistic gap and the maximum TOV masses. Every number comes from
# a run of `tolveri sweep`; rerunning rewrites the same page.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null
tolveri="$PWD/build/tolveri"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page="$work/accuracy.md"

# The dialogue's defaults, and the step counts the recommended settings aim
# at: about 7000 shells (0.1 %), and at most 7500 so that the run at four
# times the divisor stays within the step limit of 32767 (the shells do not
# grow quite in proportion to the divisor).
defaultsteps=2001
defaultdivisor=5
aim=7000
most=7500

densities() {
  case $1 in
    [0-7]) echo 1e5 1e7 1e9 1e11 ;;
    1[5-7]) echo 1e13 1e15 1e16 ;;
    *) echo 1e14 1e15 1e16 ;;
  esac
}

# One model as a CSV file: sweep CODE DENSITY FILE OPTIONS...
sweep() {
  local code=$1 rho=$2 out=$3
  shift 3
  "$tolveri" sweep --code "$code" --from "$rho" --jobs 1 --csv "$out" "$@" >/dev/null 2>&1
}

# The field of column NAME in the one row of a CSV file, "-" when it is
# empty or the file has no such column.
field() {
  awk -F, -v name="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) k = i }
                        NR == 2 { v = k ? $k : ""; gsub(/ /, "_", v); print (v == "" ? "-" : v) }' "$1"
}

# Every model: code, density, divisor, and its fields, one line each.
rows="$work/rows"
: >"$rows"
for code in $(seq 0 17); do
  for rho in $(densities "$code"); do
    sweep "$code" "$rho" "$work/probe.csv" --steps 32767 --divisor 5
    sweep "$code" "$rho" "$work/default.csv" --steps "$defaultsteps" --divisor "$defaultdivisor"
    n5=$(field "$work/probe.csv" steps)
    b=$work/best.csv
    c=$work/check.csv
    checkdivisor=-
    printf 'model\n0\n' >"$c"
    if [ "$(field "$work/probe.csv" ending)" = surface ]; then
      divisor=$(awk -v n="$n5" -v aim="$aim" -v most="$most" 'BEGIN {
        d = int((5 * aim + n - 1) / n); top = int(5 * most / n)
        if (d > top) d = top; if (d < 1) d = 1; print d }')
      sweep "$code" "$rho" "$b" --steps 32767 --divisor "$divisor" --solver both --extrapolate
      # Where the shells grow faster than the divisor the run at 4d may still
      # stop at the step limit: a smaller divisor then.
      while [ "$(field "$b" ending_4d)" = step_limit ] && [ "$divisor" -gt 1 ]; do
        divisor=$(( divisor * 7 / 8 ))
        sweep "$code" "$rho" "$b" --steps 32767 --divisor "$divisor" --solver both --extrapolate
      done
      # The recommended row's extrapolation is the limit of the program's
      # own equations against which the figure of a quarter of its divisor
      # is checked.
      checkdivisor=$(( divisor >= 4 ? divisor / 4 : 1 ))
      sweep "$code" "$rho" "$c" --steps 32767 --extrapolate --divisor "$checkdivisor"
    else
      # Not even 32767 shells of divisor 5 reach the surface: no setting
      # within the step limit is recommended, and only the converged solver
      # runs.
      divisor=-
      sweep "$code" "$rho" "$b" --solver converged
    fi
    d=$work/default.csv
    echo "$code $rho $divisor" \
      "$(field "$d" mass_upper_msun) $(field "$d" steps) $(field "$d" ending)" \
      "$(field "$b" mass_upper_msun) $(field "$b" steps) $(field "$b" ending)" \
      "$(field "$b" mass_upper_2d_msun) $(field "$b" mass_extrapolated_msun)" \
      "$(field "$b" mass_error_estimate_msun) $(field "$b" converged_mass_msun)" \
      "$(field "$b" converged_baryon_mass_msun) $(field "$b" thermal_energy_erg)" \
      "$(field "$b" polar_radius_extrapolated_km) $(field "$b" converged_radius_km) $n5" \
      "$(field "$b" convergence_ratio) $(field "$b" asymptotic)" \
      "$checkdivisor $(field "$c" mass_extrapolated_msun)" \
      "$(field "$c" mass_error_estimate_msun) $(field "$c" convergence_ratio)" >>"$rows"
  done
done

# Maximum masses of the relativistic fits, prescribed at the defaults'
# divisor with every step it needs, and converged: the heaviest of the
# maxima, whose lines come first.
maxima="$work/maxima"
: >"$maxima"
for code in 10 12 13; do
  "$tolveri" sweep --code "$code" --from 1e15 --to 1e18 --models 31 --solver both --max \
    | awk -v code="$code" '/^Maximum:/ && !m { m = $2; rho = $12 } /^Converged maximum:/ && !cm { cm = $3; crho = $13; r = $16 }
                           END { print code, m, rho, cm, crho, r }' >>"$maxima"
done

awk -v defaultsteps="$defaultsteps" -v aim="$aim" -v most="$most" -v maxima="$maxima" '
function rel(a, b) { return (a == "-" || b == "-" || b == 0) ? "-" : sprintf("%+.2e", (a - b) / b) }
function num(x, f) { return x == "-" ? "-" : sprintf(f, x) }
function abs(x) { return x < 0 ? -x : x }
BEGIN { pifix = 3.14159265358979 / 3.14159 }
function tov(code) { return code ~ /^(1|3|5|7|8|10|11|12|13|14)$/ }
{
  n++; code[n] = $1; rho[n] = $2; div[n] = $3
  mdef[n] = $4; ndef[n] = $5; edef[n] = $6
  mrec[n] = $7; nrec[n] = $8; erec[n] = $9
  m2d[n] = $10; mext[n] = $11; merr[n] = $12; mconv[n] = $13; mbar[n] = $14; therm[n] = $15
  rext[n] = $16; rconv[n] = $17; n5[n] = $18; ratio[n] = $19; asym[n] = $20
  cdiv[n] = $21; cext[n] = $22; cerr[n] = $23; cratio[n] = $24
}
END {
  print "# Accuracy of the structure integrators"
  print ""
  print "Written by `scripts/accuracy.sh` from runs of `tolveri sweep`; rerunning it rewrites"
  print "this page with the same numbers. Masses are in solar masses: the upper-bound mass of the"
  print "prescribed integrators, the converged solver'"'"'s mass (the gravitational mass under TOV for"
  print "the relativistic codes). Relative errors are against the converged solver."
  print ""
  print "- *default*: the dialogue'"'"'s step limit " defaultsteps " and step divisor 5;"
  print "- *recommended*: step limit 32767 and the divisor `d` of the table, chosen for about " aim
  print "  shells (at most " most ", so that the run at 4d stays within the step limit);"
  print "- *extrapolated*: 2 M(4d) - M(2d) from the runs at `d`, `2d` and `4d` (`--extrapolate`), the"
  print "  limit of the program'"'"'s own equations, with its error figure ±: the difference from the"
  print "  coarser extrapolation 2 M(2d) - M(d), or, where the convergence ratio"
  print "  (M(d) - M(2d)) / (M(2d) - M(4d)) lies outside 1.5 to 2.5 (marked *, not asymptotic), the"
  print "  largest difference of the runs and the extrapolations;"
  print "- *converged*: the same law integrated to a relative tolerance of 1e-10 (`--solver"
  print "  converged`): Newtonian hydrostatic equilibrium for the Newtonian codes, the"
  print "  Tolman-Oppenheimer-Volkoff equations for the relativistic ones."
  print ""
  print "## Per code"
  print ""
  print "| code | density | default | steps | recommended | d | steps | extrapolated | ± | converged | err default | err recommended | err extrapolated |"
  print "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
  for (i = 1; i <= n; i++) {
    shown = edef[i] == "surface" ? num(mdef[i], "%.6f") : edef[i] == "step_limit" ? "step limit" : "no surface"
    rshown = erec[i] == "surface" ? num(mrec[i], "%.6f") : erec[i] == "step_limit" ? "step limit" : erec[i] == "-" ? "-" : "no surface"
    if (div[i] == "-") rshown = "none within 32767 shells"
    printf "| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", code[i], rho[i], shown,
      ndef[i], rshown, div[i], nrec[i], num(mext[i], "%.6f"), num(merr[i], "%.1e") (asym[i] == "0" && merr[i] != "-" ? " *" : ""), num(mconv[i], "%.6f"),
      edef[i] == "surface" ? rel(mdef[i], mconv[i]) : "-", erec[i] == "surface" ? rel(mrec[i], mconv[i]) : "-",
      rel(mext[i], mconv[i])
  }

  print ""
  print "For the Newtonian codes the extrapolated limit of the program'"'"'s equations meets the"
  print "converged mass to a few 1e-7 wherever its laws are smooth. It strays where they are"
  print "not: the Baym-Bethe-Pethick fit steps in pressure at 1e6 and 1e15 g/cm^3 (codes 4 to 7"
  print "at 1e7, code 12 at 1e14), and where the relativity parameter is small the program'"'"'s"
  print "bisection inverse sinh carries an error of up to 9.4e-7 in f2 that is not small against"
  print "the pressure (code 17 at 1e13, code 8 at 1e14, whose inverse search also misses its"
  print "bracket below about 1e28 dyn/cm^2). For the relativistic codes the difference is the"
  print "relativistic gap below."
  print ""
  print "## How often the error figure covers the true error"
  print ""
  print "The figure is meant to cover the step error of the program'"'"'s own equations, the distance of"
  print "the extrapolation from their limit. Two checks of it:"
  print ""
  print "- *own limit*: the limit is the recommended row'"'"'s extrapolation, and the figure checked is"
  print "  that of the runs at a quarter of its divisor (`d/4`), whose error is about sixteen times"
  print "  that of the recommended row where the step is in its asymptotic range;"
  print "- *converged*: for the Newtonian codes the converged solver integrates the same equations,"
  print "  but with the true pi where the program takes 3.14159 in dm = 4 pi r^2 rho dr; the"
  print "  Newtonian equations keep their form under r -> r/l, m -> m/l when 4 pi -> 4 pi l^2, so at"
  printf "  the same central density the program'"'"'s limit is the converged mass times\n"
  printf "  (pi / 3.14159)^(1/2) = 1 + %.2e, checked against the recommended row. The program'"'"'s\n", sqrt(pifix) - 1
  print "  relativistic equations are not TOV (the gap below), and have no such check."
  print ""
  print "| code | density | d/4 | ratio | extrapolated | ± | own limit | error | covered | ± at d | converged, pi 3.14159 | error | covered |"
  print "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
  checked = 0; checkcovered = 0; checkmissed = ""
  newton = 0; newtoncovered = 0; missed = ""; oldcovered = 0; over = 0
  for (i = 1; i <= n; i++) {
    if (cext[i] == "-" || mext[i] == "-") continue
    err = abs(cext[i] - mext[i]); covered = err <= cerr[i]
    checked++; checkcovered += covered
    if (!covered) checkmissed = checkmissed sprintf("%s code %d at %s (%.1f times)", checkmissed == "" ? "" : ";", code[i], rho[i], err / cerr[i])
    line = sprintf("| %d | %s | %s | %s | %.9f | %.1e%s | %.9f | %.1e | %s |", code[i], rho[i], cdiv[i],
      cratio[i] == "-" ? "-" : sprintf("%.3f", cratio[i]), cext[i], cerr[i],
      cratio[i] != "-" && cratio[i] >= 1.5 && cratio[i] <= 2.5 ? "" : " *", mext[i], err, covered ? "yes" : "**no**")
    if (tov(code[i]) || mconv[i] == "-") { print line " - | - | - | - |"; continue }
    truth = mconv[i] * sqrt(pifix); err = abs(mext[i] - truth); covered = err <= merr[i]
    newton++; newtoncovered += covered
    if (covered && err > 0) overs[++over] = merr[i] / err
    if (!covered) missed = missed sprintf("%s code %d at %s (%.1f times)", missed == "" ? "" : ";", code[i], rho[i], err / merr[i])
    # The figure of the runs at d and 2d alone, |M(2d) - M(d)| about 2 M(2d) - M(d).
    oldcovered += abs(2 * m2d[i] - mrec[i] - truth) <= abs(m2d[i] - mrec[i])
    printf "%s %.1e%s | %.9f | %.1e | %s |\n", line, merr[i], asym[i] == "0" ? " *" : "", truth, err, covered ? "yes" : "**no**"
  }
  for (i = 2; i <= over; i++) { v = overs[i]; for (j = i - 1; j >= 1 && overs[j] > v; j--) overs[j + 1] = overs[j]; overs[j + 1] = v }
  print ""
  printf "Against the limit of the program'"'"'s own equations the figure covers the error in %d of the\n", checkcovered
  printf "%d models%s\n", checked, checkmissed == "" ? "." : "; the error is larger for" checkmissed "."
  printf "Against the converged solver it covers %d of the %d Newtonian models%s\n", newtoncovered, newton, missed == "" ? "." : "; the error is larger for" missed "."
  printf "Where it covers, it lies a median %.0f times above the error there (from %.1f to %.0f). The\n", overs[int((over + 1) / 2)], overs[1], overs[over]
  printf "figure of the runs at d and 2d alone, |M(2d) - M(d)| about 2 M(2d) - M(d), covered %d of the %d.\n", oldcovered, newton
  print ""
  print "The figure claims the step error only. Where the converged check misses and the own-limit"
  print "check covers, the program'"'"'s equations themselves lie that far from the converged solver'"'"'s,"
  print "which no step removes; the likely parts: below about 1e6 g/cm^3 the program'"'"'s surface at a"
  print "pressure of 1 dyn/cm^2, which leaves out outer layers the converged solver integrates to zero"
  print "pressure; where the Baym-Bethe-Pethick fit steps down (codes 4 to 7 across 1e6 g/cm^3),"
  print "two densities share the step'"'"'s pressures, and the program'"'"'s shells take whichever its search"
  print "lands on, the converged star the one rule of the section on two densities below; where the"
  print "relativity parameter is small (codes 15 to 17 at 1e13 g/cm^3) its"
  print "bisection inverse sinh, which moves the law; and its inverse search, which finds each"
  print "shell'"'"'s density to 1e-7 of the pressure and so leaves a few 1e-8 of the mass."
  print ""
  print "## The rule of thumb for the step count"
  print ""
  print "The error of the prescribed integrators falls in proportion to the step: against the limit"
  print "of their own equations (the extrapolated mass) it is about -k/N for a model of N shells."
  print "At the recommended settings:"
  print ""
  kmin = 1e30; kmax = -1e30; below = 0; counted = 0
  for (i = 1; i <= n; i++) {
    if (erec[i] != "surface" || mext[i] == "-") continue
    k = -(mrec[i] - mext[i]) / mext[i] * nrec[i]
    counted++; below += mrec[i] < mext[i]
    if (k < kmin) { kmin = k; lo = i }
    if (k > kmax) { kmax = k; hi = i }
    ks[counted] = k
  }
  # The quartiles of k, sorted by insertion.
  for (i = 2; i <= counted; i++) { v = ks[i]; for (j = i - 1; j >= 1 && ks[j] > v; j--) ks[j + 1] = ks[j]; ks[j + 1] = v }
  q1 = ks[int(counted / 4) + 1]; q3 = ks[int(3 * counted / 4)]
  printf "- over the %d models of the table that reach their surface, k lies between %.1f and %.1f for\n", counted, q1, q3
  printf "  the middle half, from %.1f (code %d at %s) to %.1f (code %d at %s) in all; the laws with\n", kmin, code[lo], rho[lo], kmax, code[hi], rho[hi]
  print "  steps in their pressure stray furthest;"
  printf "- %d of the %d lie below their limit: the upper-bound mass is not a bound;\n", below, counted
  printf "- so about %d shells give 1 %% and about %d give 0.1 %% (k = %.1f, the upper quartile).\n", 100 * q3, 1000 * q3, q3
  print ""
  print "## Where the default step limit is too small"
  print ""
  print "Models that stop at " defaultsteps " shells with divisor 5, before their surface, with the shells"
  print "they need at divisor 5:"
  print ""
  print "| code | density | shells needed at divisor 5 | mass at the step limit | converged |"
  print "|---|---|---|---|---|"
  for (i = 1; i <= n; i++)
    if (edef[i] == "step_limit")
      printf "| %d | %s | %s | %s (%s) | %s |\n", code[i], rho[i], n5[i] == "32767" ? "more than 32767" : n5[i], num(mdef[i], "%.6f"), rel(mdef[i], mconv[i]), num(mconv[i], "%.6f")
  print ""
  print "## Settings for 1 % and 0.1 %"
  print ""
  print "The divisor that brings the step error (against the extrapolated limit) to 1 % and to 0.1 %,"
  print "from the error measured at the recommended divisor, and the shells it takes; the step"
  print "limit caps at 32767 shells, and a model that needs more cannot reach that accuracy. The"
  print "base step widths fall by bands of density more slowly than the radii do, so the dense"
  print "models need the larger divisors, and the dilute ones the more shells."
  print ""
  print "| code | density | error at d | d for 1 % | shells | d for 0.1 % | shells |"
  print "|---|---|---|---|---|---|---|"
  for (i = 1; i <= n; i++) {
    if (erec[i] != "surface" || mext[i] == "-") continue
    e = abs((mrec[i] - mext[i]) / mext[i])
    line = sprintf("| %d | %s | %.2e (d %d) |", code[i], rho[i], e, div[i])
    for (t = 0.01; t >= 0.001; t /= 10) {
      dd = int(div[i] * e / t) + 1; if (dd < 1) dd = 1
      shells = int(nrec[i] * dd / div[i])
      line = line sprintf(" %d | %s |", dd, shells > 32767 ? "over 32767" : shells)
    }
    print line
  }
  print ""
  print "## The relativistic gap"
  print ""
  print "The relativistic integrator converges to its own equations, not to TOV: more steps do not"
  print "close the gap. Its mass is the proper rest mass of its shells plus their energy 1.5 P (and"
  print "the electron-gas energy below 1e11 g/cm^3) divided by c^2; TOV reports the gravitational mass,"
  print "with the first-law energy density in the pressure gradient and its factors"
  print "(rho + P/c^2)(m + 4 pi r^3 P/c^2)/(1 - 2Gm/(rc^2)). The gap, extrapolated minus TOV mass,"
  print "in three parts: the thermal energy / c^2 the program counts as mass (at the recommended"
  print "settings), the binding energy / c^2 between the TOV baryon and gravitational mass (a proper"
  print "rather than a gravitational mass), and the rest-mass difference that its pressure gradient"
  print "without the TOV factors leaves."
  print ""
  print "| code | density | extrapolated | TOV mass | gap | thermal / c^2 | baryon - gravitational | rest mass difference |"
  print "|---|---|---|---|---|---|---|---|"
  for (i = 1; i <= n; i++) {
    if (!tov(code[i]) || mext[i] == "-" || mconv[i] == "-" || therm[i] == "-") continue
    th = therm[i] / (2.9979e10 * 2.9979e10) / 1.9892e33
    gap = mext[i] - mconv[i]; bind = mbar[i] - mconv[i]
    printf "| %d | %s | %.5f | %.5f | %+.5f (%s) | %+.5f | %+.5f | %+.5f |\n", code[i], rho[i], mext[i], mconv[i], gap, rel(mext[i], mconv[i]), th, bind, gap - th - bind
  }
  print ""
  print "## Maximum masses"
  print ""
  print "From `tolveri sweep --code C --from 1e15 --to 1e18 --models 31 --solver both --max`: the"
  print "prescribed integrators at divisor 5 with every step they need, and the converged TOV"
  print "maximum, refined to 1e-4 in log10 density."
  print ""
  print "| code | prescribed maximum | at density | TOV maximum (gravitational) | at density | radius km |"
  print "|---|---|---|---|---|---|"
  while ((getline line < maxima) > 0) {
    split(line, f, " ")
    printf "| %s | %.5f | %.4e | %.5f | %.4e | %.3f |\n", f[1], f[2], f[3], f[4], f[5], f[6]
  }
  print ""
  print "## Laws unlike textbook neutron stars"
  print ""
  printf "- Code 8 (pure Fermi neutron gas) has its own pressure constant 1.351852e34 dyn/cm^2, %.1f\n", 2.191e35 / 1.351852e34
  print "  times below the standard m_n^4 c^5 / (3 h^3) = 2.191e35 of the same relativity parameter, so its"
  print "  stars are far lighter and smaller than the Oppenheimer-Volkoff neutron stars:"
  for (i = 1; i <= n; i++) if (code[i] == 8) printf "  %s g/cm^3: %.5f solar masses, %.3f km (converged);\n", rho[i], mconv[i], rconv[i]
  print "- Code 17 (relativistic neutron gas, Newtonian) scales the relativity parameter by 0.7937:"
  for (i = 1; i <= n; i++) if (code[i] == 17) printf "  %s g/cm^3: %.5f solar masses, %.3f km (converged);\n", rho[i], mconv[i], rconv[i]
  print "  masses of about 0.001 to 0.01 solar masses, not those of neutron stars."
}' "$rows" >"$page"

# The converged solver's own section: its rule and the accuracy its tests show.
cat >>"$page" <<'SECTION'

## The converged solver

Its numbers come from tests that work the expected values out for themselves
(`tests/observables_test.cpp`, `tests/converged_test.cpp`), not from this page's runs.

**Which density a star takes.** Where a law's pressure steps down or falls as the density
rises (the Baym-Bethe-Pethick fit at 1e6 and 1.44e16 g/cm^3 and its screened form between
6.06e12 and 1e13, the Harrison-Wheeler joints at 1e7 and 10^12.3, code 14's quark limit),
two or more densities share a pressure. At every pressure the star takes the densest matter
that holds that pressure and is not denser than its centre: its density falls outward and
keeps to the stretch of the law it is on as long as that stretch holds the pressure, then
jumps to the stretch below. Where the pressure steps up as the density rises (the fit at
1e11 and 1e15 g/cm^3, Harrison-Wheeler at 10^11.4, the quark limit above the electron gas),
no density holds the pressures between the two sides, and they are held by matter at the
step's density: a layer of constant density, whose sound speed is infinite, so that such
stars read `causal` 0. The rule is the same at every pressure; the program's own inverse
search instead lands on whichever side its bracket reaches. The pressures where the star
changes stretch are the law's joints: the integration stops and starts again at each, and
y takes the jump -4 pi r^3 (e+ - e-)/(m + 4 pi r^3 P/c^2) there (Newtonian: -4 pi r^3
(rho+ - rho-)/m) and at the surface, where a screened gas ends at a finite density.

**The density at a pressure.** On a power of the density, (P/K)^(1/gamma): exact but for
the rounding of 1/gamma, which ln(P/K) magnifies to a few 1e-15. On a Fermi gas, screened
or not, Newton steps on ln P from the closed form of its limits, until a step moves the
density by less than 4e-16 of itself; the law at the density found gives the pressure back
within 2e-14 (the closed form of f loses that much just above x = 0.5), and within 4e-15 on
the powers. Below about 1e-12 of the centre's pressure a screened gas's pressure is the
rounding of two terms that cancel, and its density is its zero to every digit.

**Accuracy.** At the default relative tolerance of 1e-10:

- every one of 200 models of code 10 from 1e14 to 1e16 g/cm^3 agrees with the same solver
  at 1e-14 within 1e-8 in mass, radius and moment of inertia, and in k2 within 1e-8 of
  itself above k2 = 1e-4 and within 1e-12 below it (the worst: mass 2.1e-10, radius
  5.0e-10, moment 1.9e-9, k2 and Lambda 1.1e-8 of themselves where k2 is 7e-6 and is the
  small difference 2 - y, 7.8e-12 absolutely);
- the start on the sphere where the pressure lies 1e-4 below the centre's, from the series of
  the equations through r^4, moves no result by more than 1e-10 (against a start at 1e-8);
- the Gamma = 2 polytrope at GM/(Rc^2) = 2e-6 gives k2 and I/(MR^2) within 1e-4 of the
  n = 1 polytrope's (15 - pi^2)/(2 pi^2) = 0.259909 and 2/3 - 4/pi^2 = 0.261382, under TOV
  and under Newton; code 0 at 0.01 g/cm^3 within 1e-4 of the n = 3/2 polytrope's, which the
  test integrates from the Lane-Emden equation;
- the K = 100, Gamma = 2 test star at 7.90506e14 g/cm^3 (1.400 solar masses, baryon mass
  1.506, R = 9.586 GM/c^2) agrees with an integration in radius by fixed-step Runge-Kutta
  of the fourth order at steps of 0.5 and 0.25 m within 1e-5 in k2, Lambda and I (within
  4.3e-7 in Lambda, 1.3e-7 in k2, 7e-9 in I);
- two incompressible Newtonian layers (density ratio 1, 2 and 10) give the mass, radius, k2
  and I of their closed forms within 1e-9.
SECTION

# The radial modes' section: their equations, their junction at a phase
# transition, their search and the accuracy their tests show.
cat >>"$page" <<'SECTION'
## The radial modes

`radialmodes` gives the lowest radial oscillation modes of one star of any law, the squared
angular frequency omega^2 of each as seen from far away (signed) and omega/(2 pi) where it is
positive. The numbers below come from `tests/radial_modes_test.cpp` and
`tests/third_family_test.cpp`, which work their expected values out for themselves.

**The equations.** The adiabatic radial pulsation in the Lagrangian displacement xi = Delta r/r
and the Lagrangian pressure perturbation Delta P: Chanmugam (1977, ApJ 217, 799) in the form of
Kokkotas and Ruoff (2001, A&A 366, 565) under TOV; for the Newtonian condition codes their
lowest order in GM/(rc^2) and P/(rho c^2), the linear adiabatic wave equation. The adiabatic
index is the cold law's own, Gamma = (epsilon + P)/P dP/d epsilon: the perturbed matter stays on
the law, as matter that keeps its equilibrium composition while it oscillates. Then the mode of
omega = 0 is the neighbouring star of the sequence, and the fundamental's omega^2 passes 0
exactly where the mass turns with the central density; the star is stable where it is
positive. Matter whose composition is frozen during an oscillation has a larger index, and
its frequencies and its onset of instability differ from these. The centre is regular, Delta P
= -3 Gamma P xi, with the terms in r^2 of the series of the equations; a mode has Delta P = 0
where the pressure has fallen to 1e-20 of the centre's (or at the law's lowest pressure), where
Delta P has stopped changing to that fraction of the centre's pressure.

**At a first-order phase transition** (a joint where the energy density jumps) the matter is
taken to convert between its phases as fast as it oscillates: a fluid element that crosses the
transition pressure changes phase at once, so the boundary between the phases moves with the
pressure, not with the fluid. The junction conditions of this rapid conversion are Delta P
continuous and xi - Delta P/(r dP/dr) continuous (Haensel, Zdunik and Schaeffer 1989, A&A 217,
137; Pereira, Flores and Lugones 2018, ApJ 860, 12). With them the stability of the stars
changes at the turning points of the mass as for a law without a transition, also at the
cusp where a core of the dense phase first forms: the jump of xi grows without bound as the
core shrinks, and past a jump above Seidov's 1/2 + 3/2 P/epsilon the star with the smallest
core is already unstable. The other limit, a conversion slower than the oscillation (xi
continuous as well), would keep stable some stars whose mass falls as the density rises
(Pereira et al.'s slow-stable hybrid stars); it is not offered.

**The search.** Each trial frequency is one pass of the solver from the centre out, under the
same tolerance as the star; it gives the residual Delta P at the surface and the count of the
modes below the trial: the zeros of xi, counted by the phase of (xi, Delta P), which falls
through each multiple of pi once (at a zero of xi, xi' has the sign opposite to Delta P's, and
across a joint xi moves opposite to Delta P too), and one more where the residual has already
passed the sign it has at the mode with that many zeros. Mode n is looked for only between a
trial with n modes below it and one with n + 1, by Brent's method (GSL) to the tolerance in
omega^2, or the tolerance times GM/R^3 near 0; a count that falls as the frequency rises is a
failure, not a mode. The frequency the equations take is the one of the clock at the centre,
omega^2 e^(-nu_c), and omega^2 follows from the lapse nu_c of the same pass. Where a trial far
below a mode grows exponentially through an extended envelope (the giants between a white
dwarf's maximum and the neutron stars' minimum, whose unstable fundamental lies up to some
50 000 times GM/R^3 below 0), the pair (xi, Delta P) is carried over a scale whose logarithm is
integrated beside it, and the residual is compared as asinh, which is the residual itself near a
mode. The fundamental's eigenfunction, xi = 1 at the centre, is given at every accepted step
of its pass, out to where the root's residual (at least the rounding of Delta P over the pass's
steps) over the pressure would reach 1e-5 of Delta P/P at the centre (about 1e-9 of the centre's
pressure).

**Accuracy.** At the default tolerance of 1e-10:

- the homogeneous Newtonian star with a constant Gamma of 5/3, 4/3 + 0.01 and 1.2 gives omega_n^2
  for n = 0, 1, 2 within 1e-8 of Sterne's (4 pi/3) G rho [Gamma (n + 1)(2n + 3) - 4] (the test's
  bound; they agree within about 1e-10), the unstable fundamental of Gamma = 1.2 below its
  overtones in their order, and the fundamental's xi = 1 and Delta P/P = -3 Gamma at every point;
- the K = 100, Gamma = 2 test star at rho_c = 1.28e-3 (G = c = M_sun = 1) has 1.44251, 3.95405
  and 5.91490 kHz against the published 1.442, 3.955 and 5.916 kHz (Font et al. 2002), within
  0.04 %;
- the fundamental's omega^2 changes its sign within 1e-3 in log10 of the central density of the
  heaviest star of that polytrope, of SLy and of code 1's relativistic carbon white dwarf, each
  found from the masses alone; Newtonian white dwarfs (code 0) are stable at every density;
- at 1e-10 the modes of SLy at 3e14, 1e15 and 2.5e15 g/cm^3 agree with those at 1e-12 within
  6e-11 of themselves (the test holds 1e-9), at 1e-8 within 4e-9;
- as the star grows dilute (GM/(Rc^2) = 1e-5) TOV's omega^2 tends to Newton's of the same law;
- SLy to 5e14 g/cm^3, an energy-density jump of 150 % and then c_s^2 = 1 gives stable hadronic
  stars up to the transition, the star at the transition stable, the falling branch after it
  unstable, the third family stable from its minimum to its maximum and unstable past it, the
  sign changing within 1e-3 in log10 of the density of each turning point.

Along SLy the modes show the stability of every branch: the fundamental is unstable from the
white dwarfs' maximum near 2.4e8 g/cm^3 (1.075 solar masses) up to the neutron stars' minimum
near 1.87e14 g/cm^3 (0.095 solar masses), and the first overtone too between the giants' minimum
near 3.7e13 g/cm^3 and their maximum near 1.60e14 (0.622 solar masses); the neutron stars are
stable up to their maximum near 2.0e15 g/cm^3 (2.05 solar masses).
SECTION

mv "$page" docs/accuracy.md
echo "docs/accuracy.md written"
