#!/usr/bin/env bash
# Builds TOLVERI (Release) and runs its benchmark twice, on the fast kernels
# (bench_tolveri, whose set benchmarks run build/tolveri) and on the literal
# ones (bench_literal, running build/tests/tolveri_literal), then prints each
# figure of both builds side by side with the ratio fast/literal, and the
# targets. Arguments go to both benchmark runs (e.g. --benchmark_filter=eos).
# Last, a sweep timed with one worker and with every processor.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

# Timing: wall prints the wall seconds of a command, to the microsecond;
# timed its "wall user system" from bash's time (to the millisecond, the
# children's CPU included), best that of the least wall time of three runs.
# Every command's own output is dropped.
wall() { local start end; start=$(date +%s.%N); "$@" > /dev/null 2>&1; end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }'; }
timed() { local TIMEFORMAT='%R %U %S'; { time "$@" > /dev/null 2>&1; } 2>&1; }
best() {
  local k
  for k in 1 2 3; do timed "$@"; done | sort -n | head -n 1
}
elapsed() { awk '{ print $1 }' <<< "$1"; }          # the wall of a timed line
cpu() { awk '{ printf "%.2f", $2 + $3 }' <<< "$1"; } # its CPU, user and system
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v most="$2" 'BEGIN { print (r <= most ? "met" : "NOT MET") }'; }

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs" --target bench_tolveri bench_literal bench_converged tolveri

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "== fast kernels"
build/bench/bench_tolveri --benchmark_out="$out/fast.json" --benchmark_out_format=json "$@"
echo "== literal kernels"
build/bench/bench_literal --benchmark_out="$out/literal.json" --benchmark_out_format=json "$@"

