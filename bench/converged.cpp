// The converged solver's speed and accuracy on one law, in this process:
//
//     bench_converged LAW FROM TO MODELS TOLERANCE OBSERVABLES [CSV]
//
// LAW is "code:N" (a condition code, with a neutron set's iron) or anything
// --eos takes. The models' central densities are spread evenly in log10
// from FROM to TO, as a sweep spreads them. It prints the seconds and the
// models per second, and with CSV writes each model's mass and radius
// (columns model, mass, radius_km), so that runs at two tolerances, or
// another solver's, can be held against each other.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "laws/load.h"

namespace {

struct Model {
    double mass, radius;
};

int usage()
{
    std::fprintf(stderr, "usage: bench_converged LAW FROM TO MODELS TOLERANCE OBSERVABLES [CSV]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7 && argc != 8)
        return usage();
    std::string law = argv[1];
    double from = std::atof(argv[2]), to = std::atof(argv[3]);
    int models = std::atoi(argv[4]);
    Solve how;
    how.tolerance = std::atof(argv[5]);
    how.observables = std::atoi(argv[6]) != 0;
    if (models < 2 || !(from > 0) || !(to > from))
        return usage();

    std::shared_ptr<const laws::Law> eos;
    laws::Condition code;
    if (law.rfind("code:", 0) == 0) {
        code.code = std::atoi(law.c_str() + 5);
        code.neutronset = code.code >= 8;
    } else {
        laws::Loaded loaded = laws::loadlaw(law, false);
        if (!loaded.law) {
            std::fprintf(stderr, "bench_converged: %s\n", loaded.error.c_str());
            return 2;
        }
        eos = loaded.law;
    }

    std::vector<Model> out(static_cast<std::size_t>(models));
    double step = (std::log10(to) - std::log10(from)) / (models - 1);
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < models; ++k) {
        double density = std::pow(10.0, std::log10(from) + k * step);
        ConvergedResult r;
        if (eos) {
            r = solvelaw(*eos, density, how);
        } else {
            code.density = density;
            r = solvecode(code, how);
        }
        out[static_cast<std::size_t>(k)] = {r.mass, r.radius};
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d models %.4f s %.1f models/s\n", models, seconds, models / seconds);
    if (argc == 8) {
        std::FILE *f = std::fopen(argv[7], "w");
        if (f == nullptr)
            return 1;
        std::fprintf(f, "model,mass,radius_km\n");
        for (int k = 0; k < models; ++k)
            std::fprintf(f, "%d,%.17g,%.17g\n", k, out[static_cast<std::size_t>(k)].mass,
                         out[static_cast<std::size_t>(k)].radius);
        if (std::fclose(f) != 0)
            return 1;
    }
    return 0;
}
