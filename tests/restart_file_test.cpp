// The restart file restart.txt: written at the end of entry and after every
// model, read back by main-menu answer 2, refused whole when it is not a
// checkpoint, and replaced whole. The files here are written as by hand,
// without the exact block (restart_exact_test.cpp has the block).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "checkpoint_text.h"
#include "harness.h"
#include "interrupt.h"
#include "report_texts.h"
#include "warning_texts.h"

namespace {

namespace cp = checkpoint;

const std::string restarted = "Series End.  PROGRAM WAS RESTARTED.   EXIT.\n";

std::string withcheckpoint(const std::vector<std::string> &lines)
{
    return dirwith("restart.txt", textof(lines));
}

// Every file of a run's directory with its content; links as what they
// name, directories and FIFOs as "/".
// The lock a run takes in the directory is left out.
std::map<std::string, std::string> files(const std::string &dir)
{
    std::map<std::string, std::string> all;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename();
        if (name != ".io" && name != "tolveri.lock")
            all[name] = entry.is_symlink()     ? "-> " + std::filesystem::read_symlink(entry).string()
                        : entry.is_regular_file() ? readfile(entry.path())
                                                  : "/";
    }
    return all;
}

std::string after(const std::string &s, const std::string &mark)
{
    std::size_t at = s.find(mark);
    return at == std::string::npos ? "" : s.substr(at + mark.size());
}

} // namespace

