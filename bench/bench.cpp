// The benchmark of TOLVERI: the bisection kernels, the equation of state
// and its inverse per call; whole models integrated in this process; whole
// model sets run as the real program, with their wall time, CPU time and
// peak memory. The same source is built on the fast kernels and on the
// literal ones, and every benchmark has the same name in both builds, so
// that each figure of the one can be set against the other's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "eos/eos.h"
#include "print/print.h"
#include "run/run.h"
#include "state/modelset.h"
#include "sweep/model.h"

namespace {

// ---- Arguments ----------------------------------------------------------

// Arguments per kernel table; a power of two, so the index wraps by a mask.
constexpr std::size_t tablesize = 4096;

// Densities of a condition code's interiors, g/cm^3.
struct Range {
    double lo;
    double hi;
};

bool whitedwarf(std::int16_t code)
{
    return code == 0 || code == 2;
}

Range interior(std::int16_t code)
{
    return whitedwarf(code) ? Range{1e6, 1e11} : Range{1e13, 1e16};
}

// tablesize values spread evenly in the logarithm over [lo, hi], in a fixed
// random order, so that neighbouring calls share no work.
std::vector<double> logspread(Range r)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> v(tablesize);
    for (double &x : v)
        x = std::exp(std::log(r.lo) + unit(random) * (std::log(r.hi) - std::log(r.lo)));
    return v;
}

// ---- Kernels, time per call ---------------------------------------------

void kernelcalls(benchmark::State &state, double (*kernel)(double), Range r)
{
    const std::vector<double> args = logspread(r);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel(args[k]));
        k = (k + 1) & (tablesize - 1);
    }
}

// The shared state the equation of state reads, as for model 0 of a set of
// the code's kind: white dwarfs of carbon, neutron objects of iron; the
// D-quark mass 0.3333; the central density at the top of the range, which
// brackets the inverse search of codes 15 to 17.
void eosmodel(std::int16_t code)
{
    m = 0;
    condition[0] = code;
    quarks = 0;
    novas = whitedwarf(code) ? 0 : 1;
    dwarfz[0] = whitedwarf(code) ? 6 : 26;
    dwarfa[0] = whitedwarf(code) ? 12.0 : 56.0;
    alpha = 0.3333;
    alphax[0] = 0.3333;
    ro00 = interior(code).hi;
}

void eoscalls(benchmark::State &state, std::int16_t code)
{
    eosmodel(code);
    const std::vector<double> ro = logspread(interior(code));
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eos(ro[k]));
        k = (k + 1) & (tablesize - 1);
    }
}

// The pressures of the code's interior, each searched for its density.
void inveoscalls(benchmark::State &state, std::int16_t code)
{
    eosmodel(code);
    std::vector<double> pr = logspread(interior(code));
    for (double &p : pr)
        p = eos(p);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inveos(pr[k]));
        k = (k + 1) & (tablesize - 1);
    }
}

// ---- Whole models in this process ---------------------------------------

std::string workdir; // this run's temporary directory
int console = -1;    // the standard output the benchmark reports on

