# 3 panels from curve-sly.svg.dat: mass-density, mass-radius and lambda-mass.
# The measurements and their sources:
#   PSR J0740+6620: Fonseca et al. 2021, ApJL 915, L12 (radio timing, Shapiro delay) (68 %)
#   PSR J0348+0432: Antoniadis et al. 2013, Science 340, 1233232 (optical spectroscopy of the white-dwarf companion) (68 %)
#   J0030 Riley+19: Riley et al. 2019, ApJL 887, L21 (NICER X-ray pulse profile of PSR J0030+0451) (68 %)
#   J0030 Miller+19: Miller et al. 2019, ApJL 887, L24 (NICER X-ray pulse profile of PSR J0030+0451) (68 %)
#   J0740 Riley+21: Riley et al. 2021, ApJL 918, L27 (NICER and XMM-Newton X-ray pulse profiles of PSR J0740+6620) (68 %)
#   J0740 Miller+21: Miller et al. 2021, ApJL 918, L28 (NICER and XMM-Newton X-ray pulse profiles of PSR J0740+6620) (68 %)
#   J0437 Choudhury+24: Choudhury et al. 2024, ApJL 971, L20 (NICER X-ray pulse profile of PSR J0437-4715, its mass from radio timing, Reardon et al. 2024) (68 %)
#   GW170817: Abbott et al. 2018, PRL 121, 161101 (gravitational waves of a neutron-star merger, one law for both stars) (90 %)
# Run in this directory: gnuplot curve-sly.svg.gp
if (!exists("outfile")) outfile = 'curve-sly.svg'
datafile = 'curve-sly.svg.dat'
set terminal svg enhanced size 672,344 font 'sans,8' fontscale 1.333 linewidth 0.6667
set output outfile
set encoding utf8
set multiplot title 'equation of state sly' noenhanced
set grid
set lmargin at screen 0.0738
set rmargin at screen 0.3079
set bmargin at screen 0.3176
set tmargin at screen 0.9380
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set logscale x
set format x '10^{%L}'
set xrange [1e+14:1e+16]
set xlabel "central density (g/cm^3)"
set format y '%g'
set yrange [0:2.5604]
set ylabel "TOV gravitational mass (M☉)"
set label '14 envelope giants of 360–4,600 km and 9 stars of 17–130 km not shown; --radius-range to show them' at screen 0.5, screen 0.0237 center font ',6.8' noenhanced
unset key
plot datafile index 0 using 2:3 with lines lw 2 lc rgb '#202020' title 'converged, TOV', \
     datafile index 1 using 2:3 with points pt 7 ps 0.45 lc rgb '#202020' notitle, \
     datafile index 2 using 2:3 with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title 'unstable', \
     datafile index 3 using 2:3 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title 'maximum 2.0484 M☉', \
     datafile index 4 using 2:3 with points pt 12 ps 1.8 lw 1.5 lc rgb '#909090' title 'envelope giants'' maximum'
set lmargin at screen 0.4071
set rmargin at screen 0.6413
set bmargin at screen 0.3176
set tmargin at screen 0.9380
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set format x '%g'
set xrange [7:17]
set xlabel "TOV areal radius (km)"
set format y '%g'
set yrange [0:2.5604]
set ylabel "TOV gravitational mass (M☉)"
set object rectangle from graph 0, first 2.01 to graph 1, first 2.15 behind fillcolor rgb '#c0392b' fillstyle transparent solid 0.18 noborder
set object rectangle from graph 0, first 1.97 to graph 1, first 2.05 behind fillcolor rgb '#d68910' fillstyle transparent solid 0.18 noborder
set object rectangle from first 11.52, first 1.18 to first 13.85, first 1.49 behind fillcolor rgb '#148f77' fillstyle transparent solid 0.22 border lc rgb '#148f77'
set label "" at first 12.71, first 1.34 point pt 7 ps 0.6 lc rgb '#148f77' front
set object rectangle from first 11.96, first 1.3 to first 14.26, first 1.59 behind fillcolor rgb '#7d3c98' fillstyle transparent solid 0.22 border lc rgb '#7d3c98'
set label "" at first 13.02, first 1.44 point pt 7 ps 0.6 lc rgb '#7d3c98' front
set object rectangle from first 11.41, first 2.006 to first 13.69, first 2.139 behind fillcolor rgb '#2e86c1' fillstyle transparent solid 0.22 border lc rgb '#2e86c1'
set label "" at first 12.39, first 2.072 point pt 7 ps 0.6 lc rgb '#2e86c1' front
set object rectangle from first 12.2, first 2.01 to first 16.3, first 2.15 behind fillcolor rgb '#a04000' fillstyle transparent solid 0.22 border lc rgb '#a04000'
set label "" at first 13.7, first 2.08 point pt 7 ps 0.6 lc rgb '#a04000' front
set object rectangle from first 10.73, first 1.381 to first 12.31, first 1.455 behind fillcolor rgb '#5d6d7e' fillstyle transparent solid 0.22 border lc rgb '#5d6d7e'
set label "" at first 11.36, first 1.418 point pt 7 ps 0.6 lc rgb '#5d6d7e' front
set label "PSR J0740+6620, 68 %" at graph 0.2268, graph 0.8795 left textcolor rgb '#c0392b' font ',6.8' noenhanced front
unset key
plot datafile index 0 using 4:3 with lines lw 2 lc rgb '#202020' title 'converged, TOV', \
     datafile index 1 using 4:3 with points pt 7 ps 0.45 lc rgb '#202020' notitle, \
     datafile index 2 using 4:3 with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title 'unstable', \
     datafile index 3 using 4:3 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title 'maximum 2.0484 M☉', \
     datafile index 4 using 4:3 with points pt 12 ps 1.8 lw 1.5 lc rgb '#909090' notitle
