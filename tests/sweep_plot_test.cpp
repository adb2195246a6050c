// The picture: its data and gnuplot script beside it, the models off the
// curve drawn apart and named, the maximum marked; without gnuplot the
// script stays and the command says which package draws it. gnuplot reads
// the script on its standard input and writes the picture on its standard
// output, which is installed like every other file only when finished.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "shell.h"

namespace {

// A Harrison-Wheeler star of 1e14 g/cm^3 needs more than 2000 steps; the
// denser ones reach their surface and have their maximum between.
const std::string sweep =
    "sweep --code 10 --from 1e14 --to 1e17 --models 7 --steps 2000 --max --csv c.csv --plot ";

// Whether a temporary of a file written whole was left behind in `dir`.
bool temporaryin(const std::string &dir)
{
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp.") != std::string::npos)
            return true;
    return false;
}

bool gnuplotthere() { return std::system("command -v gnuplot > /dev/null 2>&1") == 0; }

} // namespace

TEST(SweepPlot, ScriptAndDataBesideThePicture)
{
    std::string dir = freshdir();
    mkdir((dir + "/pic").c_str(), 0700);
    Outcome r = runargs(sweep + "pic/curve.svg", dir);
    std::string gp = r.file("pic/curve.svg.gp"), data = r.file("pic/curve.svg.dat");
    // The curve and the models cut short, in blocks of their own.
    EXPECT_NE(gp.find("datafile = 'curve.svg.dat'"), std::string::npos) << gp;
    EXPECT_NE(gp.find("datafile index 0 using 2:3"), std::string::npos) << gp;
    EXPECT_NE(gp.find("datafile index 0 using 4:3"), std::string::npos) << gp;
    EXPECT_NE(gp.find("title 'step limit, no surface: model 0'"), std::string::npos) << gp;
    EXPECT_NE(gp.find("set logscale x"), std::string::npos);
    EXPECT_NE(gp.find("title 'maximum "), std::string::npos) << gp;
    EXPECT_NE(gp.find("outfile = 'curve.svg'"), std::string::npos);
    EXPECT_EQ(count(data, "# reached the surface\n"), 1);
    EXPECT_EQ(count(data, "# step limit, no surface\n"), 1);
    EXPECT_EQ(count(data, "# maximum\n"), 1);
    // Every model of the CSV file is a line of the data, with its numbers.
    std::istringstream csv(r.file("c.csv"));
    std::string line;
    std::getline(csv, line);
    int models = 0;
    while (std::getline(csv, line)) {
        std::istringstream f(line);
        std::string model, density, mass;
        std::getline(f, model, ',');
        std::getline(f, density, ',');
        std::getline(f, mass, ',');
        EXPECT_NE(data.find("\n" + model + " " + density + " " + mass + " "), std::string::npos)
            << line;
        ++models;
    }
    EXPECT_EQ(models, 7);
    if (!gnuplotthere())
        GTEST_SKIP() << "gnuplot (Debian's gnuplot-nox) is not installed";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.file("pic/curve.svg").find("<svg"), std::string::npos);
    EXPECT_FALSE(temporaryin(dir + "/pic"));
    // The script beside the picture draws the same picture by hand.
    std::string svg = r.file("pic/curve.svg");
    std::remove((dir + "/pic/curve.svg").c_str());
    EXPECT_EQ(runshell(dir + "/pic", "gnuplot curve.svg.gp").status, 0);
    EXPECT_EQ(r.file("pic/curve.svg"), svg);
    // A PNG picture has its own data and script, not the SVG's.
    Outcome png = runargs(sweep + "curve.png", r.dir);
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.file("curve.png").substr(0, 4), "\x89PNG");
    EXPECT_TRUE(png.has("curve.png.gp"));
    EXPECT_TRUE(png.has("curve.png.dat"));
}

TEST(SweepPlot, WithoutGnuplotTheScriptStaysAndThePackageIsNamed)
{
    Outcome r = runargs(sweep + "curve.svg", "", "/nonexistent");
    EXPECT_EQ(r.status, 1);
    // The step-limit warning, the coarse one (the star of 1e17 g/cm^3 is 73
    // shells deep) and this.
    EXPECT_EQ(count(r.err, "\n"), 3) << r.err;
    EXPECT_NE(r.err.find("gnuplot-nox"), std::string::npos) << r.err;
    EXPECT_TRUE(r.has("curve.svg.gp"));
    EXPECT_TRUE(r.has("curve.svg.dat"));
    EXPECT_TRUE(r.has("c.csv"));
    EXPECT_FALSE(r.has("curve.svg"));
    EXPECT_FALSE(temporaryin(r.dir));
}

