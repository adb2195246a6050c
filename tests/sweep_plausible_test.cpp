// A sweep says on stderr when its stars cannot be meant as they come out:
// a law of --eos whose stars are no neutron stars, with the unit error it
// likely is (while the white dwarfs of the electron gas, the Newtonian
// stars and the real laws stay quiet), and a condition code swept where
// its historic law is not sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "csv.h"
#include "harness.h"
#include "lawtables.h"
#include "laws/piecewise.h"
#include "laws/presets.h"

namespace {

const double light2 = 2.99792458e10 * 2.99792458e10;
const double mevfm3 = 1.602176634e-6 / 1e-39; // erg/cm^3 in an MeV/fm^3

// The lines of `err` that say the law gives no neutron star.
std::vector<std::string> implausible(const std::string &err)
{
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
        if (err.substr(at, end - at).find("gives no neutron star") != std::string::npos)
            out.push_back(err.substr(at, end - at));
    return out;
}

double number(const std::string &text) { return std::strtod(text.c_str(), nullptr); }

// The number that follows `label` in `line`.
double after(const std::string &line, const std::string &label)
{
    std::size_t at = line.find(label);
    return at == std::string::npos ? -1 : number(line.substr(at + label.size()));
}

} // namespace

// SLy's energy densities and pressures in MeV/fm^3, headed as erg/cm^3
// and dyn/cm^2: the same scale on both, which no check of a table's rows
// can tell (the densities follow from the first law, and the pressure
// keeps its share of the energy density), and the stars weigh 1e16 solar
// masses. The sweep names the likely mistake. (A pressure read in too
// small a unit against the energy density the table's checks name.)
TEST(SweepPlausible, AWrongUnitIsNamed)
{
    laws::Piecewise sly = laws::piecewise(laws::presets().laws.front().core);
    std::vector<Sample> rows = samples(sly, 1e3, 3e15, 20);
    std::string file = tablefile("t.txt", "e[erg/cm3] p[dyn/cm2]", rows, [](const Sample &s) {
        return exact(s.e * light2 / mevfm3) + " " + exact(s.p / mevfm3) + "\n";
    });
    // The densities the table holds: its first energy density as read is
    // its first density, the last a little below its last.
    double lo = rows.front().e / mevfm3, hi = rows.back().e / mevfm3;
    Outcome r = runargs("sweep --eos " + file + " --from " + exact(3 * lo) + " --to " +
                        exact(0.5 * hi) + " --models 40");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = implausible(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("is e the total energy density, rest mass included"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("too heavy and large"), std::string::npos) << lines[0];
    EXPECT_GT(after(lines[0], "its heaviest star is "), 1e10) << lines[0];
}

// A polytrope's K in other units than G = c = Msun = 1: its maximum mass
// goes as K^(n/2), so too large a K makes too heavy a maximum and too
// small a one too light a maximum (K = 100, gamma = 2 has the 1.637 solar
// masses of the usual test star, so K = 0.1 has 1.637 sqrt(1e-3), on the
// grid of the sweep within a percent); and P = 30 rho^1.7 has a star of
// 1.4 solar masses of 56 km, where the warning's radius lies between the
// sweep's stars either side of 1.4 solar masses.
TEST(SweepPlausible, APolytropeOutOfScaleIsNamed)
{
    const struct {
        const char *law, *says;
        double mass; // the heaviest, where known; else 0
    } cases[] = {
        {"polytrope:K=60,gamma=1.6 --from 1e13 --to 1e18", "its heaviest star is ", 0},
        {"polytrope:K=0.1,gamma=2 --from 1e16 --to 1e20", "its heaviest star is ",
         1.637 * std::sqrt(1e-3)},
        {"polytrope:K=30,gamma=1.7 --from 1e13 --to 1e18",
         "its star of 1.4 solar masses has a radius of ", 0},
    };
    for (const auto &c : cases) {
        Outcome r = runargs(std::string("sweep --eos ") + c.law + " --models 60 --csv c.csv");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines = implausible(r.err);
        ASSERT_EQ(lines.size(), 1u) << c.law << ": " << r.err;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("is K in the units where G = c = Msun = 1"), std::string::npos);
        double said = after(lines[0], c.says);
        std::vector<std::map<std::string, std::string>> stars = readcsv(r.file("c.csv"));
        double below = 0, above = 0;
        for (std::size_t k = 1; k < stars.size(); ++k) {
            double m0 = number(stars[k - 1].at("converged_mass_msun"));
            double m1 = number(stars[k].at("converged_mass_msun"));
            if (m0 < 1.4 && m1 >= 1.4 && below == 0) {
                below = number(stars[k - 1].at("converged_radius_km"));
                above = number(stars[k].at("converged_radius_km"));
            }
        }
        // The radius of 1.4 solar masses lies between the stars either
        // side; a maximum mass outside 0.1 to 5.
        if (std::string(c.says).find("radius") != std::string::npos) {
            EXPECT_GT(said, 30) << lines[0];
            EXPECT_LE(said, below) << lines[0];
            EXPECT_GE(said, above) << lines[0];
        } else {
            EXPECT_TRUE(said < 0.1 || said > 5) << lines[0];
        }
        if (c.mass > 0) {
            EXPECT_NEAR(said / c.mass, 1, 0.01) << lines[0];
        }
    }
}

