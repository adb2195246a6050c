// The picture's formats and layout: each format drawn by its gnuplot
// terminal at the size it has on paper (inches for PDF and EPS, 96 pixels
// to the inch for SVG, 300 for the PNG of print), the panels asked for in
// their order, and each format's file complete; a PDF that poppler
// renders, with the panels of the SVG.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "shell.h"
#include "usage.h"

namespace {

bool installed(const char *program)
{
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

// A stand-in gnuplot on PATH that keeps the script it is given and draws
// the least finished file of the terminal it names.
std::string keeper(const std::string &dir)
{
    std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0755);
    writefile(bin + "/gnuplot",
              "#!/bin/sh\ncat > script\n"
              "case $(grep -o '^set terminal [a-z]*' script) in\n"
              "*pngcairo) printf '\\211PNG\\r\\n\\032\\n\\0\\0\\0\\0IEND\\256B`\\202' ;;\n"
              "*pdfcairo) printf '%%PDF-1.5\\n%%%%EOF\\n' ;;\n"
              "*epscairo) printf '%%!PS-Adobe-3.0 EPSF-3.0\\n%%%%EOF\\n' ;;\n"
              "*) printf '<svg></svg>\\n' ;;\n"
              "esac\n");
    chmod((bin + "/gnuplot").c_str(), 0755);
    return bin + ":/usr/bin:/bin";
}

// The script gnuplot is given for `tolveri sweep ARGS`.
std::string script(const std::string &args)
{
    std::string dir = freshdir();
    Outcome r = runargs("sweep " + args, dir, keeper(dir));
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return r.file("script");
}

// The line of `text` that begins with `head`.
std::string line(const std::string &text, const std::string &head)
{
    std::size_t at = text.find("\n" + head);
    if (at == std::string::npos)
        return text.rfind(head, 0) == 0 ? text.substr(0, text.find('\n')) : "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The lines of `text` that begin with `head`, in order.
std::vector<std::string> lines(const std::string &text, const std::string &head)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(head, 0) == 0)
            out.push_back(l);
    return out;
}

const std::string dwarfs = "--code 0 --from 1e6 --to 1e9 --models 4 ";
const std::string sly = "--eos sly --from 1e14 --to 3e15 --models 30 ";

} // namespace

// The terminal of each format sets the size and the font as given or by
// default: the page's 7.0 by 3.0 inches for two or three panels, a column's
// 3.4 by 3.0 for one; 96 pixels to the inch in an SVG, 300 in a PNG.
// gnuplot's cairo terminals draw text at 96 pixels to the inch at a font
// scale of 1, a line of width 1 a pixel wide in a PNG and half a point in
// a PDF; its SVG terminal takes a pixel for a pixel.
TEST(SweepFormats, EachFormatsTerminalAtTheSizeOfPaper)
{
    const struct {
        const char *args, *terminal;
    } cases[] = {
        {"--plot p.svg",
         "set terminal svg enhanced size 672,288 font 'sans,8' fontscale 1.333 linewidth 0.6667"},
        {"--plot p.png", "set terminal pngcairo enhanced size 2100,900 font 'sans,8' fontscale "
                         "3.125 linewidth 2.083 pointscale 4.167"},
        {"--plot p.pdf",
         "set terminal pdfcairo enhanced size 7in,3in font 'sans,8' fontscale 0.75"},
        {"--plot p.eps --panels mass-radius",
         "set terminal epscairo enhanced size 3.4in,3in font 'sans,8' fontscale 0.75"},
        {"--plot p.pdf --panels mass-radius --size 3.4,3.0",
         "set terminal pdfcairo enhanced size 3.4in,3in font 'sans,8'"},
        {"--plot p.pdf --size 5,2.5 --font Helvetica,10",
         "set terminal pdfcairo enhanced size 5in,2.5in font 'Helvetica,10'"},
        {"--plot p.png --size 1200,800", "set terminal pngcairo enhanced size 1200,800 font"},
        {"--plot p.svg --font serif,9.5",
         "set terminal svg enhanced size 672,288 font 'serif,9.5'"},
    };
    for (const auto &c : cases) {
        std::string s = script(dwarfs + c.args);
        EXPECT_EQ(line(s, "set terminal").rfind(c.terminal, 0), 0u)
            << c.args << ": " << line(s, "set terminal");
        // The picture goes to gnuplot's standard output.
        EXPECT_EQ(s.find("set output"), std::string::npos) << c.args;
    }
}

// The panels asked for, in their order, each on a slot of its own from
// the left; one panel fills the figure.
TEST(SweepFormats, ThePanelsAskedForInTheirOrder)
{
    const struct {
        const char *panels;
        std::vector<std::string> columns; // of the panels' first plot clauses
    } cases[] = {
        {"", {"2:3", "4:3", "3:5"}},
        {"--panels lambda-mass,mass-radius", {"3:5", "4:3"}},
        {"--panels mass-radius", {"4:3"}},
        {"--panels mass-density,lambda-mass", {"2:3", "3:5"}},
    };
    for (const auto &c : cases) {
        std::string s = script(sly + c.panels + " --plot p.svg");
        std::vector<std::string> plots = lines(s, "plot datafile index 0 using ");
        ASSERT_EQ(plots.size(), c.columns.size()) << c.panels;
        std::vector<std::string> margins = lines(s, "set lmargin at screen ");
        for (std::size_t k = 0; k < plots.size(); ++k) {
            EXPECT_EQ(plots[k].substr(28, 3), c.columns[k]) << c.panels;
            // Each panel's frame begins in its own share of the width.
            double left = std::atof(margins[k].c_str() + 22);
            EXPECT_GT(left, static_cast<double>(k) / plots.size()) << c.panels << " " << k;
            EXPECT_LT(left, (k + 0.5) / plots.size()) << c.panels << " " << k;
        }
    }
}

