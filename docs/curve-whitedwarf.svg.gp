# 2 panels from curve-whitedwarf.svg.dat: mass-density and mass-radius.
# The measurements and their sources:
#   Sirius B: Bond et al. 2017, ApJ 840, 70 (mass from the visual-binary orbit) (68 %)
#   40 Eridani B: Bond, Bergeron and Bedard 2017, ApJ 848, 16 (mass from the visual-binary orbit) (68 %)
#   Procyon B: Bond et al. 2015, ApJ 813, 106 (mass from the visual-binary orbit) (68 %)
# Run in this directory: gnuplot curve-whitedwarf.svg.gp
if (!exists("outfile")) outfile = 'curve-whitedwarf.svg'
datafile = 'curve-whitedwarf.svg.dat'
set terminal svg enhanced size 672,288 font 'sans,8' fontscale 1.333 linewidth 0.6667
set output outfile
set encoding utf8
set multiplot title 'condition code 0, white-dwarf set' noenhanced
set grid
set lmargin at screen 0.0738
set rmargin at screen 0.4746
set bmargin at screen 0.1278
set tmargin at screen 0.9259
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set logscale x
set format x '10^{%L}'
set xrange [100000:1e+12]
set xlabel "central density (g/cm^3)"
set format y '%g'
set yrange [0:1.7736]
set ylabel "upper-bound mass (M☉)"
set arrow from graph 0, first 1.43223 to graph 1, first 1.43223 nohead dashtype 2 lw 1.5 lc rgb '#555555' back
set label "limiting mass of the law, 1.4322 M☉" at graph 0.2201, graph 0.8380 left textcolor rgb '#555555' font ',6.8' noenhanced front
set key at graph 0.0135, graph 0.9842 left top Left reverse samplen 2 spacing 1 font ',6.8'
plot datafile index 0 using 2:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title 'reached the surface'
set lmargin at screen 0.5738
set rmargin at screen 0.9746
set bmargin at screen 0.1278
set tmargin at screen 0.9259
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set logscale x
set format x '%g'
set xrange [263.333:19356]
set xtics (500, 1000, 2000, 5000, 10000)
set xlabel "polar radius (km)"
set format y '%g'
set yrange [0:1.7736]
set ylabel "upper-bound mass (M☉)"
set object rectangle from first 5601.78, first 1.007 to first 5665.78, first 1.029 behind fillcolor rgb '#c0392b' fillstyle transparent solid 0.22 border lc rgb '#c0392b'
set label "" at first 5633.78, first 1.018 point pt 7 ps 0.6 lc rgb '#c0392b' front
set object rectangle from first 8960.62, first 0.555 to first 9238.9, first 0.591 behind fillcolor rgb '#d68910' fillstyle transparent solid 0.22 border lc rgb '#d68910'
set label "" at first 9099.76, first 0.573 point pt 7 ps 0.6 lc rgb '#d68910' front
set object rectangle from first 8348.4, first 0.586 to first 8793.65, first 0.598 behind fillcolor rgb '#148f77' fillstyle transparent solid 0.22 border lc rgb '#148f77'
set label "" at first 8571.02, first 0.592 point pt 7 ps 0.6 lc rgb '#148f77' front
set label "Sirius B, 68 %" at graph 0.3911, graph 0.5555 left textcolor rgb '#c0392b' font ',6.8' noenhanced front
set label "40 Eridani B, 68 %" at graph 0.4340, graph 0.2759 left textcolor rgb '#d68910' font ',6.8' noenhanced front
set label "Procyon B, 68 %" at graph 0.4621, graph 0.3338 left textcolor rgb '#148f77' font ',6.8' noenhanced front
set arrow from graph 0, first 1.43223 to graph 1, first 1.43223 nohead dashtype 2 lw 1.5 lc rgb '#555555' back
set label "limiting mass of the law, 1.4322 M☉" at graph 0.2201, graph 0.8380 left textcolor rgb '#555555' font ',6.8' noenhanced front
unset key
plot datafile index 0 using 4:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title 'reached the surface'
unset multiplot