# The benchmark's JSON holds one key a line; each run is read from its
# "name" line to its closing brace.
awk '
function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
function seconds(x, unit) { return x / (unit == "ns" ? 1e9 : unit == "us" ? 1e6 : unit == "ms" ? 1e3 : 1) }
function show(x, unit,    t) {
    if (unit !~ /^(ns|us|ms|s)$/) return sprintf("%9.4g %-2s", x, unit)
    t = seconds(x, unit)
    if (t < 1e-6) return sprintf("%9.4g ns", t * 1e9)
    if (t < 1e-3) return sprintf("%9.4g us", t * 1e6)
    if (t < 1) return sprintf("%9.4g ms", t * 1e3)
    return sprintf("%9.4g s ", t)
}
function row(label, what, f, l, unit) {
    printf "%-30s %-14s %s %s %10.3f\n", label, what, show(f, unit), show(l, unit), (l > 0 ? f / l : 0)
}
FNR == 1 { build = (build == "" ? "fast" : "literal") }
/^ *"name": / {
    name = value($0)
    sub(/\/iterations:[0-9]+/, "", name); sub(/\/manual_time/, "", name)
    if (build == "fast") order[++n] = name
    next
}
/^ *"[a-z_A-Z]+": / && name != "" {
    key = $0; sub(/^ *"/, "", key); sub(/".*/, "", key)
    fig[build, name, key] = value($0)
}
/^ *}/ { name = "" }
END {
    printf "\n%-30s %-14s %12s %12s %10s\n", "benchmark", "figure", "fast", "literal", "fast/lit."
    for (i = 1; i <= n; ++i) {
        b = order[i]
        if (fig["fast", b, "error_occurred"] == "true") { printf "%-30s failed: %s\n", b, fig["fast", b, "error_message"]; continue }
        unit = fig["fast", b, "time_unit"]
        if (b ~ /^set\//) {
            row(b, "wall", fig["fast", b, "real_time"], fig["literal", b, "real_time"], unit)
            row("", "CPU", fig["fast", b, "cpu_s"], fig["literal", b, "cpu_s"], "s")
            row("", "CPU per model", fig["fast", b, "cpu_ms_per_model"], fig["literal", b, "cpu_ms_per_model"], "ms")
            row("", "peak memory", fig["fast", b, "peak_MB"], fig["literal", b, "peak_MB"], "MB")
            row("", "longest model", fig["fast", b, "longest_steps"], fig["literal", b, "longest_steps"], "st")
            peak = fig["fast", b, "peak_MB"] + 0
            if (lo == "" || peak < lo) lo = peak
            if (hi == "" || peak > hi) hi = peak
        } else {
            row(b, b ~ /^model\// ? "CPU per model" : "CPU per call", fig["fast", b, "cpu_time"], fig["literal", b, "cpu_time"], unit)
        }
    }
    printf "\nTargets\n"
    a = "model/code:0/1e9"; b = "model/code:10/1e15"; s = "set/models:100/looplim:2001"
    if (("fast", a, "cpu_time") in fig && ("literal", a, "cpu_time") in fig) {
        fa = fig["fast", a, "cpu_time"]; la = fig["literal", a, "cpu_time"]
        printf "  model (a) %.2f times faster than literal (at least 10): %s\n", la / fa, (la / fa >= 10 ? "met" : "NOT MET")
    }
    if (("fast", b, "cpu_time") in fig && ("literal", b, "cpu_time") in fig) {
        fb = fig["fast", b, "cpu_time"]; lb = fig["literal", b, "cpu_time"]
        printf "  model (b) %.2f times faster than literal (at least 1.5): %s\n", lb / fb, (lb / fb >= 1.5 ? "met" : "NOT MET")
    }
    if (("fast", s, "real_time") in fig) {
        w = seconds(fig["fast", s, "real_time"], fig["fast", s, "time_unit"])
        printf "  set (c) %.2f s wall (under 0.6 s): %s\n", w, (w < 0.6 ? "met" : "NOT MET")
    }
    if (hi != "") {
        printf "  peak memory %.2f to %.2f MB over the sets (under 8 MB): %s\n", lo, hi, (hi < 8 ? "met" : "NOT MET")
        printf "  flat in models and step limit (spread under 10%%): %s\n", (hi - lo < 0.1 * lo ? "met" : "NOT MET")
    }
}' "$out/fast.json" "$out/literal.json"

# == Sweep on every processor ===============================================
# A 100-model sweep of code 0 from 1e5 to 1e12 g/cm^3 at the defaults, with
# one worker and with one per processor, side by side (target: at least 10
# times faster with every processor).
small=(build/tolveri sweep --code 0 --from 1e5 --to 1e12 --models 100)
one=$(wall "${small[@]}" --jobs 1)
all=$(wall "${small[@]}" --jobs "$jobs")
awk -v one="$one" -v all="$all" -v n="$jobs" 'BEGIN {
  printf "\nSweep of 100 models, code 0, 1e5 to 1e12 g/cm^3\n"
  printf "  --jobs 1   %8.3f s wall\n  --jobs %-3d %8.3f s wall\n", one, n, all
  printf "  %.2f times faster with %d processors (at least 10): %s\n", one / all, n, (one / all >= 10 ? "met" : "NOT MET")
}'

