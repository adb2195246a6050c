// The formats of a picture, each drawn by one of gnuplot's terminals: the
// picture's name says which, the size is in the format's own unit, and
// what gnuplot writes is checked for the end every finished file has.
#pragma once

#include <string>

namespace sweep {

enum class Format { svg, png, pdf, eps };

// The format a picture's name ends in: false for a name ending in none of
// .svg, .png, .pdf and .eps.
bool formatof(const std::string &path, Format &f);

// True where --size is in inches (PDF, EPS), false where it is in pixels.
bool ininches(Format f);

// Points (1/72 inch) a unit of the size is: an inch, a pixel of SVG at the
// 96 of CSS to the inch, a pixel of PNG at the 300 of print to the inch.
double pointsperunit(Format f);

// The gnuplot command that sets the terminal of `f` for a figure of
// `width` by `height` in the format's unit, its text in `font` of `size`
// points.
std::string terminal(Format f, double width, double height, const std::string &font, double size);

// What ends every finished picture of the format is missing from
// `picture`, said in a few words; empty when it is there.
std::string unfinished(const std::string &picture, Format f);

} // namespace sweep
