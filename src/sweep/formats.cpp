#include "sweep/formats.h"

#include <fmt/format.h>

namespace sweep {

namespace {

struct Traits {
    Format format;
    const char *ending;
    bool inches;
    double points; // per unit of the size
};

// An SVG pixel is CSS's, 96 to the inch; a PNG is drawn for print, 300
// pixels to the inch.
const Traits traits[] = {
    {Format::svg, ".svg", false, 72.0 / 96.0},
    {Format::png, ".png", false, 72.0 / 300.0},
    {Format::pdf, ".pdf", true, 72.0},
    {Format::eps, ".eps", true, 72.0},
};

const Traits &of(Format f)
{
    for (const Traits &t : traits)
        if (t.format == f)
            return t;
    return traits[0];
}

bool endswith(const std::string &s, const std::string &tail)
{
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The last characters of `text` before its closing blanks.
bool closes(const std::string &text, const std::string &tail)
{
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return last != std::string::npos && last + 1 >= tail.size() &&
           text.compare(last + 1 - tail.size(), tail.size(), tail) == 0;
}

bool begins(const std::string &text, const std::string &head)
{
    return text.compare(0, head.size(), head) == 0;
}

} // namespace

bool formatof(const std::string &path, Format &f)
{
    for (const Traits &t : traits)
        if (endswith(path, t.ending)) {
            f = t.format;
            return true;
        }
    return false;
}

bool ininches(Format f) { return of(f).inches; }

double pointsperunit(Format f) { return of(f).points; }

// The figure is laid out in points; each terminal is scaled to draw its
// text, lines and points at the sizes they have on paper. gnuplot's cairo
// terminals draw text at 96 pixels to the inch at a font scale of 1 (a
// PDF's at its own default of 0.5), a line of width 1 half a point wide in
// a PDF and a pixel wide in a PNG; its SVG terminal takes a font's size in
// pixels and a line's width of 1 as a pixel.
std::string terminal(Format f, double width, double height, const std::string &font, double size)
{
    double pixels = 1 / pointsperunit(f); // per point
    switch (f) {
    case Format::svg:
        return fmt::format("set terminal svg enhanced size {:.0f},{:.0f} font '{},{:.4g}' "
                           "fontscale {:.4g} linewidth {:.4g}\n",
                           width, height, font, size, pixels, 0.5 * pixels);
    case Format::png:
        return fmt::format("set terminal pngcairo enhanced size {:.0f},{:.0f} font '{},{:.4g}' "
                           "fontscale {:.4g} linewidth {:.4g} pointscale {:.4g}\n",
                           width, height, font, size, pixels * 72 / 96, 0.5 * pixels, pixels);
    case Format::pdf:
    case Format::eps:
        return fmt::format("set terminal {} enhanced size {:.4g}in,{:.4g}in font '{},{:.4g}' "
                           "fontscale 0.75\n",
                           f == Format::pdf ? "pdfcairo" : "epscairo", width, height, font, size);
    }
    return "";
}

std::string unfinished(const std::string &picture, Format f)
{
    if (picture.empty())
        return "gnuplot wrote nothing";
    switch (f) {
    case Format::png: {
        static const std::string signature("\x89PNG\r\n\x1a\n", 8);
        static const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        if (!begins(picture, signature))
            return "what gnuplot wrote is no PNG image";
        if (picture.size() < signature.size() + iend.size() || !endswith(picture, iend))
            return "gnuplot's PNG image ends without its IEND chunk";
        return "";
    }
    case Format::pdf:
        if (!begins(picture, "%PDF-"))
            return "what gnuplot wrote is no PDF document";
        return closes(picture, "%%EOF") ? "" : "gnuplot's PDF document ends without its %%EOF";
    case Format::eps:
        if (!begins(picture, "%!PS-Adobe-") ||
            picture.substr(0, picture.find('\n')).find("EPSF") == std::string::npos)
            return "what gnuplot wrote is no EPS document";
        return closes(picture, "%%EOF") ? "" : "gnuplot's EPS document ends without its %%EOF";
    case Format::svg:
        break;
    }
    if (picture.find("<svg") == std::string::npos || !closes(picture, "</svg>"))
        return "gnuplot's SVG document ends without its closing </svg> tag";
    return "";
}

} // namespace sweep