# == The converged solver ====================================================
# 200 converged models of code 10 (1e14 to 1e16 g/cm^3) and of --eos sly (1e14
# to 3e15): models per second of the sweep with one worker, and in this
# process with and without the observables; the worst error against the same
# solver at a relative tolerance of 1e-14; and the obvious SciPy solver of
# the same law (bench/tov_scipy.py, DOP853) at the loosest tolerance that
# reaches the same worst error, on 40 of the models. Last, 2,000 models with
# one worker and with one per processor, at the defaults (the radial modes
# in, about 7 ms a model, the sweep's own speed-up), and without the modes
# (about 0.1 ms a model, where the start of 15 workers and the end of the
# run weigh on a sweep of a fifth of a second).
rate() { sed -n 's/.* \([0-9.]*\) models\/s.*/\1/p'; }
worst() { # worst relative error of mass and radius of CSV $1 against CSV $2
  awk -F, 'NR == FNR { if (FNR > 1) { m[$1] = $2; r[$1] = $3 }; next }
    FNR > 1 { a = ($2 - m[$1]) / m[$1]; b = ($3 - r[$1]) / r[$1]; a = a < 0 ? -a : a; b = b < 0 ? -b : b
              if (a > w) w = a; if (b > w) w = b }
    END { printf "%.2e", w }' "$2" "$1"
}
sweeprate() { # models per second of `tolveri sweep ARGS --jobs 1` of 200 models
  awk -v t="$(wall build/tolveri sweep "$@" --jobs 1)" 'BEGIN { printf "%.0f", 200 / t }'
}
scipy="" floors=()
if /usr/bin/python3 -c 'import scipy' 2>/dev/null; then scipy=/usr/bin/python3; fi
printf '\n%-9s %12s %12s %12s %10s %12s %12s %9s\n' law "sweep/s" "with obs/s" "without/s" "worst" "SciPy rtol" "SciPy/s" "ratio"
for law in code10 sly; do
  if [ "$law" = code10 ]; then arg=code:10 from=1e14 to=1e16 sweep=(--code 10 --solver converged --no-modes)
  else arg=sly from=1e14 to=3e15 sweep=(--eos sly --no-modes); fi
  swept=$(sweeprate "${sweep[@]}" --from "$from" --to "$to" --models 200)
  build/bench/bench_converged "$arg" "$from" "$to" 200 1e-14 0 "$out/ref.csv" > /dev/null
  with=$(build/bench/bench_converged "$arg" "$from" "$to" 200 1e-10 1 "$out/ours.csv" | rate)
  without=$(build/bench/bench_converged "$arg" "$from" "$to" 200 1e-10 0 | rate)
  ours=$(worst "$out/ours.csv" "$out/ref.csv")
  rtol=- theirs=- ratio=-
  if [ -n "$scipy" ]; then
    build/bench/bench_converged "$arg" "$from" "$to" 40 1e-14 0 "$out/ref40.csv" > /dev/null
    # The loosest tolerance whose worst error is ours; where SciPy's error
    # stops falling above ours (the script's own treatment of a law's gaps
    # and steps), the loosest that reaches its own floor.
    runs=()
    for r in 1e-5 1e-6 1e-7 1e-8 1e-9 1e-10 1e-11 1e-12 1e-13; do
      l=$("$scipy" bench/tov_scipy.py "$law" "$from" "$to" 40 "$r" "$out/ref40.csv")
      runs+=("$r $(echo "$l" | awk '{ print ($9 > $11 ? $9 : $11) }') $l")
    done
    pick=$(printf '%s\n' "${runs[@]}" | awk -v o="$ours" '
      { r[NR] = $1; w[NR] = $2 + 0; line[NR] = $0; if (NR == 1 || w[NR] < best) best = w[NR] }
      END { for (i = 1; i <= NR; ++i) if (w[i] <= o) { print line[i]; exit }
            for (i = 1; i <= NR; ++i) if (w[i] <= 1.1 * best) { print line[i] " floor"; exit } }')
    rtol=$(echo "$pick" | awk '{ print $1 }')
    line=$(echo "$pick" | cut -d' ' -f3-)
    case $pick in *floor) floors+=("$law: SciPy's worst error stops at $(echo "$pick" | awk '{ print $2 }') (ours $ours)") ;; esac
    theirs=$(echo "$line" | rate)
    ratio=$(awk -v a="$with" -v b="$theirs" 'BEGIN { printf "%.0f", a / b }')
  fi
  printf '%-9s %12s %12s %12s %10s %12s %12s %9s\n' "$law" "$swept" "$with" "$without" "$ours" "$rtol" "$theirs" "$ratio"
done
[ -n "$scipy" ] || echo "  (SciPy not installed: Debian package python3-scipy)"
for f in "${floors[@]}"; do echo "  $f"; done

big=(build/tolveri sweep --code 10 --solver converged --from 1e14 --to 1e16 --models 2000)
one=$(wall "${big[@]}" --jobs 1)
all=$(wall "${big[@]}" --jobs "$jobs")
bare=$(wall "${big[@]}" --no-modes --jobs 1)
bareall=$(wall "${big[@]}" --no-modes --jobs "$jobs")
awk -v one="$one" -v all="$all" -v bare="$bare" -v bareall="$bareall" -v n="$jobs" 'BEGIN {
  printf "\nConverged sweep of 2,000 models, code 10, 1e14 to 1e16 g/cm^3\n"
  printf "  --jobs 1   %8.3f s wall\n  --jobs %-3d %8.3f s wall\n", one, n, all
  printf "  %.2f times faster with %d processors (at least 10): %s\n", one / all, n, (one / all >= 10 ? "met" : "NOT MET")
  printf "  without the modes: %.3f s and %.3f s wall, %.2f times\n", bare, bareall, bare / bareall
}'

