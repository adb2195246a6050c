#!/usr/bin/env bash
# Builds TOLVERI and writes the tables of the condition codes into
# docs/results.md, between its "codes.sh" markers, from sweeps of the
# program itself: the mass of every code at every decade of central density
# from 1e5 to 1e19 g/cm^3, the lightest and the heaviest model over the
# densities each code is meant for, and how the masses of two models move
# as the shells get thinner. TOLVERI=path runs another build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
if [ -z "${TOLVERI:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j "$jobs" --target tolveri >/dev/null
fi
exe=${TOLVERI:-build/tolveri}
doc=docs/results.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

codes=$(seq 0 17)
decades=$(seq 5 19)
# The banner's ranges: white dwarfs 1e6 to 1e11, neutron stars 1e13 to 1e16.
low() { if [ "$1" -le 7 ]; then echo 6; else echo 13; fi; }
high() { if [ "$1" -le 7 ]; then echo 11; else echo 16; fi; }
perdecade=5

# sweep NAME OPTIONS...: one sweep at the sweep's defaults, its CSV in
# $work/NAME.csv.
sweep() {
  local name=$1
  shift
  # Its warnings (models cut at the step limit) are the tables' marks; they
  # are shown only when the sweep fails.
  "$exe" sweep "$@" --csv "$work/$name.csv" >/dev/null 2>"$work/$name.err" ||
    { cat "$work/$name.err" >&2; return 1; }
}
export -f sweep
export exe work

# Every decade is a sweep of its own, so that its density is the decade
# exactly (the shell width changes at decades).
{
  for code in $codes; do
    for e in $decades; do echo "decade-$code-$e --code $code --from 1e$e --jobs 1"; done
    lo=$(low "$code")
    hi=$(high "$code")
    echo "range-$code --code $code --from 1e$lo --to 1e$hi --models $(((hi - lo) * perdecade + 1)) --jobs 1"
  done
  for divisor in 5 10 20 50; do
    echo "width-0-$divisor --code 0 --from 1e8 --divisor $divisor --jobs 1"
    echo "width-10-$divisor --code 10 --from 1e15 --divisor $divisor --jobs 1"
  done
} | xargs -P "$jobs" -L 1 bash -c 'sweep "$@"' sweep

# The data rows of CSV files as "density upper lower radius steps end", the
# columns found by their header names. end is S (surface), L (step limit),
# R (relativistic limit), N (no shell: a central pressure of 1 dyn/cm^2 or
# less) or F (flew apart). A field the sweep leaves empty (the mass and
# radius of R and N) is "-".
rows() {
  awk -F, '
    FNR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
    {
      end = $column["ending"]
      how = end == "surface" ? "S" : end == "step limit" ? "L" : end == "no shell" ? "N" : "R"
      if ($column["flyapart"] == 1) how = "F"
      print $column["density_g_cm3"], given($column["mass_upper_msun"]),
        given($column["mass_lower_msun"]), given($column["polar_radius_km"]), $column["steps"], how
    }
    function given(field) { return field == "" ? "-" : field }' "$@"
}

# A mass with three digits and the mark of a model that did not reach its
# surface; the mark alone where the sweep gives no mass.
mass() {
  awk -v m="$1" -v how="$2" 'BEGIN {
    if (m == "-") printf "%s", how
    else printf "%.3g%s", m, (how == "S" ? "" : " " how) }'
}

decadetable() {
  printf '| code |'
  for e in $decades; do printf ' 1e%d |' "$e"; done
  printf '\n|---|'
  for e in $decades; do printf -- '---:|'; done
  printf '\n'
  for code in $codes; do
    printf '| %d |' "$code"
    for e in $decades; do
      read -r _ up _ _ _ how < <(rows "$work/decade-$code-$e.csv")
      cell=$(mass "$up" "$how")
      if [ "$e" -ge "$(low "$code")" ] && [ "$e" -le "$(high "$code")" ]; then cell="**$cell**"; fi
      printf ' %s |' "$cell"
    done
    printf '\n'
  done
}

