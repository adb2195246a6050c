// The picture's legend: a line for each kind of thing drawn that has a
// title, and for each measurement whose label found no room beside it;
// inside a frame where it finds room there, else in a panel of its own
// under the others, its lines side by side.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sweep/formats.h"
#include "sweep/room.h"

namespace sweep {

// A line of the legend: its text and the style of its sample.
struct Entry {
    std::string title, style;
};

struct Legend {
    std::vector<Entry> lines;
    double font = 8;            // points
    std::size_t characters = 0; // of its longest line
    // The room it takes inside a frame, points.
    double width() const;
    double height() const;
};

Legend legendof(const std::vector<Entry> &lines, double font);

// The places the legend may take inside a frame: its corners, then
// halfway up either side.
std::vector<Box> corners(const Room &room, const Legend &l);

// The gnuplot command that sets the legend inside a frame, its upper left
// corner at that of `at`.
std::string insidekey(const Legend &l, const Box &at);

// The legend under the panels of a sheet `width` points wide: its columns
// and rows, and the strip it takes, points.
struct Strip {
    std::size_t columns = 1, rows = 0;
    int widen = 0; // characters gnuplot's columns are widened by
    double height = 0;
};
Strip strip(const Legend &l, double width, Format f);

// The legend's own panel, from `top` points down the strip (on a sheet
// `height` points high): a plot of nothing whose legend holds the lines.
std::string legendpanel(const Legend &l, const Strip &s, double top, double height);

// A text in gnuplot's single quotes, where nothing is special but the
// quote itself, written twice; a control character, which would end the
// script's line, as a question mark.
std::string quoted(const std::string &text);

} // namespace sweep
