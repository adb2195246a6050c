# Mass against central density and against polar radius, from curve-harrison-wheeler.svg.dat.
# Run in this directory: gnuplot curve-harrison-wheeler.svg.gp
if (!exists("outfile")) outfile = 'curve-harrison-wheeler.svg'
datafile = 'curve-harrison-wheeler.svg.dat'
set terminal svg enhanced size 1280,560 font 'sans,12'
set output outfile
set multiplot layout 1,2 title "condition code 10, neutron set"
set grid
set key top left Left reverse
set ylabel 'mass, upper bound (solar masses)'
set yrange [0:0.5945]
set logscale x
set format x '10^{%L}'
set xlabel 'central density (g/cm^3)'
plot datafile index 0 using 2:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface", \
     datafile index 1 using 2:3 with points pt 6 ps 1.2 lc rgb '#d2452d' title "step limit, no surface: models 0, 1, 2, 3, 4, 5 and 4 more", \
     datafile index 2 using 2:3 with points pt 3 ps 2.5 lw 2 lc rgb 'black' title "maximum 0.4756 Msun at 2.9436e+16 g/cm^3"
unset logscale x
set format x '%g'
set xlabel 'polar radius (km)'
set xrange [0:704.3]
set key top right Right noreverse
plot datafile index 0 using 4:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface", \
     datafile index 1 using 4:3 with points pt 6 ps 1.2 lc rgb '#d2452d' title "step limit, no surface: models 0, 1, 2, 3, 4, 5 and 4 more", \
     datafile index 2 using 4:3 with points pt 3 ps 2.5 lw 2 lc rgb 'black' title "maximum 0.4756 Msun at 2.9436e+16 g/cm^3"
unset multiplot
