#!/usr/bin/env bash
# Installs what TOLVERI needs to build, test, draw and fan out on a Debian
# machine, when any of it is missing: it first names each missing package
# and what it is for, then installs them, as root or with sudo.
#   bash scripts/setup.sh          install what is missing
#   bash scripts/setup.sh --check  only list what is missing: exit 0 when
#                                  nothing is, 1 otherwise
set -euo pipefail

# Each package with what it is for.
packages=(
  "g++                 the build"
  "cmake               the build"
  "make                the build"
  "libgtest-dev        the tests"
  "libbenchmark-dev    the benchmark (optional for the program)"
  "libfmt-dev          exact fast formatting"
  "libgsl-dev          the converged solver's ODE steppers and roots"
  "gnuplot-nox         sweep pictures"
  "poppler-utils       rendering the PDF picture in the tests"
  "parallel            fanning out sweep parts"
  "groff-base          rendering the manual page"
  "python3-scipy       the benchmark's SciPy solver beside the converged one"
  "nlohmann-json3-dev  the summary file"
  "pybind11-dev        the Python module"
  "python3-pybind11    the Python module"
  "python3-dev         the Python module"
  "python3-numpy       the Python module's arrays"
  "python3-pytest      the Python module's tests"
  "python3-setuptools  pip install of the Python module"
  "python3-wheel       pip install of the Python module"
  "python3-venv        pip install of the Python module"
  "python3-pip         pip install of the Python module"
  "python3-matplotlib  the Python example's picture"
  "libopenmpi-dev      many laws across machines (MPI)"
  "openmpi-bin         many laws across machines (MPI)"
)

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "setup: unknown option '$1'; the only one is --check" >&2; exit 2 ;;
esac

names=()
for line in "${packages[@]}"; do names+=("${line%% *}"); done

if ! command -v dpkg-query >/dev/null; then
  echo "setup: not a Debian machine; the build needs the equivalents of: ${names[*]}" >&2
  exit "$check"
fi

missing=()
for line in "${packages[@]}"; do
  p=${line%% *}
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$line")
done

if [ "$check" -eq 1 ]; then
  if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: nothing is missing"
    exit 0
  fi
  echo "setup: missing, for bash scripts/setup.sh to install:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
[ ${#missing[@]} -eq 0 ] && exit 0

install=()
for line in "${missing[@]}"; do install+=("${line%% *}"); done
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup: missing: ${install[*]}; as root, run: apt-get install ${install[*]}" >&2
  exit 1
fi
{
  echo "setup: installing with ${sudo[*]:+sudo }apt-get:"
  printf '  %s\n' "${missing[@]}"
} >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y --no-install-recommends "${install[@]}" >/dev/null ||
  { "${sudo[@]}" apt-get update >/dev/null && "${sudo[@]}" apt-get install -y --no-install-recommends "${install[@]}" >/dev/null; }
