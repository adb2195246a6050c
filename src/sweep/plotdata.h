// The picture's data: for each curve a block of the data file for each
// kind of model (the curve itself, the models that did not finish it, the
// stable and the unstable stars, the maxima), with the style it is drawn
// in and its legend; and what the axes and the window are made from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sweep/panels.h"
#include "sweep/plot.h"
#include "sweep/window.h"

namespace sweep {

// More curves than this are drawn thin and grey, without a legend each.
constexpr std::size_t manycurves = 12;

// A model as a panel places it.
struct Point {
    double density = 0, mass = 0, radius = 0, lambda = 0;
};

struct Block {
    std::string comment;       // the block's line in the data file
    std::string lines;         // its data
    std::vector<Point> points; // the same, for the room of each panel
    std::string style;         // what gnuplot draws it with
    std::string title;         // its legend, empty for none
    std::string sample;        // the legend's sample where it stands for all curves, else empty
    bool law = false;          // its title names its law: first in the legend
    bool joined = false;       // a line through its points
    bool lambda = false;       // with a deformability: drawn on the lambda-mass panel too
    bool many = false;         // a thin grey curve of many, one iteration draws them all
    double marksize = 0;       // points across a marker of it
};

struct Plotted {
    std::string header; // the data file's first lines
    std::vector<Block> blocks;
    Extent extent;
    // The stars of every curve, a list a curve and solver, in the order of
    // their central densities.
    std::vector<std::vector<Star>> stars;
};

Plotted plotted(const std::vector<Curve> &curves);

// The colour of curve `k` of `n`: the curves' own of a single one, then a
// palette that people with any colour vision tell apart (Okabe and Ito
// 2008, without its yellow), then grey for many.
std::string curvecolour(std::size_t k, std::size_t n);

} // namespace sweep