// The laws of real matter, the electron gas of white dwarfs (stars of
// thousands of km), the free neutron gas (0.71 solar masses at 9.2 km)
// and stars in Newtonian gravity give no such line.
TEST(SweepPlausible, RealLawsAndWhiteDwarfsAreQuiet)
{
    for (const char *args : {"--eos sly --from 1e14 --to 3e15",
                             "--eos electron:mu_e=2 --from 1e6 --to 1e12",
                             "--eos electron:mu_e=2.15,coulomb=salpeter,z=26 --from 1e6 --to 1e12",
                             "--eos neutron --from 1e14 --to 1e17",
                             "--eos polytrope:K=100,gamma=2 --from 1e14 --to 1e16",
                             "--eos neutron --gravity newtonian --from 1e14 --to 1e18"}) {
        Outcome r = runargs(std::string("sweep ") + args + " --models 30");
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(implausible(r.err).size(), 0u) << args << ": " << r.err;
    }
}

// The Harrison-Wheeler codes below about 1e13 g/cm^3 give stars of 20 to
// 29 solar masses; the sweep says so once, and nothing within the range.
TEST(SweepPlausible, ACodeOutsideItsSoundRangeIsSaidOnce)
{
    const struct {
        const char *args;
        const char *says; // empty: no line
    } cases[] = {
        {"--code 10 --from 1e6 --to 1e16 --models 11",
         "tolveri sweep: condition code 10 is not sound below about 1e+13 g/cm^3, and the sweep runs "
         "from 1000000 to 1e+16 g/cm^3: the low-density segments of the Harrison-Wheeler fit give "
         "stars of 20 to 29 solar masses and 14,000 to 21,000 km\n"},
        {"--code 9 --from 1e8 --solver converged", "condition code 9 is not sound below about 1e+13"},
        {"--code 13 --from 1e14 --to 1e16 --models 3", "condition code 13 is not sound above about 1e+15"},
        {"--code 8 --from 1e11 --to 1e16 --models 3", "condition code 8 is not sound below about 5e+11"},
        {"--code 16 --from 1e10 --to 1e16 --models 3", "condition code 16 is not sound below about 1e+11"},
        {"--code 10 --from 1e15 --to 1e17 --models 5", ""},
        {"--code 0 --from 1e6 --to 1e12 --models 5", ""},
    };
    for (const auto &c : cases) {
        Outcome r = runargs(std::string("sweep ") + c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(count(r.err, "is not sound"), *c.says ? 1 : 0) << c.args << ": " << r.err;
        if (*c.says) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        }
    }
}
