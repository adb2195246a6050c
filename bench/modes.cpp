// The cost of the radial modes beside the star they belong to, in this
// process:
//
//     bench_modes LAW FROM TO MODELS COUNT
//
// LAW is anything --eos takes. For each of MODELS central densities spread
// evenly in log10 from FROM to TO it solves the star with its observables
// (solvelaw) and finds its lowest COUNT radial modes (radialmodes), each
// timed over the whole set, and prints both in milliseconds a star and their
// ratio, best of three passes over the set.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "converged/converged.h"
#include "laws/load.h"

namespace {

// Seconds for one pass of `work` over the densities, the best of three.
double best(const std::function<void(double)> &work, double from, double to, int models)
{
    double step = (std::log10(to) - std::log10(from)) / (models - 1);
    double fastest = HUGE_VAL;
    for (int pass = 0; pass < 3; ++pass) {
        auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < models; ++k)
            work(std::pow(10.0, std::log10(from) + k * step));
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: bench_modes LAW FROM TO MODELS COUNT\n");
        return 2;
    }
    laws::Loaded loaded = laws::loadlaw(argv[1], false);
    if (!loaded.law) {
        std::fprintf(stderr, "bench_modes: %s\n", loaded.error.c_str());
        return 2;
    }
    double from = std::atof(argv[2]), to = std::atof(argv[3]);
    int models = std::atoi(argv[4]), count = std::atoi(argv[5]);
    if (models < 2 || !(from > 0) || !(to > from) || count < 1) {
        std::fprintf(stderr, "usage: bench_modes LAW FROM TO MODELS COUNT\n");
        return 2;
    }
    const laws::Law &law = *loaded.law;
    int failures = 0;
    double star = best([&](double rho) { solvelaw(law, rho, Solve()); }, from, to, models);
    double modes = best([&](double rho) { failures += radialmodes(law, rho, Solve(), count).failure != nullptr; },
                        from, to, models);
    std::printf("star %.4f ms, %d modes %.4f ms, ratio %.1f, failures %d\n", 1e3 * star / models, count,
                1e3 * modes / models, modes / star, failures / 3);
    return 0;
}