TEST(Restart, EveryValueComesBackAsSaved)
{
    // Distinct values in every slot, the limits of 16 bits and of the
    // doubles among them, Z above 0 as entry takes it. Model 99 is the only
    // one left to run; it runs no integrator and saves the file again.
    std::vector<std::string> v = cp::fresh(100);
    v[cp::looplim] = "1234", v[cp::znuc] = "-32768", v[cp::model] = "98";
    v[cp::greens] = "1", v[cp::quarks] = "32767", v[cp::divisor] = "7";
    v[cp::deltar] = "1.234567e-05", v[cp::model0] = "0";
    const char *specials[] = {"-0.000000e+00", "4.940656e-324", "1.797693e+308",
                              "-1.797693e+308", "2.225074e-308", "-4.940656e-324",
                              "0.000000e+00"};
    int n = 0;
    for (int k = 0; k < cp::slots; ++k)
        for (int f = 0; f < cp::fieldlines; ++f, ++n) {
            char text[32];
            if (f == cp::dwarfz)
                std::snprintf(text, sizeof text, "%d", (n * 37) % 32767 + 1);
            else if (cp::isinteger(cp::at(k, cp::Field(f))))
                std::snprintf(text, sizeof text, "%d", (n * 37) % 65536 - 32768);
            else if (n % 50 == 7)
                std::snprintf(text, sizeof text, "%s", specials[(n / 50) % 7]);
            else
                std::snprintf(text, sizeof text, "%e", (n + 1) * 1.234567e-3 * std::pow(10.0, n % 40 - 20));
            v[cp::at(k, cp::Field(f))] = text;
        }
    v[cp::at(99, cp::condition)] = "18";
    std::string dir = withcheckpoint(v);
    Outcome r = runtolveri("2\n", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, nocode(99));
    char echo[1024];
    std::snprintf(echo, sizeof echo,
                  "RESTORING MACHINE STATE FROM FILE RESTART.TXT...\n"
                  "looplim = 1234\nnovas = 1\nznuc = -32768\nmodel number = 98\n"
                  "total models = 100\nrotate = 1, grns = 1, quarks = 32767\nstep_size = 7\n"
                  "deltar = 1.234567e-05 \nmodel0 = 0\nopenflag = 0, video = 1\n"
                  "densities = %s,  %s,  %s,  %s,  ...\nrotation = %s, %s, %s, %s, ...\n"
                  "MACHINE STATE RESTORED.  RESTARTING:\n\n",
                  v[cp::at(0, cp::density)].c_str(), v[cp::at(1, cp::density)].c_str(),
                  v[cp::at(2, cp::density)].c_str(), v[cp::at(3, cp::density)].c_str(),
                  v[cp::at(0, cp::rotation)].c_str(), v[cp::at(1, cp::rotation)].c_str(),
                  v[cp::at(2, cp::rotation)].c_str(), v[cp::at(3, cp::rotation)].c_str());
    EXPECT_EQ(r.out.substr(r.out.find(mainmenutail) + mainmenutail.size(), std::strlen(echo)), echo);

    // The checkpoint after model 99: the same values, except that the model
    // is now finished, its radius and mass are 1, the structure file is open
    // and the report was written without echo.
    std::vector<std::string> want = v;
    want[cp::model] = "99", want[cp::openflag] = "1", want[cp::video] = "0";
    want[cp::at(99, cp::radiusratio)] = "1.000000e+00";
    want[cp::at(99, cp::massratio)] = "1.000000e+00";
    std::vector<std::string> got = cp::known(r.file("restart.txt"));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

TEST(Restart, AfterTheLastModelRunsNothingAndEchoesNoReport)
{
    // Two models, the first typed with more digits than the file keeps.
    Outcome first = runtolveri("1\n0\n0\n1.23456789e6 0.5 18 0 1\n2e6 1 18 1 0\n");
    ASSERT_EQ(first.status, 0);
    std::string report = first.file("tolveri.txt");
    std::string checkpoint = first.file("restart.txt");
    writefile(first.dir + "/rororiri.txt", "profiles of the first run\n");

    Outcome r = runtolveri("2\n", first.dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(after(r.out, mainmenutail),
              "RESTORING MACHINE STATE FROM FILE RESTART.TXT...\n"
              "looplim = 2001\nnovas = 1\nznuc = 26\nmodel number = 1\ntotal models = 2\n"
              "rotate = 1, grns = 0, quarks = 0\nstep_size = 5\ndeltar = 0.000000e+00 \n"
              "model0 = 0\nopenflag = 0, video = 0\n"
              "densities = 1.234568e+06,  2.000000e+06,  0.000000e+00,  0.000000e+00,  ...\n"
              "rotation = 3.141590e+00, 6.283180e+00, 0.000000e+00, 0.000000e+00, ...\n"
              "MACHINE STATE RESTORED.  RESTARTING:\n\n"
              "\n\n VAVUVOVO DATA STREAM \n\nRotations are on.\n\n" +
                  report::flyexception + report::flyexception + report::closing + restarted);
    EXPECT_EQ(r.file("tolveri.txt"), report);
    EXPECT_EQ(r.file("restart.txt"), checkpoint);
    // Opened for appending: the earlier profiles stay.
    EXPECT_EQ(r.file("rororiri.txt"), "profiles of the first run\n");
}

TEST(Restart, FinishedModelsKeepTheirSavedResults)
{
    // Saved after model 0 of 2: a quark model that reached its surface in
    // 1000 steps. Step width, surface flag and D-quark mass are not in the
    // 2013 lines, and there is no exact block to bring them back.
    std::vector<std::string> v = cp::fresh(2);
    v[cp::model0] = "0", v[cp::video] = "0";
    v[cp::at(0, cp::density)] = "1.000000e+15";
    v[cp::at(0, cp::condition)] = "15";
    v[cp::at(0, cp::steps)] = "1000";
    v[cp::at(0, cp::radiusratio)] = "1.000000e-05";
    v[cp::at(0, cp::majorratio)] = "1.000000e-05";
    v[cp::at(0, cp::massratio)] = "1.500000e+00";
    v[cp::at(0, cp::massinner)] = "1.400000e+00";
    v[cp::at(1, cp::condition)] = "18";
    Outcome r = runtolveri("2\n", withcheckpoint(v));
    EXPECT_EQ(r.status, 0);
    std::string file = r.file("tolveri.txt");
    EXPECT_NE(file.find("\nmodel=0      condition code = 15\n"
                        "step differential dr = 0.000000e+00 cm\n"
                        " dr x steps[m] = 0.000000e+00 cm, 0.000000e+00 km\n"
                        "central density = 1.000000e+15 gr/cm3, Z[start] = 26,  A = 56.000000\n"
                        "rp =  1.000000e-05 solar radii  =  6.959870e+00 km\n"
                        "D-quark alpha = 0.333300\n"
                        "Pressure not < epsilon on exit from integration.\n"
                        "M [upper limit] = 1.500000e+00 solar masses  \n"
                        "M [lower limit] = 1.400000e+00 solar masses\n"
                        "structure file stored =  0\n"
                        "steps = 1000  \n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find(report::fileblock18(1, "0.000000e+00", "0.000000", "0.000000e+00", 0)),
              std::string::npos);
    // Only model 1 runs: its block is the only one on the screen.
    EXPECT_EQ(count(r.out, "VAVUVOVO MODEL = "), 1);
    EXPECT_NE(r.out.find("VAVUVOVO MODEL = 1 of 2 models\n"), std::string::npos);
    EXPECT_EQ(count(r.out, "D-quark alpha = 0.333300\n"), 2); // checkpoint and final report
}

TEST(Restart, FromTheEndOfEntryRunsTheWholeSetAgainAsTyped)
{
    // The slow first model keeps the run busy well past the save at the end
    // of entry, where it is interrupted.
    auto answers = [](const char *alpha) {
        return std::string("1\n1 300 5\n0\n1e6 0 0 0 1\n1e15 0 15 ") + alpha +
               " 1 1\n1e9 0.5 1 1 0\n";
    };
    Outcome typed = runtolveri(answers("0.5"));
    Outcome reset = runtolveri(answers("0.3333"));
    ASSERT_EQ(typed.status, 0);
    ASSERT_NE(typed.file("tolveri.txt"), reset.file("tolveri.txt"));

    std::string dir = freshdir();
    interrupt::killwhen(dir, answers("0.5"), "RESTART FILE CONSTRUCTED for model 0 of 3.\n");
    std::vector<std::string> saved = cp::known(readfile(dir + "/restart.txt"));
    ASSERT_EQ(saved.size(), std::size_t(cp::values));
    ASSERT_EQ(saved[cp::model0], "1");
    Outcome r = runtolveri("2\n", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(r.out.size() - restarted.size()), restarted);
    EXPECT_EQ(count(r.out, "VAVUVOVO MODEL = "), 3);
    // Code 15 runs with the D-quark mass typed, which the exact block keeps.
    EXPECT_EQ(r.file("tolveri.txt"), typed.file("tolveri.txt"));

    // Without the block the file says nothing of it, and the reset 0.3333 runs.
    writefile(dir + "/restart.txt", textof(saved));
    Outcome plain = runtolveri("2\n", dir);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.file("tolveri.txt"), reset.file("tolveri.txt"));
}

TEST(Restart, RefusesAFileThatIsNoCheckpoint)
{
    // A good checkpoint of two models, and what each case does to it.
    const std::vector<std::string> good = [] {
        std::vector<std::string> v = cp::fresh(2);
        v[cp::at(0, cp::condition)] = v[cp::at(1, cp::condition)] = "18";
        return v;
    }();
    const struct {
        const char *what;
        int line;            // line to change, from 0; -1 for none
        const char *text;    // its new text, or nullptr to cut the file there
    } cases[] = {
        {"empty", 0, nullptr},
        {"only the header", cp::headerlines, nullptr},
        {"one value short", cp::values - 1, nullptr},
        {"letters for an integer", cp::looplim, "many"},
        {"a fraction for an integer", cp::novas, "1.5"},
        {"an integer above 16 bits", cp::znuc, "32768"},
        {"an integer below 16 bits", cp::at(1, cp::steps), "-32769"},
        {"a blank line", cp::rotate, ""},
        {"a garbled double", cp::at(0, cp::density), "1.0e6x"},
        {"a garbled last value", cp::values - 1, "1+"},
        {"set size above 100", cp::setsize, "101"},
        {"negative set size", cp::setsize, "-1"},
        {"model index beyond the set", cp::model, "3"},
        {"negative model index", cp::model, "-1"},
        {"step divisor 0", cp::divisor, "0"},
        {"a hexadecimal double", cp::deltar, "0x1p3"},
        {"a double beyond the range", cp::at(0, cp::rotation), "1e400"},
        {"a negative double beyond the range", cp::at(1, cp::tc), "-1.8e308"},
        {"infinity", cp::at(0, cp::moment), "inf"},
        {"infinity spelled out", cp::at(0, cp::moment), "-infinity"},
        {"not a number", cp::at(1, cp::redshift), "nan"},
        {"a negative not a number", cp::at(1, cp::redshift), "-nan"},
        {"a hexadecimal integer", cp::looplim, "0x10"},
        {"a density above 1.1e20 in the set", cp::at(1, cp::density), "1.100001e+20"},
        {"a line after the last value", cp::values, "0"},
        {"a blank line after the last value", cp::values, ""},
    };
    for (const auto &c : cases) {
        std::vector<std::string> v = good;
        if (c.text && c.line == cp::values)
            v.push_back(c.text);
        else if (c.text)
            v[c.line] = c.text;
        else
            v.resize(c.line);
        std::string dir = withcheckpoint(v);
        auto before = files(dir);
        Outcome r = runtolveri("2\n", dir);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out.substr(r.out.size() - mainmenutail.size()), mainmenutail) << c.what;
        EXPECT_EQ(count(r.err, "\n"), 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("restart.txt"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(files(dir), before) << c.what;
    }
    // Missing, or no regular file in its place (a directory, a FIFO that
    // nobody writes to, an endless device), or larger than any checkpoint.
    const char *const places[] = {"missing", "directory", "fifo", "zero", "large"};
    for (const std::string place : places) {
        std::string dir = freshdir();
        std::string path = dir + "/restart.txt";
        if (place == "directory")
            mkdir(path.c_str(), 0700);
        if (place == "fifo")
            mkfifo(path.c_str(), 0600);
        if (place == "zero")
            symlink("/dev/zero", path.c_str());
        if (place == "large")
            writefile(path, textof(good) + std::string(1 << 20, '\n'));
        auto before = files(dir);
        Outcome r = runtolveri("2\n", dir);
        EXPECT_EQ(r.status, 1) << place;
        EXPECT_EQ(r.out.substr(r.out.size() - mainmenutail.size()), mainmenutail) << place;
        EXPECT_EQ(count(r.err, "\n"), 1) << place << ": " << r.err;
        EXPECT_NE(r.err.find("restart.txt"), std::string::npos) << place << ": " << r.err;
        EXPECT_EQ(files(dir), before) << place;
    }
}

TEST(Restart, AcceptsTheEdgesOfItsRanges)
{
    // The models of code 18 it runs are said to run no integrator.
    const struct {
        const char *what;
        int line;
        const char *text;
        int first; // the first model run
    } cases[] = {
        {"model index at the set size", cp::model, "2", 2},
        {"step divisor 1", cp::divisor, "1", 0},
        {"signed integer", cp::looplim, "+7", 0},
        {"blanks around a value", cp::at(0, cp::density), "  1.000000e+06 ", 0},
        {"step limit 0", cp::looplim, "0", 0},
        {"set kind 200", cp::novas, "200", 0},
        {"a density typed below 1.1e20, shown to seven digits", cp::at(1, cp::density),
         "1.100000e+20", 0},
        {"a density above 1.1e20 in a slot beyond the set", cp::at(2, cp::density),
         "5.000000e+20", 0},
        {"the smallest double", cp::at(0, cp::rotation), "4.940656e-324", 0},
        {"a plain decimal that underflows", cp::at(0, cp::moment), "1e-400", 0},
    };
    for (const auto &c : cases) {
        std::vector<std::string> v = cp::fresh(2);
        v[cp::at(0, cp::condition)] = v[cp::at(1, cp::condition)] = "18";
        v[c.line] = c.text;
        Outcome r = runtolveri("2\n", withcheckpoint(v));
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, nocodes(c.first, 2)) << c.what;
    }
}

TEST(Restart, LineEndsOfCarriageReturnAndLineFeed)
{
    // A checkpoint that has passed through a DOS editor or a Windows copy:
    // every value ends in "\r\n". It resumes exactly as the plain one.
    std::vector<std::string> v = cp::fresh(2);
    v[cp::at(0, cp::density)] = "1.000000e+06";
    v[cp::at(1, cp::density)] = "2.000000e+06";
    v[cp::at(0, cp::condition)] = v[cp::at(1, cp::condition)] = "18";
    std::string dos;
    for (const std::string &line : v)
        dos += line + "\r\n";
    std::string dir = dirwith("restart.txt", dos);
    Outcome r = runtolveri("2\n", dir);
    Outcome plain = runtolveri("2\n", withcheckpoint(v));
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, nocodes(0, 2));
    EXPECT_NE(r.out.find("densities = 1.000000e+06,  2.000000e+06,  "), std::string::npos);
    EXPECT_EQ(r.out, plain.out);
    EXPECT_EQ(r.file("tolveri.txt"), plain.file("tolveri.txt"));
    EXPECT_EQ(r.file("restart.txt"), plain.file("restart.txt"));
}