namespace {

// A stand-in gnuplot on PATH: a shell script in `dir`/bin.
std::string standin(const std::string &dir, const std::string &body)
{
    std::string bin = dir + "/bin";
    mkdir(bin.c_str(), 0755);
    writefile(bin + "/gnuplot", "#!/bin/sh\n" + body + "\n");
    chmod((bin + "/gnuplot").c_str(), 0755);
    return bin + ":/usr/bin:/bin";
}

const std::string small = "sweep --code 0 --from 1e6 --to 1e9 --models 3 --plot p.svg";

// A finished SVG document of the size given, as gnuplot's output.
const std::string whole = "cat > /dev/null; printf '<svg>'; head -c 20000 /dev/zero | tr '\\0' x; "
                          "printf '</svg>\\n'";

} // namespace

// The name of the picture never reaches gnuplot, which takes a name
// beginning with < for a command to run.
TEST(SweepPlot, ANameIsNeverACommand)
{
    std::string dir = freshdir();
    Ended e = runshell(dir, "\"$TOLVERI\" sweep --code 0 --from 1e6 --to 1e9 --models 3 --plot "
                            "'<touch INJECTED; echo x.svg' 2> err");
    EXPECT_EQ(e.status, 2);
    EXPECT_FALSE(exists(dir + "/INJECTED"));
    EXPECT_NE(readfile(dir + "/err").find("--plot"), std::string::npos);
}

// What a gnuplot gives that is no finished picture is never installed: the
// earlier picture stays, the sweep says why and exits 1.
TEST(SweepPlot, AnUnfinishedPictureIsNotInstalled)
{
    const struct {
        const char *gnuplot;
        const char *says;
    } cases[] = {
        {"cat > /dev/null", "gnuplot wrote nothing"},
        {"cat > /dev/null; printf '<svg><g>'", "</svg>"},
        {"cat > /dev/null; printf 'garbage'", "</svg>"},
        {"cat > /dev/null; printf '<svg></svg>'; exit 3", "status 3"},
        {"exec sleep 600", "--plot-timeout"},
        {"cat > /dev/null; exec sleep 600", "--plot-timeout"},
    };
    for (const auto &c : cases) {
        std::string dir = dirwith("p.svg", "earlier picture");
        Outcome r = runargs(small + " --plot-timeout 0.5", dir, standin(dir, c.gnuplot));
        EXPECT_EQ(r.status, 1) << c.gnuplot;
        EXPECT_EQ(r.file("p.svg"), "earlier picture") << c.gnuplot;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.gnuplot << ": " << r.err;
        EXPECT_NE(r.err.find("p.svg is not written"), std::string::npos) << r.err;
        EXPECT_FALSE(temporaryin(dir)) << c.gnuplot;
    }
    // Each format has the end of its own: a PNG image its IEND chunk, a
    // PDF or an EPS document its %%EOF.
    const struct {
        const char *picture, *gnuplot, *says;
    } formats[] = {
        {"p.png", "printf '\\211PNG\\r\\n\\032\\nIHDR'", "IEND"},
        {"p.png", "printf '<svg></svg>'", "no PNG image"},
        {"p.pdf", "printf '%%PDF-1.5\\n1 0 obj'", "%%EOF"},
        {"p.pdf", "printf '<svg></svg>'", "no PDF document"},
        {"p.eps", "printf '%%!PS-Adobe-3.0 EPSF-3.0\\n%%%%Pages: 1'", "%%EOF"},
        {"p.eps", "printf '%%!PS-Adobe-3.0\\n%%%%EOF\\n'", "no EPS document"},
    };
    for (const auto &f : formats) {
        std::string dir = freshdir();
        Outcome r = runargs(std::string("sweep --code 0 --from 1e6 --to 1e9 --models 3 --plot ") +
                                f.picture,
                            dir, standin(dir, std::string("cat > /dev/null; ") + f.gnuplot));
        EXPECT_EQ(r.status, 1) << f.gnuplot;
        EXPECT_NE(r.err.find(f.says), std::string::npos) << f.gnuplot << ": " << r.err;
        EXPECT_FALSE(r.has(f.picture)) << f.gnuplot;
    }
}