set lmargin at screen 0.7405
set rmargin at screen 0.9746
set bmargin at screen 0.3176
set tmargin at screen 0.9380
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set format x '%g'
set xrange [0:2.5604]
set xlabel "mass (M☉)"
set logscale y
set format y '10^{%L}'
set yrange [1:1e+06]
set ylabel "tidal deformability Λ"
set arrow from first 1.4, first 70 to first 1.4, first 580 heads size screen 0.006,90 lw 2 lc rgb '#b03a2e' front
set label "" at first 1.4, first 190 point pt 7 ps 0.8 lc rgb '#b03a2e' front
set label "GW170817, 90 %" at graph 0.0563, graph 0.2677 left textcolor rgb '#b03a2e' font ',6.8' noenhanced front
unset key
plot datafile index 0 using 3:5 with lines lw 2 lc rgb '#202020' title 'converged, TOV', \
     datafile index 1 using 3:5 with points pt 7 ps 0.45 lc rgb '#202020' notitle, \
     datafile index 2 using 3:5 with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title 'unstable', \
     datafile index 3 using 3:5 with points pt 1 ps 2.5 lw 2 lc rgb 'black' title 'maximum 2.0484 M☉', \
     datafile index 4 using 3:5 with points pt 12 ps 1.8 lw 1.5 lc rgb '#909090' notitle
set lmargin at screen 0.01
set rmargin at screen 0.99
set bmargin at screen 0.0474
set tmargin at screen 0.2107
unset border
unset tics
unset xlabel
unset ylabel
unset grid
unset object
unset label
unset arrow
unset logscale
set xrange [0:1]
set yrange [0:1]
set key inside center top horizontal maxcols 3 Left reverse samplen 2 spacing 1 font ',6.8' width 4
plot NaN with lines lw 2 lc rgb '#202020' title 'converged, TOV', \
     NaN with points pt 6 ps 0.9 lw 1.2 lc rgb '#202020' title 'unstable', \
     NaN with points pt 1 ps 2.5 lw 2 lc rgb 'black' title 'maximum 2.0484 M☉', \
     NaN with points pt 12 ps 1.8 lw 1.5 lc rgb '#909090' title 'envelope giants'' maximum', \
     NaN with boxes fillstyle transparent solid 0.3 border lc rgb '#d68910' fillcolor rgb '#d68910' title 'PSR J0348+0432, 68 %', \
     NaN with boxes fillstyle transparent solid 0.3 border lc rgb '#148f77' fillcolor rgb '#148f77' title 'J0030 Riley+19, 68 %', \
     NaN with boxes fillstyle transparent solid 0.3 border lc rgb '#7d3c98' fillcolor rgb '#7d3c98' title 'J0030 Miller+19, 68 %', \
     NaN with boxes fillstyle transparent solid 0.3 border lc rgb '#2e86c1' fillcolor rgb '#2e86c1' title 'J0740 Riley+21, 68 %', \
     NaN with boxes fillstyle transparent solid 0.3 border lc rgb '#a04000' fillcolor rgb '#a04000' title 'J0740 Miller+21, 68 %', \
     NaN with boxes fillstyle transparent solid 0.3 border lc rgb '#5d6d7e' fillcolor rgb '#5d6d7e' title 'J0437 Choudhury+24, 68 %'
unset multiplot
