#!/usr/bin/env bash
# Builds TOLVERI and runs the example white-dwarf limit set. The screen
# dialogue goes to example/screen.txt; tolveri.txt, rororiri.txt and
# restart.txt are written into example/. Then draws the carbon white-dwarf
# curve from 1e5 to 1e12 g/cm^3 into example/curve-whitedwarf.svg, with its
# data and gnuplot script beside it (curve-whitedwarf.svg.dat, .svg.gp).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target tolveri
mkdir -p example
cd example
../build/tolveri < ../examples/whitedwarf-limit.txt > screen.txt
echo "Screen dialogue in example/screen.txt; the summary report:"
cat tolveri.txt
../build/tolveri sweep --code 0 --from 1e5 --to 1e12 --models 100 \
  --plot curve-whitedwarf.svg > curve-whitedwarf.txt
echo "The white-dwarf curve: example/curve-whitedwarf.svg (table in example/curve-whitedwarf.txt;"
echo "data and gnuplot script in example/curve-whitedwarf.svg.dat and curve-whitedwarf.svg.gp)"