// The script arrives whole on gnuplot's standard input, with the data in
// it, and what gnuplot writes becomes the picture.
TEST(SweepPlot, TheScriptGoesInAndThePictureComesOut)
{
    std::string dir = freshdir();
    Outcome r = runargs(small, dir, standin(dir, "cat > script; printf '<svg>drawn</svg>\\n'"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.file("p.svg"), "<svg>drawn</svg>\n");
    std::string script = r.file("script");
    EXPECT_EQ(script.rfind("$tolveri << EOD\n", 0), 0u) << script;
    EXPECT_NE(script.find(r.file("p.svg.dat") + "EOD\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("p.svg"), std::string::npos) << script;
    EXPECT_EQ(script.find("set output"), std::string::npos) << script;
}

// The picture follows the rules of every file: a read-only one is kept, a
// link keeps leading to the new picture, a full disk keeps the old one.
TEST(SweepPlot, ThePictureIsWrittenLikeEveryOtherFile)
{
    std::string dir = dirwith("p.svg", "read-only picture");
    chmod((dir + "/p.svg").c_str(), 0444);
    Outcome r = runargs(small, dir, standin(dir, whole));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.file("p.svg"), "read-only picture");
    struct stat st;
    stat((dir + "/p.svg").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;

    dir = dirwith("target.svg", "old");
    symlink("target.svg", (dir + "/p.svg").c_str());
    r = runargs(small, dir, standin(dir, whole));
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat link;
    lstat((dir + "/p.svg").c_str(), &link);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(r.file("target.svg").size(), 20012u);

    // Room for the CSV-less sweep's data and script, not for the picture.
    dir = dirwith("p.svg", "old picture");
    std::string path = standin(dir, whole);
    Ended e =
        runshell(dir, "PATH=" + path + " \"$TOLVERI\" " + small + " > /dev/null 2> err", 10000);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(readfile(dir + "/p.svg"), "old picture");
    EXPECT_NE(readfile(dir + "/err").find("p.svg"), std::string::npos);
    EXPECT_FALSE(temporaryin(dir));
}

TEST(SweepPlot, ModelsBeyondBuchdahlAreHollowAndNamed)
{
    // Baym-Bethe-Pethick stars from 1e15 to 1e17 g/cm^3, the CSV file
    // saying which are more compact than 8/9.
    Outcome r = runargs("sweep --code 12 --from 1e15 --to 1e17 --models 9 --csv c.csv --plot p.svg",
                        "", "/nonexistent");
    std::istringstream csv(r.file("c.csv"));
    std::string line;
    std::getline(csv, line);
    std::vector<int> models;
    while (std::getline(csv, line))
        if (endswith(line, ",1")) // beyond_buchdahl is the last column
            models.push_back(std::stoi(line.substr(0, line.find(','))));
    int marked = static_cast<int>(models.size());
    ASSERT_GT(marked, 0);
    // The legend names a run of consecutive models by its first and last.
    std::string names = marked == 1 ? ": model " : ": models ";
    for (std::size_t k = 0; k < models.size(); ++k) {
        std::size_t last = k;
        while (last + 1 < models.size() && models[last + 1] == models[last] + 1)
            ++last;
        names += (k == 0 ? "" : ", ") + std::to_string(models[k]) +
                 (last > k ? "–" + std::to_string(models[last]) : "");
        k = last;
    }
    std::string gp = r.file("p.svg.gp"), data = r.file("p.svg.dat");
    std::string block = data.substr(data.find("# beyond Buchdahl"));
    EXPECT_EQ(count(block.substr(0, block.find("\n\n")), "\n"), marked) << data;
    EXPECT_NE(gp.find("with points pt 6 ps 1.4 lw 1.5 lc rgb '#1f5fa8' title 'beyond Buchdahl, "
                      "2GM/Rc² above 8/9" +
                      names + "'"),
              std::string::npos)
        << gp;
}

// The axes name the mass and the radius of each curve, the data file's
// header each column, and the title the law: the set's Z and A only for
// the codes whose screening takes them.
TEST(SweepPlot, AxesTitleAndDataNameWhatTheyShow)
{
    struct Case {
        const char *args;
        const char *title, *ylabel, *xlabel, *blocks;
    };
    const Case cases[] = {
        {"--code 0 --from 1e8 --to 1e9 --models 2", "condition code 0, white-dwarf set'",
         "upper-bound mass (M☉)", "polar radius (km)",
         "# prescribed blocks: upper-bound mass, polar radius\n"},
        {"--code 2 --z 26 --a 56 --from 1e8 --to 1e9 --models 2 --solver converged",
         "condition code 2, white-dwarf set Z 26 A 56'", "Newtonian mass (M☉)",
         "Newtonian radius (km)", "# converged blocks: Newtonian mass, Newtonian radius\n"},
        {"--code 11 --from 1e15 --to 1e16 --models 2 --solver both --panels "
         "mass-density,mass-radius",
         "condition code 11, neutron set Z 26 A 56'",
         "upper-bound mass (points),\\nTOV gravitational mass (line), M☉",
         "polar radius (points),\\nTOV areal radius (line), km",
         "# converged blocks: TOV gravitational mass, TOV areal radius\n"},
        {"--code 12 --from 1e15 --to 1e16 --models 2", "condition code 12, neutron set'",
         "upper-bound mass (M☉)", "polar radius (km)", "# prescribed blocks: "},
    };
    for (const Case &c : cases) {
        Outcome r = runargs(std::string("sweep --plot p.svg ") + c.args);
        std::string gp = r.file("p.svg.gp"), data = r.file("p.svg.dat");
        EXPECT_NE(gp.find(std::string("set multiplot title '") + c.title), std::string::npos)
            << c.args << gp;
        EXPECT_NE(gp.find(std::string("set ylabel \"") + c.ylabel + "\""), std::string::npos)
            << c.args << gp;
        EXPECT_NE(gp.find(std::string("set xlabel \"") + c.xlabel + "\""), std::string::npos)
            << c.args << gp;
        EXPECT_EQ(data.find("# columns: model, central density g/cm^3, mass solar masses, "
                            "radius km\n"),
                  0u)
            << c.args;
        EXPECT_NE(data.find(c.blocks), std::string::npos) << c.args << data;
    }
}