# == Tables ==================================================================
# SLy in closed form (--eos sly) against tables of it, the example of 50
# rows a decade and one of 100 that scripts/eostables.sh writes, 1,000 stars
# from 2e14 to 2.5e15 g/cm^3 with the observables in one process, the best
# of five (target: the table of 100 rows a decade within twice the closed
# form's time a model).
bash scripts/eostables.sh "$out/sly100" 100
permodel() { # microseconds a model of law $1, the best of five
  local k
  for k in 1 2 3 4 5; do build/bench/bench_converged "$1" 2e14 2.5e15 1000 1e-10 1 | rate; done |
    awk '{ t = 1e6 / $1; if (best == "" || t < best) best = t } END { printf "%.1f", best }'
}
closed=$(permodel sly)
fifty=$(permodel examples/eos/sly.txt)
hundred=$(permodel "$out/sly100/sly.txt")
awk -v c="$closed" -v f="$fifty" -v h="$hundred" 'BEGIN {
  printf "\nTables of SLy, 1,000 stars from 2e14 to 2.5e15 g/cm^3, with the observables\n"
  printf "  closed form (--eos sly)     %7.1f us a model\n", c
  printf "  sly.txt, 50 rows a decade   %7.1f us a model, %.2f times\n", f, f / c
  printf "  100 rows a decade           %7.1f us a model, %.2f times (at most 2): %s\n", h, h / c, (h <= 2 * c ? "met" : "NOT MET")
}'

# law.star's time beyond the solver's own, and tolveri.curves of 1,000
# piecewise laws x 50 stars on one thread a processor beside the command on
# as many workers (bench/python.py).
if cmake --build build -j "$jobs" --target tolveri_python >/dev/null 2>&1 && [ -d build/python ]; then
  echo
  PYTHONPATH=build/python /usr/bin/python3 bench/python.py build "$jobs"
else
  echo "  (the Python module is not built: Debian packages pybind11-dev python3-dev)"