// The trace of the models goes to a file, fully buffered as when the
// program runs with its output redirected, so that it is really formatted
// and written; the benchmark's own report keeps its standard output.
void tracetofile()
{
    std::fflush(stdout);
    console = dup(1);
    int fd = open((workdir + "/trace.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    close(fd);
}

// Each model's trace is written over the last one's, so that the file
// stays the size of one model and the page cache has no growing file to
// write back while the models are timed.
void rewindtrace()
{
    std::fflush(stdout);
    lseek(1, 0, SEEK_SET);
}

void tracetoconsole()
{
    std::fflush(stdout);
    dup2(console, 1);
    close(console);
}

// Model 0 of a one-model set of kind `kind`, entered as the dialogue enters
// it with the default options: step limit 2001, divisor 5, no quark limit,
// rotation on at 0 rev/s, no structure file; white dwarfs of carbon. The
// sweep's entry, which its tests hold against the dialogue's; the trace
// stays on.
void enterone(std::int16_t kind, double ro, std::int16_t code)
{
    laws::Condition model;
    model.code = code;
    model.density = ro;
    model.neutronset = kind == 1;
    model.z = 6;
    model.a = 12.0;
    sweep::Settings how;
    how.steps = 2001;
    sweep::entermodel(model, how);
}

void modelruns(benchmark::State &state, std::int16_t kind, double ro, std::int16_t code)
{
    tracetofile();
    for (auto _ : state) {
        enterone(kind, ro, code);
        starcal();
        rewindtrace();
    }
    tracetoconsole();
    state.counters["steps"] = steps[0];
}

// ---- The floor: one shell's trace ---------------------------------------

// The trace of one shell of model (a), a Newtonian model rotating at 0
// rev/s, written to the trace file with values spread over the decades the
// trace prints; with the cost of one evaluation of the law, the least a
// shell can take.
void traceshells(benchmark::State &state)
{
    const std::vector<double> v = logspread(Range{1e-3, 1e50});
    tracetofile();
    std::size_t k = 0;
    int shells = 0;
    for (auto _ : state) {
        auto at = [&](std::size_t i) { return v[(k + i) & (tablesize - 1)]; };
        print::printf("model%d of %d loop%d, ro0 = %e gr/cm**3\n", 0, 1, shells, at(0));
        print::printf("density = %e, p = %e, dp = %e\n", at(1), at(2), at(3));
        print::printf("mr[upper bound] = %e solar masses\n", at(4));
        print::printf("mr[lower bound] = %e solar masses\n", at(5));
        print::printf("major axis r = %e cm, rotation axis = %e cm\n", at(6), at(7));
        print::printf("moment_of_inertia[r] = %e\n", at(8));
        print::printf("thermal_energy[r] = %e ergs\n", at(9));
        print::printf("binding energy[r] = %e ergs\n\n", at(10));
        k = (k + 11) & (tablesize - 1);
        if (++shells == 2001) {
            shells = 0;
            rewindtrace();
        }
    }
    tracetoconsole();
}

// ---- Whole sets as the real program -------------------------------------

// The codes of the mixed set, taken in turn model by model.
const std::int16_t setcodes[] = {0, 2, 8, 10, 12, 13, 15};
constexpr int setkinds = sizeof setcodes / sizeof setcodes[0];

// The answers for a white-dwarf set of `models` models with step limit
// `limit` (divisor 5): the codes in turn, each code's models spread evenly
// in the logarithm over its interior densities, white dwarfs of carbon and
// neutron objects of iron, D-quark mass 0.3333, no rotation, and a
// structure file for every tenth model.
std::string setanswers(int models, int limit)
{
    std::string a = "0\n";
    a += limit == 2001 ? std::string("0\n") : "1 " + std::to_string(limit) + " 5\n";
    a += "0\n";
    for (int k = 0; k < models; ++k) {
        int kind = k % setkinds;
        std::int16_t code = setcodes[kind];
        int place = k / setkinds;
        int count = (models - kind + setkinds - 1) / setkinds;
        double t = count > 1 ? static_cast<double>(place) / (count - 1) : 0.5;
        Range r = interior(code);
        double ro = std::exp(std::log(r.lo) + t * (std::log(r.hi) - std::log(r.lo)));
        char line[128];
        std::snprintf(line, sizeof line, "%.4e 0 %d %.1f %d%s %d %d\n", ro,
                      whitedwarf(code) ? 6 : 26, whitedwarf(code) ? 12.0 : 56.0, code,
                      code == 15 ? " 0.3333" : "", k % 10 == 9 ? 1 : 0, k + 1 < models ? 1 : 0);
        a += line;
    }
    return a;
}

struct Usage {
    double wall = 0;   // s
    double cpu = 0;    // user and system, s
    double peakmb = 0; // largest resident set, MiB
    int status = -1;   // exit status, -1 if it did not exit
    int longest = 0;   // radial steps of the longest model
};

// The steps of the longest model, from the screen's model blocks.
int longestmodel(const std::string &screen)
{
    std::ifstream in(screen);
    std::string line;
    int longest = 0;
    while (std::getline(in, line))
        if (line.rfind("Steps = ", 0) == 0)
            longest = std::max(longest, std::atoi(line.c_str() + 8));
    return longest;
}

double seconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the program on `answers` in a fresh directory, its screen and its
// files landing there, and removes the directory afterwards.
Usage runprogram(const std::string &answers)
{
    std::string pattern = workdir + "/set-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    std::string dir = mkdtemp(name.data()) ? name.data() : "";
    Usage u;
    if (dir.empty())
        return u;
    std::ofstream(dir + "/answers.txt") << answers;

    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int in = open("answers.txt", O_RDONLY);
        int out = open("screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execl(BENCH_PROGRAM, BENCH_PROGRAM, static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        u.wall = wall.count();
        u.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        u.peakmb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        u.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        u.longest = longestmodel(dir + "/screen.txt");
    }
    std::filesystem::remove_all(dir);
    return u;
}

void setruns(benchmark::State &state, int models, int limit)
{
    const std::string answers = setanswers(models, limit);
    double cpu = 0;
    double peak = 0;
    int longest = 0;
    for (auto _ : state) {
        Usage u = runprogram(answers);
        if (u.status != 0) {
            state.SkipWithError("the program did not end with status 0");
            break;
        }
        state.SetIterationTime(u.wall);
        cpu += u.cpu;
        peak = std::max(peak, u.peakmb);
        longest = u.longest;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms_per_model"] =
        benchmark::Counter(cpu * 1000 / models, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = peak;
    state.counters["longest_steps"] = longest;
}

// ---- Registration -------------------------------------------------------

std::string codename(const char *what, std::int16_t code)
{
    return std::string(what) + "/code:" + std::to_string(code);
}

void registerall()
{
    benchmark::RegisterBenchmark("cuberoot/1e3..1e16", kernelcalls, cuberoot, Range{1e3, 1e16});
    benchmark::RegisterBenchmark("cuberoot/1e6..1e10", kernelcalls, cuberoot, Range{1e6, 1e10});
    benchmark::RegisterBenchmark("invsinh/1e-3..1e3", kernelcalls, invsinh, Range{1e-3, 1e3});
    const std::int16_t codes[] = {0, 2, 8, 10, 12, 15};
    for (std::int16_t code : codes)
        benchmark::RegisterBenchmark(codename("eos", code).c_str(), eoscalls, code);
    for (std::int16_t code : codes)
        benchmark::RegisterBenchmark(codename("inveos", code).c_str(), inveoscalls, code);

    benchmark::RegisterBenchmark("trace/shell", traceshells);

    benchmark::RegisterBenchmark("model/code:0/1e9", modelruns, std::int16_t{0}, 1e9,
                                 std::int16_t{0})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("model/code:10/1e15", modelruns, std::int16_t{1}, 1e15,
                                 std::int16_t{10})
        ->Unit(benchmark::kMillisecond);

    // The whole set once each: 100 models at the default step limit, and for
    // the memory 10 models at that limit and at ten times it.
    const int sets[][2] = {{100, 2001}, {10, 2001}, {10, 20000}};
    for (const auto &set : sets)
        benchmark::RegisterBenchmark(("set/models:" + std::to_string(set[0]) +
                                      "/looplim:" + std::to_string(set[1]))
                                         .c_str(),
                                     setruns, set[0], set[1])
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
}

} // namespace

int main(int argc, char **argv)
{
    // The trace of the in-process models is fully buffered, as in a run
    // whose output goes to a file; the benchmark's report flushes itself
    // after every benchmark.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    std::string pattern = (std::filesystem::temp_directory_path() / "tolveri-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror("bench: cannot make a temporary directory");
        return 1;
    }
    workdir = name.data();

    registerall();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(workdir);
    return 0;
}
