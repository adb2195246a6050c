#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "run/files.h"
#include "run/modelset.h"
#include "sweep/sweep.h"

namespace sweep {

namespace {

// A numeric column of the table and the CSV file: its names there and the
// value of a row.
struct Column {
    const char *title; // table header
    const char *unit;  // table units line
    const char *csv;   // CSV header
    double (*value)(const Row &);
};

const Column tablecolumns[] = {
    {"density", "g/cm^3", "density_g_cm3", [](const Row &r) { return r.density; }},
    {"M upper", "Msun", "mass_upper_msun", [](const Row &r) { return r.result.massratio; }},
    {"M lower", "Msun", "mass_lower_msun", [](const Row &r) { return r.result.massinner; }},
    {"R polar", "km", "polar_radius_km",
     [](const Row &r) { return kilometres(r.result.radiusratio); }},
    {"R equator", "km", "equatorial_radius_km",
     [](const Row &r) { return kilometres(r.result.majorratio); }},
    {"moment", "g cm^2", "moment_g_cm2", [](const Row &r) { return r.result.moment; }},
    {"redshift", "", "redshift", [](const Row &r) { return r.result.redshift; }},
};

// The stored results the table leaves out, in the CSV file only.
const Column csvcolumns[] = {
    {"", "", "binding_energy_erg", [](const Row &r) { return r.result.binding_energy; }},
    {"", "", "thermal_energy_erg", [](const Row &r) { return r.result.thermal_energy; }},
    {"", "", "tc_bound_k", [](const Row &r) { return r.result.tc; }},
    {"", "", "step_width_cm", [](const Row &r) { return r.result.drx; }},
    {"", "", "polar_radius_rsun", [](const Row &r) { return r.result.radiusratio; }},
    {"", "", "equatorial_radius_rsun", [](const Row &r) { return r.result.majorratio; }},
};

// The eccentricity of the meridian ellipse, as the model block shows it;
// none when the equator lies inside the pole.
std::string ellipticity(const Result &r)
{
    double a = r.majorratio, b = r.radiusratio;
    if (a * a - b * b < 0)
        return "";
    return fmt::format("{}", std::sqrt(a * a - b * b) / a);
}

std::string endingmark(const Row &r)
{
    return std::string(endingname(r.ending)) + (r.result.flyapart == 1 ? ", flyapart" : "");
}

} // namespace

double kilometres(double solarradii) { return solarradii * rsolar / 100000; }

void printtable(const std::vector<Row> &rows)
{
    std::string head = fmt::format("{:>6}", "model"), units = fmt::format("{:>6}", "");
    for (const Column &c : tablecolumns) {
        head += fmt::format(" {:>13}", c.title);
        units += fmt::format(" {:>13}", c.unit);
    }
    std::fputs((head + fmt::format(" {:>6}  {}\n", "steps", "end")).c_str(), stdout);
    std::fputs((units + "\n").c_str(), stdout);
    for (const Row &r : rows) {
        std::string line = fmt::format("{:>6}", r.model);
        for (const Column &c : tablecolumns)
            line += fmt::format(" {:>13.6e}", c.value(r));
        line += fmt::format(" {:>6}  {}\n", r.result.steps, endingmark(r));
        std::fputs(line.c_str(), stdout);
    }
}

bool writecsv(const std::string &path, const std::vector<Row> &rows)
{
    std::string text = "model";
    for (const Column &c : tablecolumns)
        text += fmt::format(",{}", c.csv);
    for (const Column &c : csvcolumns)
        text += fmt::format(",{}", c.csv);
    text += ",ellipticity,steps,ending,flyapart\n";
    for (const Row &r : rows) {
        text += fmt::format("{}", r.model);
        for (const Column &c : tablecolumns)
            text += fmt::format(",{}", c.value(r));
        for (const Column &c : csvcolumns)
            text += fmt::format(",{}", c.value(r));
        text += fmt::format(",{},{},{},{}\n", ellipticity(r.result), r.result.steps,
                            endingname(r.ending), r.result.flyapart);
    }
    std::FILE *f = openwhole(path.c_str());
    if (!f)
        return false;
    std::fputs(text.c_str(), f);
    return closewhole(f, path.c_str());
}

} // namespace sweep
