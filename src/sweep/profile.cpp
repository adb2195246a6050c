#include "sweep/profile.h"

#include <sys/stat.h>

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/crc32.h"
#include "state/files.h"
#include "state/tally.h"
#include "sweep/outputs.h"

namespace sweep {

namespace {

const char *const profilehead = "model-";
const char *const profiletail = ".csv";

// The largest profile a resumed sweep reads back to check it: a few
// hundred bytes a step of the solver, which takes some thousands.
constexpr std::size_t largestprofile = std::size_t(1) << 28;

// The mode's xi and Delta P / P at pressure p, ",xi,deltap" linear in ln P
// between the two of its points that bracket p (the mode's points run from
// the centre out, the pressure falling); ",," outside them. At a joint,
// where two points share a pressure, the side toward the centre.
std::string modeat(const std::vector<ModePoint> &mode, double p)
{
    for (std::size_t k = 0; k + 1 < mode.size(); ++k) {
        const ModePoint &a = mode[k], &b = mode[k + 1];
        if (!(p <= a.pressure && p >= b.pressure && b.pressure > 0))
            continue;
        double t = a.pressure == b.pressure ? 0.0
                                            : std::log(a.pressure / p) / std::log(a.pressure / b.pressure);
        return fmt::format(",{},{}", a.xi + t * (b.xi - a.xi), a.deltap + t * (b.deltap - a.deltap));
    }
    if (mode.size() == 1 && p == mode[0].pressure)
        return fmt::format(",{},{}", mode[0].xi, mode[0].deltap);
    return ",,";
}

} // namespace

std::string profilepath(const std::string &dir, int model)
{
    return fmt::format("{}/{}{:04}{}", dir, profilehead, model, profiletail);
}

bool isprofile(const std::string &name)
{
    std::string head = profilehead, tail = profiletail;
    if (name.size() < head.size() + 4 + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

bool profiledirectory(const std::string &dir)
{
    if (mkdir(dir.c_str(), 0777) == 0)
        return true;
    // Saved at once, since stat below may overwrite errno and the message needs mkdir's reason.
    int why = errno;
    struct stat st;
    // stat follows symbolic links, so a link to a directory is accepted.
    if (why == EEXIST && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    std::fprintf(stderr, "tolveri sweep: cannot make the profile directory %s: %s\n", dir.c_str(),
                 why == EEXIST ? "a file of that name is there" : std::strerror(why));
    return false;
}

Written writeprofile(const std::string &dir, int model, const std::vector<ProfilePoint> &points,
                     const std::vector<ModePoint> *eigenfunction)
{
    // Every number in its shortest form that reads back to the same double.
    std::string text = "radius_km,mass_msun,pressure_dyn_cm2,energy_density_erg_cm3,"
                       "density_g_cm3,nu,omegabar_over_omega";
    text += eigenfunction ? ",xi,deltap_over_p\n" : "\n";
    for (const ProfilePoint &p : points) {
        text += fmt::format("{},{},{},{},{},{},{}", p.radius, p.mass, p.pressure,
                            p.energydensity, p.density, p.nu, p.omegabar);
        if (eigenfunction)
            text += modeat(*eigenfunction, p.pressure);
        text += "\n";
    }
    Written w;
    std::string path = profilepath(dir, model);
    w.written = writewhole(path, text);
    w.check = crc32(text);
    if (!w.written)
        w.why = failurereason(path);
    return w;
}

bool profileintact(const std::string &dir, const Row &r)
{
    std::string text;
    return r.profilewritten &&
           readbounded(profilepath(dir, r.model).c_str(), largestprofile, text).empty() &&
           crc32(text) == r.profilecheck;
}

} // namespace sweep
