# 2 panels from curve-harrison-wheeler.svg.dat: mass against central density, mass against radius.
# Run in this directory: gnuplot curve-harrison-wheeler.svg.gp
if (!exists("outfile")) outfile = 'curve-harrison-wheeler.svg'
datafile = 'curve-harrison-wheeler.svg.dat'
set terminal svg enhanced size 1280,560 font 'sans,12'
set output outfile
set multiplot layout 1,2 title "condition code 10, neutron set"
set grid
set key top left Left reverse
set ylabel "upper-bound mass of the prescribed equations (solar masses)"
set yrange [0:2.365]
set logscale x
set format x '10^{%L}'
set xlabel 'central density (g/cm^3)'
plot datafile index 0 using 2:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface", \
     datafile index 1 using 2:3 with points pt 6 ps 1.2 lc rgb '#d2452d' title "step limit, no surface: models 0, 1, 2, 3, 4, 5 and 4 more", \
     datafile index 2 using 2:3 with points pt 2 ps 2.5 lw 2 lc rgb 'black' title "maximum 0.4756 Msun at 2.9436e+16 g/cm^3"
set format x '%g'
set xlabel "polar radius of the prescribed models (km)"
set xrange [1.23333:768.36]
set xtics (2, 5, 10, 20, 50, 100, 200, 500)
unset key
set object rectangle from graph 0, first 2.01 to graph 1, first 2.15 behind fillcolor rgb '#c0392b' fillstyle transparent solid 0.18 noborder
set label "PSR J0740+6620: 2.08 ± 0.07 M☉" at graph 0.98, first 2.15 right offset 0,0.6 textcolor rgb '#c0392b' font ',10' noenhanced front
set object rectangle from graph 0, first 1.97 to graph 1, first 2.05 behind fillcolor rgb '#d68910' fillstyle transparent solid 0.18 noborder
set label "PSR J0348+0432: 2.01 ± 0.04 M☉" at graph 0.98, first 1.97 right offset 0,-0.6 textcolor rgb '#d68910' font ',10' noenhanced front
set object rectangle from first 11.52, first 1.18 to first 13.85, first 1.49 behind fillcolor rgb '#148f77' fillstyle transparent solid 0.22 border lc rgb '#148f77'
set label "" at first 12.71, first 1.34 point pt 7 ps 0.8 lc rgb '#148f77' front
set label "PSR J0030+0451 (Riley et al.)" at first 14.26, first 1.34 left offset 0.5,-0.5 textcolor rgb '#148f77' font ',10' noenhanced front
set object rectangle from first 11.96, first 1.3 to first 14.26, first 1.59 behind fillcolor rgb '#7d3c98' fillstyle transparent solid 0.22 border lc rgb '#7d3c98'
set label "" at first 13.02, first 1.44 point pt 7 ps 0.8 lc rgb '#7d3c98' front
set label "PSR J0030+0451 (Miller et al.)" at first 14.26, first 1.44 left offset 0.5,0.5 textcolor rgb '#7d3c98' font ',10' noenhanced front
plot datafile index 0 using 4:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface", \
     datafile index 1 using 4:3 with points pt 6 ps 1.2 lc rgb '#d2452d' title "step limit, no surface: models 0, 1, 2, 3, 4, 5 and 4 more", \
     datafile index 2 using 4:3 with points pt 2 ps 2.5 lw 2 lc rgb 'black' title "maximum 0.4756 Msun at 2.9436e+16 g/cm^3"
unset multiplot
