#include "sweep/layout.h"

namespace sweep {

namespace {

// In units of the font's size: a character of a sans font (DejaVu Sans,
// the widest of them, has digits of 0.64 and capitals of up to 0.77), a
// tic label of the y axis (four characters, as "2.5" or "10^6"), the gap
// between a frame and its axis label.
constexpr double character = 0.65;
constexpr double ticlabel = 4 * character;
constexpr double gap = 0.8;

} // namespace

std::size_t characters(const std::string &text)
{
    std::size_t n = 0;
    for (unsigned char ch : text)
        n += (ch & 0xc0) != 0x80 ? 1 : 0;
    return n;
}

double textwidth(const std::string &text, double size)
{
    return characters(text) * character * size;
}

double lineheight(double size) { return 1.25 * size; }

double labelsize(double font) { return 0.85 * font; }

std::vector<Frame> frames(const Sheet &s, const std::vector<int> &ylines, int xlines)
{
    std::vector<Frame> out;
    double f = s.font;
    // Room above for the title; below for the density axis's tic labels,
    // powers of ten with their exponents raised half a line.
    double top = s.height - 2.0 * f;
    double bottom = s.below + 1.6 * f + xlines * lineheight(f) + 0.6 * f;
    double slot = s.width / ylines.size();
    for (std::size_t k = 0; k < ylines.size(); ++k) {
        double left = k * slot + ticlabel * f + ylines[k] * lineheight(f) + gap * f;
        // Room at the right for the half of the last tic label that stands
        // past the frame.
        double right = (k + 1) * slot - 1.6 * f;
        Frame fr;
        fr.left = left / s.width;
        fr.right = right / s.width;
        fr.bottom = bottom / s.height;
        fr.top = top / s.height;
        fr.width = right - left;
        fr.height = top - bottom;
        out.push_back(fr);
    }
    return out;
}

void defaultsize(int panels, double &width, double &height)
{
    width = 72 * (panels == 1 ? 3.4 : 7.0);
    height = 72 * 3.0;
}

} // namespace sweep
