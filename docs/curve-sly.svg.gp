# 3 panels from curve-sly.svg.dat: mass against central density, mass against radius, tidal deformability against mass.
# Run in this directory: gnuplot curve-sly.svg.gp
if (!exists("outfile")) outfile = 'curve-sly.svg'
datafile = 'curve-sly.svg.dat'
set terminal svg enhanced size 1920,560 font 'sans,12'
set output outfile
set multiplot layout 1,3 title "equation of state sly"
set grid
set key top left Left reverse
set ylabel "TOV gravitational mass (solar masses)"
set yrange [0:2.5604]
set logscale x
set format x '10^{%L}'
set xlabel 'central density (g/cm^3)'
plot datafile index 0 using 2:3 with lines lw 2 lc rgb '#202020' title "converged, TOV (gravitational mass)", \
     datafile index 1 using 2:3 with points pt 7 ps 0.45 lc rgb '#202020' notitle, \
     datafile index 2 using 2:3 with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title "unstable (turning points of the mass)", \
     datafile index 3 using 2:3 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title "converged maximum 2.0484 Msun at 2.0066e+15 g/cm^3", \
     datafile index 4 using 2:3 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title "converged maximum 0.6220 Msun at 1.5988e+14 g/cm^3"
set format x '%g'
set xlabel "TOV areal radius (km)"
set xrange [6.80034:5411.31]
set xtics (10, 20, 50, 100, 200, 500, 1000, 2000, 5000)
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
plot datafile index 0 using 4:3 with lines lw 2 lc rgb '#202020' title "converged, TOV (gravitational mass)", \
     datafile index 1 using 4:3 with points pt 7 ps 0.45 lc rgb '#202020' notitle, \
     datafile index 2 using 4:3 with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title "unstable (turning points of the mass)", \
     datafile index 3 using 4:3 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title "converged maximum 2.0484 Msun at 2.0066e+15 g/cm^3", \
     datafile index 4 using 4:3 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title "converged maximum 0.6220 Msun at 1.5988e+14 g/cm^3"
unset object
unset label
unset arrow
unset logscale x
set xtics autofreq
set format x '%g'
set xlabel 'mass (solar masses)'
set xrange [0:2.5604]
set logscale y
set format y '10^{%L}'
set ylabel 'tidal deformability Λ'
set yrange [1:1e+06]
set arrow from first 1.32, first 800 to first 1.48, first 800 nohead lw 2.5 lc rgb '#2e86c1' front
set arrow from first 1.4, first 800 to first 1.4, first 200 head filled size screen 0.012,25 lw 2.5 lc rgb '#2e86c1' front
set label "GW170817: Λ(1.4 M☉) ≤ 800" at first 1.4, first 800 center offset 0,1 textcolor rgb '#2e86c1' font ',10' noenhanced front
plot datafile index 0 using 3:5 with lines lw 2 lc rgb '#202020' title "converged, TOV (gravitational mass)", \
     datafile index 1 using 3:5 with points pt 7 ps 0.45 lc rgb '#202020' notitle, \
     datafile index 2 using 3:5 with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title "unstable (turning points of the mass)", \
     datafile index 3 using 3:5 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title "converged maximum 2.0484 Msun at 2.0066e+15 g/cm^3", \
     datafile index 4 using 3:5 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title "converged maximum 0.6220 Msun at 1.5988e+14 g/cm^3"
unset multiplot
