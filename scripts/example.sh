#!/usr/bin/env bash
# Builds TOLVERI and runs the example white-dwarf limit set. The screen
# dialogue goes to example/screen.txt; tolveri.txt, rororiri.txt and
# restart.txt are written into example/.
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
