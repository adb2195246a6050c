// The geometry of a figure: where its frames lie and the room its texts
// take, in points, so that the picture can place its legend and labels
// where nothing else is.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// A figure of panels side by side under a title, with a strip below them
// for a line under the picture and a legend that found no room inside.
struct Sheet {
    double width = 0, height = 0; // points
    double font = 8;              // the size of its text, points
    double below = 0;             // the strip under the panels, points
};

// A panel's frame: its edges as fractions of the figure (gnuplot's screen
// coordinates, from the lower left), and its size in points.
struct Frame {
    double left = 0, right = 1, bottom = 0, top = 1;
    double width = 0, height = 0;
};

// The frames of panels side by side, each with room at its left for its
// tic labels and `ylines[k]` lines of its axis label, below for its tic
// labels and `xlines` lines of axis label, the most any of them has.
std::vector<Frame> frames(const Sheet &s, const std::vector<int> &ylines, int xlines);

// The default size of a figure of `panels` panels, points: a single
// column's 3.4 by 3.0 inches for one, the page's 7.0 by 3.0 for more.
void defaultsize(int panels, double &width, double &height);

// The characters of a UTF-8 text.
std::size_t characters(const std::string &text);

// Text of `size` points: the width of `text` and the height of one of its
// lines, an estimate on the wide side of the sans fonts.
double textwidth(const std::string &text, double size);
double lineheight(double size);

// The size of the labels beside the data, against the figure's text.
double labelsize(double font);

} // namespace sweep
