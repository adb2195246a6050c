#!/usr/bin/env bash
# Builds TOLVERI and runs it on the shipped examples, every output into
# example-output/:
#   - SLy's neutron stars from 1e14 to 4e15 g/cm^3: the table (sly.txt) with
#     the heaviest star and the star of 1.4 solar masses, and the
#     mass-density, mass-radius and tidal-deformability picture
#     (sly.svg, with its data and gnuplot script sly.svg.dat, sly.svg.gp);
#   - the dialogue on examples/whitedwarf-limit.txt, six carbon white dwarfs:
#     the screen in screen.txt, the report tolveri.txt, the profiles
#     rororiri.txt and the checkpoint restart.txt;
#   - the carbon white-dwarf curve from 1e5 to 1e12 g/cm^3 (curve-whitedwarf.*);
#   - the build's own lines, build.log.
# Prints where the files are, SLy's heaviest star and its star of 1.4 solar
# masses, and the white dwarfs' table; the full report stays in its file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p example-output
# The build's lines go to build.log, shown only when the build fails.
if ! { cmake --preset release && cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" \
  --target tolveri; } > example-output/build.log 2>&1; then
  cat example-output/build.log >&2
  exit 1
fi
cd example-output

../build/tolveri sweep --eos sly --from 1e14 --to 4e15 --models 80 --max --at-mass 1.4 \
  --plot sly.svg > sly.txt
../build/tolveri < ../examples/whitedwarf-limit.txt > screen.txt
../build/tolveri sweep --code 0 --from 1e5 --to 1e12 --models 100 \
  --plot curve-whitedwarf.svg > curve-whitedwarf.txt

cat <<EOF
Every file is in example-output/.

SLy's neutron stars: the picture sly.svg, the table sly.txt. The heaviest:
$(grep -m 1 '^Converged maximum' sly.txt)
The star of 1.4 solar masses:
$(grep -m 1 '^At 1.400000 solar masses' sly.txt)

The dialogue's six carbon white dwarfs (examples/whitedwarf-limit.txt): the
report tolveri.txt, the screen screen.txt, the profiles rororiri.txt and the
checkpoint restart.txt. From the report:
EOF
# One row a model block of the report: its density, polar radius, upper-bound
# mass and steps.
awk 'BEGIN { printf "  %-16s %-13s %-14s %s\n  %-16s %-13s %s\n",
                    "central density", "radius", "M upper bound", "steps",
                    "g/cm^3", "km", "solar masses" }
     /^central density = /   { rho = $4 }
     /^rp = /                { r = $(NF - 1) }
     /^M \[upper limit\] = / { m = $5 }
     /^steps = /             { printf "  %-16s %-13s %-14s %s\n", rho, r, m, $3 }' tolveri.txt
cat <<EOF

The carbon white-dwarf curve: the picture curve-whitedwarf.svg, the table
curve-whitedwarf.txt.
EOF