TEST(SweepFormats, APictureOptionOutOfItsRangeIsAUsageError)
{
    const struct {
        const char *args, *says;
    } cases[] = {
        {"--plot p.svg --panels mass-radius,mass-radius", "--panels accepts"},
        {"--plot p.svg --panels radius", "--panels accepts"},
        {"--plot p.svg --panels", "--panels needs a value"},
        {"--plot p.svg --size 3,0", "--size accepts"},
        {"--plot p.png --size 3.4,3.0", "--size is in pixels for a .png picture"},
        {"--plot p.pdf --size 700,300", "--size is in inches for a .pdf picture"},
        {"--plot p.svg --font sans", "--font accepts"},
        {"--plot p.svg --font sans,0", "--font accepts"},
        {"--plot p.svg --font it's,9", "--font accepts"},
        {"--plot p.jpg", "--plot accepts"},
        {"--panels mass-radius", "--panels is for the picture: it needs --plot"},
        {"--size 3,2", "--size is for the picture: it needs --plot"},
        {"--font sans,9", "--font is for the picture: it needs --plot"},
        {"--observations o.txt", "--observations is for the picture: it needs --plot"},
    };
    for (const auto &c : cases) {
        expectusage(runargs("sweep " + dwarfs + c.args), std::string("tolveri sweep: ") + c.says, c.args);
    }
    // The deformability is of neutron stars by the converged solver.
    Outcome r = runargs("sweep " + dwarfs + "--plot p.svg --panels lambda-mass");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--panels lambda-mass draws the tidal deformability"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
}

// With gnuplot each format's file is complete: an SVG document of the
// size asked for, a PNG image with its IEND chunk and its pixels, a PDF and
// an EPS document of their size in points with their %%EOF, the PDF one
// that poppler renders; and the script beside a picture draws it again.
// A figure of the default size is as wide as the page and grows below its
// panels by the legend it has no room for inside them.
TEST(SweepFormats, EveryFormatsFileIsComplete)
{
    if (!installed("gnuplot"))
        GTEST_SKIP() << "gnuplot (Debian's gnuplot-nox) is not installed";
    std::string dir = freshdir();
    for (const char *args : {"--plot p.svg", "--plot p.png", "--plot p.pdf", "--plot p.eps",
                             "--plot one.pdf --panels mass-radius --size 3.4,3.0"}) {
        Outcome r = runargs("sweep " + sly + args, dir);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    }
    std::string svg = readfile(dir + "/p.svg"), png = readfile(dir + "/p.png");
    std::string pdf = readfile(dir + "/p.pdf"), eps = readfile(dir + "/p.eps");
    std::string onepdf = readfile(dir + "/one.pdf");
    EXPECT_NE(svg.find(" width=\"672\" height=\""), std::string::npos);
    EXPECT_GE(std::atoi(svg.c_str() + svg.find(" height=\"") + 9), 288);
    EXPECT_EQ(svg.substr(svg.find_last_not_of('\n') - 5, 6), "</svg>");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The header's width and height, big-endian: 2100 by 900 pixels and
    // more.
    EXPECT_EQ(png.substr(16, 4), std::string("\0\0\x08\x34", 4));
    EXPECT_GE((static_cast<unsigned char>(png[22]) << 8) + static_cast<unsigned char>(png[23]),
              900);
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    for (const std::string *doc : {&pdf, &onepdf})
        EXPECT_EQ(doc->rfind("%PDF-", 0), 0u);
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    for (const std::string *doc : {&pdf, &onepdf, &eps})
        EXPECT_NE(doc->find("%%EOF", doc->size() - 8), std::string::npos);
    // 3.4 by 3.0 inches, 244.8 by 216 points, in whole points.
    EXPECT_NE(onepdf.find("/MediaBox [ 0 0 24"), std::string::npos);
    double width = 0, height = 0;
    std::sscanf(onepdf.c_str() + onepdf.find("/MediaBox [ 0 0 ") + 16, "%lf %lf", &width, &height);
    EXPECT_NEAR(width, 244.8, 1);
    EXPECT_NEAR(height, 216, 1);
    EXPECT_NE(eps.find("%%BoundingBox: 0 0 504 "), std::string::npos);

    // The PDF's panels are the SVG's.
    std::string svggp = readfile(dir + "/p.svg.gp"), pdfgp = readfile(dir + "/p.pdf.gp");
    for (const char *head : {"set xlabel", "set ylabel", "set xrange", "plot datafile"})
        EXPECT_EQ(lines(svggp, head), lines(pdfgp, head)) << head;
    EXPECT_EQ(lines(pdfgp, "plot datafile").size(), 3u);

    // The scripts beside the pictures draw them again.
    std::remove((dir + "/p.pdf").c_str());
    EXPECT_EQ(runshell(dir, "gnuplot p.pdf.gp").status, 0);
    std::string again = readfile(dir + "/p.pdf");
    EXPECT_EQ(again.rfind("%PDF-", 0), 0u);
    EXPECT_NE(again.find("%%EOF", again.size() - 8), std::string::npos);

    if (!installed("pdftoppm"))
        GTEST_SKIP() << "pdftoppm (Debian's poppler-utils) is not installed";
    EXPECT_EQ(runshell(dir, "pdftoppm -r 30 -png -singlefile p.pdf rendered").status, 0);
    EXPECT_EQ(readfile(dir + "/rendered.png").substr(1, 3), "PNG");
}
