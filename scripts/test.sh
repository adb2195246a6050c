#!/usr/bin/env bash
# Builds TOLVERI and runs every test twice: once in the plain optimised
# build (preset release, build/) and once under AddressSanitizer with its
# leak checker and UndefinedBehaviorSanitizer (preset sanitize,
# build-sanitize/). The presets are in CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

for preset in release sanitize; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
