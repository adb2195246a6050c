# 2 panels from curve-harrison-wheeler.svg.dat: mass-density and mass-radius.
# The measurements and their sources:
#   PSR J0740+6620: Fonseca et al. 2021, ApJL 915, L12 (radio timing, Shapiro delay) (68 %)
#   PSR J0348+0432: Antoniadis et al. 2013, Science 340, 1233232 (optical spectroscopy of the white-dwarf companion) (68 %)
#   J0030 Riley+19: Riley et al. 2019, ApJL 887, L21 (NICER X-ray pulse profile of PSR J0030+0451) (68 %)
#   J0030 Miller+19: Miller et al. 2019, ApJL 887, L24 (NICER X-ray pulse profile of PSR J0030+0451) (68 %)
#   J0740 Riley+21: Riley et al. 2021, ApJL 918, L27 (NICER and XMM-Newton X-ray pulse profiles of PSR J0740+6620) (68 %)
#   J0740 Miller+21: Miller et al. 2021, ApJL 918, L28 (NICER and XMM-Newton X-ray pulse profiles of PSR J0740+6620) (68 %)
#   J0437 Choudhury+24: Choudhury et al. 2024, ApJL 971, L20 (NICER X-ray pulse profile of PSR J0437-4715, its mass from radio timing, Reardon et al. 2024) (68 %)
#   GW170817: Abbott et al. 2018, PRL 121, 161101 (gravitational waves of a neutron-star merger, one law for both stars) (90 %)
# Run in this directory: gnuplot curve-harrison-wheeler.svg.gp
if (!exists("outfile")) outfile = 'curve-harrison-wheeler.svg'
datafile = 'curve-harrison-wheeler.svg.dat'
set terminal svg enhanced size 672,288 font 'sans,8' fontscale 1.333 linewidth 0.6667
set output outfile
set encoding utf8
set multiplot title 'condition code 10, neutron set' noenhanced
set grid
set lmargin at screen 0.0738
set rmargin at screen 0.4746
set bmargin at screen 0.1844
set tmargin at screen 0.9259
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set logscale x
set format x '10^{%L}'
set xrange [1e+14:1e+17]
set xlabel "central density (g/cm^3)"
set format y '%g'
set yrange [0:2.365]
set ylabel "upper-bound mass (M☉)"
set label '2 envelope giants of 200–650 km not shown; --radius-range to show them' at screen 0.5, screen 0.0283 center font ',6.8' noenhanced
set key at graph 0.1934, graph 0.9830 left top Left reverse samplen 2 spacing 1 font ',6.8'
plot datafile index 0 using 2:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title 'reached the surface', \
     datafile index 1 using 2:3 with points pt 6 ps 1.2 lc rgb '#d2452d' title 'step limit, no surface: models 0–9', \
     datafile index 2 using 2:3 with points pt 2 ps 2.5 lw 2 lc rgb 'black' title 'maximum 0.4756 M☉'
set lmargin at screen 0.5738
set rmargin at screen 0.9746
set bmargin at screen 0.1844
set tmargin at screen 0.9259
unset object
unset label
unset arrow
unset logscale
set xtics autofreq
set ytics autofreq
set logscale x
set format x '%g'
set xrange [1.23333:148.68]
set xtics (2, 5, 10, 20, 50, 100)
set xlabel "polar radius (km)"
set format y '%g'
set yrange [0:2.365]
set ylabel "upper-bound mass (M☉)"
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
set label "PSR J0740+6620 2.08 ± 0.07 M☉, 68 %" at graph 0.2201, graph 0.9489 left textcolor rgb '#c0392b' font ',6.8' noenhanced front
set label "PSR J0348+0432 2.01 ± 0.04 M☉, 68 %" at graph 0.2201, graph 0.7932 left textcolor rgb '#d68910' font ',6.8' noenhanced front
set label "J0030 Riley+19, 68 %" at graph 0.5187, graph 0.5645 left textcolor rgb '#148f77' font ',6.8' noenhanced front
set label "J0030 Miller+19, 68 %" at graph 0.2627, graph 0.7121 left textcolor rgb '#7d3c98' font ',6.8' noenhanced front
set label "J0740 Riley+21, 68 %" at graph 0.5163, graph 0.8763 left textcolor rgb '#2e86c1' font ',6.8' noenhanced front
set label "J0740 Miller+21, 68 %" at graph 0.0047, graph 0.8795 left textcolor rgb '#a04000' font ',6.8' noenhanced front
set label "J0437 Choudhury+24, 68 %" at graph 0.2032, graph 0.6550 left textcolor rgb '#5d6d7e' font ',6.8' noenhanced front
unset key
plot datafile index 0 using 4:3 with linespoints pt 7 ps 0.4 lw 1.5 lc rgb '#1f5fa8' title 'reached the surface', \
     datafile index 1 using 4:3 with points pt 6 ps 1.2 lc rgb '#d2452d' notitle, \
     datafile index 2 using 4:3 with points pt 2 ps 2.5 lw 2 lc rgb 'black' title 'maximum 0.4756 M☉'
unset multiplot
