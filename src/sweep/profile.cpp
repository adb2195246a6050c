#include "sweep/profile.h"

#include <sys/stat.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sweep/outputs.h"

namespace sweep {

std::string profilepath(const std::string &dir, int model)
{
    return fmt::format("{}/model-{:04}.csv", dir, model);
}

bool profiledirectory(const std::string &dir)
{
    if (mkdir(dir.c_str(), 0777) == 0)
        return true;
    int why = errno;
    struct stat st;
    if (why == EEXIST && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    std::fprintf(stderr, "tolveri sweep: cannot make the profile directory %s: %s\n", dir.c_str(),
                 why == EEXIST ? "a file of that name is there" : std::strerror(why));
    return false;
}

bool writeprofile(const std::string &dir, int model, const std::vector<ProfilePoint> &points)
{
    // Every number in its shortest form that reads back to the same double.
    std::string text = "radius_km,mass_msun,pressure_dyn_cm2,energy_density_erg_cm3,"
                       "density_g_cm3,nu,omegabar_over_omega\n";
    for (const ProfilePoint &p : points)
        text += fmt::format("{},{},{},{},{},{},{}\n", p.radius, p.mass, p.pressure,
                            p.energydensity, p.density, p.nu, p.omegabar);
    return writewhole(profilepath(dir, model), text);
}

} // namespace sweep
