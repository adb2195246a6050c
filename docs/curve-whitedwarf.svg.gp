# Mass against central density and against polar radius, from curve-whitedwarf.svg.dat.
# Run in this directory: gnuplot curve-whitedwarf.svg.gp
if (!exists("outfile")) outfile = 'curve-whitedwarf.svg'
datafile = 'curve-whitedwarf.svg.dat'
set terminal svg enhanced size 1280,560 font 'sans,12'
set output outfile
set multiplot layout 1,2 title "condition code 0, white-dwarf set Z 6 A 12"
set grid
set key top left Left reverse
set ylabel 'mass, upper bound (solar masses)'
set yrange [0:1.774]
set logscale x
set format x '10^{%L}'
set xlabel 'central density (g/cm^3)'
plot datafile index 0 using 2:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface"
unset logscale x
set format x '%g'
set xlabel 'polar radius (km)'
set xrange [0:1.774e+04]
set key top right Right noreverse
plot datafile index 0 using 4:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface"
unset multiplot
