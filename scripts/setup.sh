#!/usr/bin/env bash
# Installs what TOLVERI needs to build, test, draw and fan out on a Debian
# machine, when any of it is missing. Run as root, or with sudo at hand.
set -euo pipefail

packages=(
  g++ cmake make            # the build
  libgtest-dev              # the tests
  libbenchmark-dev          # the benchmark (optional for the program)
  libfmt-dev                # exact fast formatting
  libgsl-dev                # the converged solver's ODE steppers and roots
  gnuplot-nox               # sweep pictures
  parallel                  # fanning out sweep parts
  groff-base                # rendering the manual page
  python3-scipy             # the benchmark's SciPy solver beside the converged one
  nlohmann-json3-dev        # the summary file
  pybind11-dev python3-pybind11 python3-dev   # the Python module
  python3-numpy python3-pytest                # its arrays and its tests
  python3-setuptools python3-wheel            # pip install of the module
  python3-venv python3-pip                    # ... into a virtual environment
  python3-matplotlib                          # the Python example's picture
  libopenmpi-dev openmpi-bin                  # many laws across machines
)

if ! command -v dpkg-query >/dev/null; then
  echo "setup: not a Debian machine; the build needs the equivalents of: ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup: as root, run: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
  { "${sudo[@]}" apt-get update >/dev/null && "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
