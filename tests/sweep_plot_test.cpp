// The picture: its data and gnuplot script beside it, the models off the
// curve drawn apart and named, the maximum marked; without gnuplot the
// script stays and the command says which package draws it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "harness.h"

namespace {

// A Harrison-Wheeler star of 1e14 g/cm^3 needs more than 2000 steps; the
// denser ones reach their surface and have their maximum between.
const std::string sweep =
    "sweep --code 10 --from 1e14 --to 1e17 --models 7 --steps 2000 --max --csv c.csv --plot ";

// Whether gnuplot's temporary picture was left behind in `dir`.
bool temporaryin(const std::string &dir)
{
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(".tolveri-picture.", 0) == 0)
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
    std::string gp = r.file("pic/curve.gp"), data = r.file("pic/curve.dat");
    // The curve and the models cut short, in blocks of their own.
    EXPECT_NE(gp.find("'curve.dat' index 0 using 2:3"), std::string::npos) << gp;
    EXPECT_NE(gp.find("'curve.dat' index 0 using 4:3"), std::string::npos) << gp;
    EXPECT_NE(gp.find("\"step limit, no surface: models 0\""), std::string::npos) << gp;
    EXPECT_NE(gp.find("set logscale x"), std::string::npos);
    EXPECT_NE(gp.find("\"maximum "), std::string::npos) << gp;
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
    Outcome png = runargs(sweep + "curve.png");
    EXPECT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.file("curve.png").substr(0, 4), "\x89PNG");
}

TEST(SweepPlot, WithoutGnuplotTheScriptStaysAndThePackageIsNamed)
{
    Outcome r = runargs(sweep + "curve.svg", "", "/nonexistent");
    EXPECT_EQ(r.status, 1);
    // The step-limit warning, the coarse one (the star of 1e17 g/cm^3 is 73
    // shells deep) and this.
    EXPECT_EQ(count(r.err, "\n"), 3) << r.err;
    EXPECT_NE(r.err.find("gnuplot-nox"), std::string::npos) << r.err;
    EXPECT_TRUE(r.has("curve.gp"));
    EXPECT_TRUE(r.has("curve.dat"));
    EXPECT_TRUE(r.has("c.csv"));
    EXPECT_FALSE(r.has("curve.svg"));
    EXPECT_FALSE(temporaryin(r.dir));
}

TEST(SweepPlot, ModelsBeyondBuchdahlAreHollowAndNamed)
{
    // Baym-Bethe-Pethick stars from 1e15 to 1e17 g/cm^3, the CSV file
    // saying which are more compact than 8/9.
    Outcome r = runargs("sweep --code 12 --from 1e15 --to 1e17 --models 9 --csv c.csv --plot p.svg",
                        "", "/nonexistent");
    std::istringstream csv(r.file("c.csv"));
    std::string line, names;
    std::getline(csv, line);
    int marked = 0;
    while (std::getline(csv, line))
        if (endswith(line, ",1")) // beyond_buchdahl is the last column
            names += (marked++ == 0 ? ": models " : ", ") + line.substr(0, line.find(','));
    ASSERT_GT(marked, 0);
    std::string gp = r.file("p.gp"), data = r.file("p.dat");
    std::string block = data.substr(data.find("# beyond Buchdahl"));
    EXPECT_EQ(count(block.substr(0, block.find("\n\n")), "\n"), marked) << data;
    EXPECT_NE(gp.find("with points pt 6 ps 1.4 lw 1.5 lc rgb '#1f5fa8' title \"beyond Buchdahl, "
                      "2GM/Rc^2 above 8/9" + names + "\""),
              std::string::npos)
        << gp;
}