rangetable() {
  echo '| code | densities (g/cm³) | models | reached the surface | lightest: M at ρ | heaviest: M at ρ |'
  echo '|---|---|---:|---:|---|---|'
  for code in $codes; do
    rows "$work/range-$code.csv" | awk -v code="$code" -v lo="$(low "$code")" -v hi="$(high "$code")" '
      # A density as 6.3e13.
      function density(x,    t) { t = sprintf("%.1e", x); sub(/e\+?0*/, "e", t); sub(/\.0e/, "e", t); return t }
      { ++n }
      $6 == "S" {
        ++s
        if (min == "" || $2 < min) { min = $2; minrho = $1 }
        if (max == "" || $2 > max) { max = $2; maxrho = $1 }
      }
      END {
        light = s ? sprintf("%.3g at %s", min, density(minrho)) : "none"
        heavy = s ? sprintf("%.3g at %s", max, density(maxrho)) : "none"
        printf "| %d | 1e%d to 1e%d | %d | %d | %s | %s |\n", code, lo, hi, n, s, light, heavy
      }'
  done
}

widthtable() {
  echo '| model | divisor | shells | M upper (M☉) | M lower (M☉) | upper − lower | polar radius (km) |'
  echo '|---|---:|---:|---:|---:|---:|---:|'
  for model in "0 1e8 carbon white dwarf" "10 1e15 Harrison-Wheeler neutron star"; do
    set -- $model
    for divisor in 5 10 20 50; do
      read -r _ up lo rp st _ < <(rows "$work/width-$1-$divisor.csv")
      awk -v what="code $1, $2 g/cm³" -v d="$divisor" -v st="$st" -v up="$up" -v lo="$lo" -v rp="$rp" \
        'BEGIN { printf "| %s | %d | %d | %.6f | %.6f | %.6f | %.4g |\n", what, d, st, up, lo, up - lo, rp }'
    done
  done
}

{
  echo "Generated by \`bash scripts/codes.sh\` on $(date -u +%Y-%m-%d), commit $(git rev-parse --short HEAD)."
  echo
  echo '### The mass at every decade'
  echo
  echo 'Upper-bound mass in M☉ of one model at each central density (g/cm³). Bold: the'
  echo 'densities the code is meant for. A mark follows a model that did not reach its'
  echo 'surface: L stopped at the step limit of 32767, F flew apart; their mass is that of'
  echo 'the part integrated, not of a star. R (the relativistic limit) and N (no shell: the'
  echo 'central pressure is 1 dyn/cm² or less) stand alone: the sweep gives no mass there.'
  echo
  decadetable
  echo
  echo '### Over the densities each code is meant for'
  echo
  echo "$perdecade models a decade, evenly in the logarithm; lightest and heaviest among the"
  echo 'models that reached their surface (M in M☉, ρ in g/cm³).'
  echo
  rangetable
  echo
  echo '### How the masses move with the shell width'
  echo
  echo 'One model at four step divisors (the shell width is divided by the divisor): both'
  echo 'masses rise as the shells get thinner, and the upper one of the default divisor 5'
  echo 'lies below what the finer widths give.'
  echo
  widthtable
} >"$work/section.md"

awk -v section="$work/section.md" '
  /^<!-- codes.sh: end -->$/ { while ((getline line < section) > 0) print line; skip = 0 }
  !skip { print }
  /^<!-- codes.sh: begin -->$/ { skip = 1 }' "$doc" >"$doc.tmp"
grep -q '^<!-- codes.sh: begin -->$' "$doc.tmp" || { rm -f "$doc.tmp"; echo "codes.sh: no markers in $doc" >&2; exit 1; }
mv "$doc.tmp" "$doc"
echo "codes.sh: tables written into $doc"