fi
# == Many laws ===============================================================
# The workload of an equation-of-state study: 1,000 random piecewise laws
# (bench/laws.py, seeded: logp1 in [34.0, 34.8], Gamma1..3 in [1.5, 4.5]),
# 50 models each from 2e14 to 2e15 g/cm^3 with the observables. The plain GSL
# solver of bench/plain.cpp in one process (its CPU) and on 15 processes,
# each a --part of the list (their wall time); the whole list in one
# `tolveri sweep --eos-list` with one worker (its CPU) and with 15 (its
# wall time), each beside the plain solver's, and the list's rows of each law
# held against the law's own sweep; one `tolveri sweep --jobs 1` a law through
# xargs -P 15 (wall and CPU of the whole loop); TOLVERI's solver alone
# (bench_converged, a process a law, the seconds of its solving only); the
# list under mpirun on 15 ranks, where MPI is built; the ceiling of 15
# processes on this machine, 15 copies of one sweep side by side against one
# alone, beside the sweep's own speed-up on 15 workers; the cost of the
# observables. Last, the two solvers' largest relative differences in mass,
# radius, Lambda and I over every model. The figures of runs on several
# processes, which move most with other work on the machine, are the best
# of three.
plainparts() { # the plain solver on 15 processes, a --part each
  local k
  for k in $(seq 15); do build/bench/bench_plain "$laws" "${range[@]}" "$out/plain-$k.csv" --part "$k/15" & done
  wait
}
listsweep() { build/tolveri sweep --eos-list "$laws" "${grid[@]}" --jobs "$1" --csv "$2"; }
sweeps() { xargs -P 15 -L 1 build/tolveri sweep "${grid[@]}" --jobs 1 < "$out/sweeps.txt"; }
ranked() { # the list on 15 MPI ranks of this machine
  local root=()
  [ "$(id -u)" -eq 0 ] && root=(--allow-run-as-root)
  OMPI_MCA_plm=isolated mpirun -n 15 --oversubscribe "${root[@]}" \
    build/tolveri sweep --eos-list "$laws" "${grid[@]}" --csv "$out/ranked.csv"
}
samerows() { # each law's rows of the list's CSV file against its own sweep's, every byte
  awk -F, 'FNR == 1 { next }
    FILENAME ~ /law-[0-9]+\.csv$/ { n = FILENAME; sub(/.*law-/, "", n); sub(/\.csv$/, "", n)
                                   own[n + 1 "," $0] = 1; ++owned; next }
    { ++listed; if (!($0 in own)) ++other }
    END { printf "  the list'"'"'s rows against each law'"'"'s own sweep: %d rows, %d of them other, %d rows of the sweeps: %s\n",
                 listed, other, owned, (other == 0 && listed == owned ? "byte for byte" : "NOT THE SAME") }' \
    "$out"/sweeps/law-*.csv "$1"
}
copies() { # 15 copies of "$@" side by side: their mean wall time
  local k
  for k in $(seq 15); do timed "$@" > "$out/copy-$k.txt" & done
  wait
  cat "$out"/copy-*.txt | awk '{ s += $1 } END { printf "%.3f", s / NR }'
}
slysweep() { build/tolveri sweep --eos sly --no-modes --from 2e14 --to 2e15 "$@"; }
ceiling() { # 15 copies of one sweep of $1 models side by side against one alone (its best run, $2), and the sweep on 15 workers
  local alone together fifteen k
  alone=$(elapsed "$2")
  together=$(for k in 1 2 3; do copies slysweep --models "$1" --jobs 1; echo; done | sort -n | head -n 1)
  fifteen=$(elapsed "$(best slysweep --models "$1" --jobs 15)")
  awk -v a="$alone" -v m="$together" -v f="$fifteen" -v n="$1" -v least="${3:-}" 'BEGIN { c = 15 * a / m
    printf "  ceiling, %6d models: one alone %.3f s, 15 copies %.3f s on average: %.2f times slower, ceiling %.1f\n", n, a, m, m / a, c
    printf "  the sweep on 15 workers %.3f s: %.1f times faster, %.0f %% of the ceiling", f, a / f, 100 * a / f / c
    if (least != "") printf " (at least %d %%): %s", least, (100 * a / f / c >= least ? "met" : "NOT MET")
    printf "\n" }'
}
observables() { # 20,000 models of one worker with the observables (the ceiling's run alone, $1) and without
  local with without
  with=$(cpu "$1")
  without=$(cpu "$(timed slysweep --models 20000 --jobs 1 --no-observables)")
  echo "  20,000 models, one worker: $with s CPU with the observables, $without s with --no-observables: $(ratio "$with" "$without") times"
}
compare() { # every model of every law, the plain solver's row beside the sweep's
  awk -F, 'function worst(k, a, b,    d) {
      if (a == "" || b == "") { ++missing; return }
      d = (a - b) / b; d = d < 0 ? -d : d
      if (d > w[k]) { w[k] = d; at[k] = "law " law " model " $1 }
    }
    NR == FNR { if (FNR > 1) { key = $1 "," $2; m[key] = $4; r[key] = $5; l[key] = $6; i[key] = $7 }; next }
    FNR == 1 { for (c = 1; c <= NF; ++c) col[$c] = c; law = FILENAME; sub(/.*law-/, "", law); sub(/\.csv$/, "", law); next }
    { key = law "," $1; ++n
      worst("mass", $col["converged_mass_msun"], m[key]); worst("radius", $col["converged_radius_km"], r[key])
      worst("Lambda", $col["converged_lambda"], l[key]); worst("I", $col["converged_moment_g_cm2"], i[key]) }
    END { printf "  plain solver against the sweeps, %d models, largest relative differences:\n", n
          split("mass radius Lambda I", names, " ")
          for (k = 1; k <= 4; ++k) printf "    %-7s %.1e (%s)\n", names[k], w[names[k]], at[names[k]]
          if (missing) printf "    %d fields missing\n", missing }' \
    "$out/plain.csv" "$out"/sweeps/law-*.csv
}
manylaws() {
  local one t r plaincpu plainwall alone
  echo
  echo "== Many laws: $(nproc) processors, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), load $(cut -d' ' -f1-3 /proc/loadavg)"
  cmake --build build -j "$jobs" --target bench_plain > /dev/null || { echo "  bench_plain did not build"; return 1; }
  # The shipped list is bench/laws.py's of seed 32; it is read, not written again.
  if command -v python3 > /dev/null && ! python3 bench/laws.py 1000 32 | cmp -s - "$laws"; then
    echo "  $laws is not what bench/laws.py 1000 32 writes"
  fi
  one=$(build/bench/bench_plain "$laws" "${range[@]}" "$out/plain.csv") || { echo "  the plain solver failed: $one"; return 1; }
  plaincpu=$(awk '{ for (k = 1; k < NF; ++k) if ($(k + 1) == "s") print $k }' <<< "$one")
  echo "  plain solver, one process:        $one"
  t=$(tail -n +2 "$laws" | while IFS=, read -r a b c d; do
      build/bench/bench_converged "piecewise:logp1=$a,gamma1=$b,gamma2=$c,gamma3=$d" "${range[@]}" 1e-10 1
    done | awk '{ t += $3; n += $1 } END { printf "%d models, %.3f s, %.0f models/s", n, t, n / t }')
  echo "  TOLVERI's solver alone:           $t"
  t=$(best plainparts)
  plainwall=$(elapsed "$t")
  echo "  plain solver, 15 processes:       $plainwall s wall, $(cpu "$t") s CPU"
  t=$(timed listsweep 1 "$out/list-1.csv")
  r=$(ratio "$(cpu "$t")" "$plaincpu")
  echo "  tolveri sweep --eos-list, 1 worker:   $(elapsed "$t") s wall, $(cpu "$t") s CPU, $r times the plain solver's CPU (at most 1.2): $(verdict "$r" 1.2)"
  t=$(best listsweep 15 "$out/list-15.csv")
  r=$(ratio "$(elapsed "$t")" "$plainwall")
  echo "  tolveri sweep --eos-list, 15 workers: $(elapsed "$t") s wall, $(cpu "$t") s CPU, $r times the plain solver's wall on 15 (at most 1.3): $(verdict "$r" 1.3)"
  cmp -s "$out/list-1.csv" "$out/list-15.csv" || echo "  the list's CSV files of 1 and 15 workers DIFFER"
  # One line a law for xargs: its --eos and its own CSV file.
  mkdir -p "$out/sweeps"
  tail -n +2 "$laws" | awk -F, -v d="$out/sweeps" '{
    printf "--eos piecewise:logp1=%s,gamma1=%s,gamma2=%s,gamma3=%s --csv %s/law-%d.csv\n", $1, $2, $3, $4, d, NR }' > "$out/sweeps.txt"
  t=$(timed sweeps) || echo "  some sweeps failed"
  echo "  tolveri sweep a law, xargs -P 15: $(elapsed "$t") s wall, $(cpu "$t") s CPU"
  samerows "$out/list-15.csv"
  if command -v mpirun > /dev/null && [ -e build/libtolverimpi.so ]; then
    t=$(timed ranked)
    echo "  the list under mpirun, 15 ranks:  $(elapsed "$t") s wall, $(cpu "$t") s CPU; its CSV file $(cmp -s "$out/ranked.csv" "$out/list-1.csv" && echo "that of one worker" || echo "NOT that of one worker")"
  else
    echo "  (tolveri has no MPI module, or mpirun is missing: Debian packages libopenmpi-dev openmpi-bin)"
  fi
  ceiling 2000 "$(best slysweep --models 2000 --jobs 1)"
  alone=$(best slysweep --models 20000 --jobs 1)
  ceiling 20000 "$alone" 85
  observables "$alone"
  compare || echo "  no sweep to compare"
}
laws=bench/piecewise-1000.csv
range=(2e14 2e15 50)
# The same models as a sweep's words, without the radial modes, which the
# plain solver does not compute.
grid=(--no-modes --from "${range[0]}" --to "${range[1]}" --models "${range[2]}")
manylaws || echo "  the many-laws figures stopped there"
