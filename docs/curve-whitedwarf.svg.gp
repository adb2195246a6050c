# 2 panels from curve-whitedwarf.svg.dat: mass against central density, mass against radius.
# Run in this directory: gnuplot curve-whitedwarf.svg.gp
if (!exists("outfile")) outfile = 'curve-whitedwarf.svg'
datafile = 'curve-whitedwarf.svg.dat'
set terminal svg enhanced size 1280,560 font 'sans,12'
set output outfile
set multiplot layout 1,2 title "condition code 0, white-dwarf set"
set grid
set key top left Left reverse
set ylabel "upper-bound mass of the prescribed equations (solar masses)"
set yrange [0:1.7736]
set logscale x
set format x '10^{%L}'
set xlabel 'central density (g/cm^3)'
plot datafile index 0 using 2:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface"
set format x '%g'
set xlabel "polar radius of the prescribed models (km)"
set xrange [263.333:19356]
set xtics (500, 1000, 2000, 5000, 10000)
unset key
set object rectangle from first 5601.78, first 1.007 to first 5665.78, first 1.029 behind fillcolor rgb '#c0392b' fillstyle transparent solid 0.22 border lc rgb '#c0392b'
set label "" at first 5633.78, first 1.018 point pt 7 ps 0.8 lc rgb '#c0392b' front
set label "Sirius B" at first 5601.78, first 1.018 right offset -0.5,0 textcolor rgb '#c0392b' font ',10' noenhanced front
set object rectangle from first 8960.62, first 0.555 to first 9238.9, first 0.591 behind fillcolor rgb '#d68910' fillstyle transparent solid 0.22 border lc rgb '#d68910'
set label "" at first 9099.76, first 0.573 point pt 7 ps 0.8 lc rgb '#d68910' front
set label "40 Eridani B" at first 8348.4, first 0.573 right offset -0.5,-0.5 textcolor rgb '#d68910' font ',10' noenhanced front
set object rectangle from first 8348.4, first 0.586 to first 8793.65, first 0.598 behind fillcolor rgb '#148f77' fillstyle transparent solid 0.22 border lc rgb '#148f77'
set label "" at first 8571.02, first 0.592 point pt 7 ps 0.8 lc rgb '#148f77' front
set label "Procyon B" at first 8348.4, first 0.592 right offset -0.5,0.5 textcolor rgb '#148f77' font ',10' noenhanced front
plot datafile index 0 using 4:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title "reached the surface"
unset multiplot
