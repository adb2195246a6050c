// Sweeps: one condition code over a range of central densities, every
// model a one-model set of the model set integrated by starcal, run in
// worker processes and written as a table, a CSV file and a picture.
//
// A row keeps what slot 0 of the model set held after its model, so another
// way of solving the same star can sit beside it as a member of its own,
// with its own columns and curves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "sweep/stability.h"

namespace sweep {

// Which way each model is solved: the program's fixed-step integrators,
// the converged solver, or both side by side.
enum class Solver { prescribed, converged, both };

// An interval of an axis of the picture, as --mass-range or --radius-range
// gives it.
struct Range {
    bool given = false; // false: the axis fits the models
    double lo = 0, hi = 0;
};

// What the command line asks for.
struct Options {
    int code = -1;            // condition code 0 to 17
    double from = 0;          // lowest central density, g/cm^3
    double to = 0;            // highest central density, g/cm^3 (= from for one model)
    int models = 1;           // models spread evenly in log10 density, both ends included
    bool neutron = false;     // kind of set: neutron objects (Z 26), else white dwarfs
    int z = 6;                // nuclear charge of a white-dwarf set
    double a = 12.0;          // nuclear mass number of a white-dwarf set
    double alpha = 0.3333;    // D-quark mass in neutron masses (codes 15, 16)
    int quarks = 0;           // 1: quark-model pressure limit
    double rotation = 0;      // rev/s
    int steps = 32767;        // step limit
    int divisor = 5;          // radial step divisor
    int jobs = 0;             // worker processes; 0 until the processors are counted
    int part = 1;             // share `part` of `parts` of the models
    int parts = 1;
    bool max = false;         // refine around the heaviest model
    Solver solver = Solver::prescribed;
    bool extrapolate = false; // also run the prescribed integrators at 2 and 4 times the divisor
    std::string csv;          // CSV file, empty for none
    std::string plot;         // picture (.svg or .png), empty for none
    double plottimeout = 60;  // seconds gnuplot may take for the picture
    bool resume = false;      // take the rows of the partial file, compute the rest
    bool wait = false;        // wait for another sweep writing the same files
    std::vector<std::string> words; // the command line after "sweep", for resuming it
    std::string profile;      // directory of the converged models' profiles, empty for none
    bool observations = true; // the picture shows the published measurements
    Range massrange;          // mass axes, solar masses
    Range radiusrange;        // radius axis, km
    std::string eos;          // the law of an --eos sweep as given; empty for a condition code
    bool crust = false;       // the crust fit under an --eos table (--crust sly)
    std::shared_ptr<const laws::Law> law; // the --eos law, loaded before any worker starts
    std::string lawname;      // its name, for the title
};

// What slot 0 of the model set holds once its model is integrated.
struct Result {
    double drx;            // radial step width, cm
    double radiusratio;    // polar radius, solar radii
    double majorratio;     // equatorial radius, solar radii
    double massratio;      // mass, upper bound, solar masses
    double massinner;      // mass, lower bound, solar masses
    double redshift;       // surface gravitational redshift
    double binding_energy; // erg
    double thermal_energy; // erg
    double moment;         // moment of inertia, g cm^2
    double tc;             // upper bound of the central temperature, K
    std::int16_t steps;    // radial steps taken
    std::int16_t pflagx;   // 1: ended on the pressure cut-off
    std::int16_t flyapart; // 1: centrifugal acceleration reached gravity
};

// A radius in solar radii in km, as the model block shows it.
double kilometres(double solarradii);

// How a model ended: at its surface, with every step used, where the
// metric or the rotation factor reached 0, or before its first shell
// because its central pressure is already at the surface cut-off.
enum class Ending { surface, steplimit, relativisticlimit, noshell };

struct Row {
    int model = 0;       // number in the whole sweep, from 0
    double density = 0;  // central density, g/cm^3
    double pressure = 0; // central pressure of the law, dyn/cm^2 (prescribed integrators)
    Result result{};     // the prescribed integrators at the divisor (not run: converged only)
    Ending ending = Ending::surface;
    Result doubled{};    // the same at twice the divisor (--extrapolate only)
    Ending doubledending = Ending::surface;
    Result quadrupled{}; // the same at four times the divisor (--extrapolate only)
    Ending quadrupledending = Ending::surface;
    ConvergedResult converged{}; // the converged solver (--solver converged or both)
    bool profilewritten = false; // the model's profile file is in place (--profile only)
    // Against radial oscillation, by the turning point rule along the sweep's
    // converged models; set once every row is back.
    Stability stability = Stability::unknown;
};

// True when the options run the prescribed integrators, or the converged
// solver.
bool prescribed(const Options &o);
bool converged(const Options &o);

// The condition-code model at `density` with the options' chemistry,
// D-quark mass and quark switch, as the converged solver takes it.
laws::Condition codemodel(const Options &o, double density);

// True when the converged solver integrates the options' stars by TOV: an
// --eos law, or a code the program builds relativistically.
bool tov(const Options &o);

// The model at `density` by the converged solver: of the --eos law, or of
// the code with the options' chemistry, D-quark mass and quark switch;
// with `profile`, the star at every accepted step.
ConvergedResult convergedmodel(const Options &o, double density,
                               std::vector<ProfilePoint> *profile = nullptr);

// The stability of every row's converged model, from the models that
// reached their surface; unknown for a sweep of one model and for a share
// of a sweep, which holds neither the whole curve nor its first star.
void markstability(const Options &o, std::vector<Row> &rows);

// The largest divisor --extrapolate takes: four times it is still a
// divisor the program's int holds.
constexpr int mostextrapolated = 32767 / 4;

// A row's three runs at d, 2d and 4d taken to zero step: the first-order
// extrapolation 2 x(4d) - x(2d) of the finest two, with an error figure
// meant to cover its true error, the difference of the two extrapolations
// 2 x(2d) - x(d) and 2 x(4d) - x(2d), and for the radius at least one shell
// width of the run at 4d. Outside the asymptotic range of the step, where
// the mass's convergence ratio (M(d) - M(2d)) / (M(2d) - M(4d)) lies away
// from 2 by more than a half, the figure is the largest difference of the
// runs or of the extrapolations. `valid` only when all three runs reached
// the surface.
struct Extrapolation {
    bool valid = false;
    double ratio = 0;                   // the mass's convergence ratio
    bool asymptotic = false;            // ratio within 1.5 to 2.5
    double mass = 0, masserror = 0;     // upper-bound mass, solar masses
    double radius = 0, radiuserror = 0; // polar radius, km
};
Extrapolation extrapolation(const Row &r);

// A model of the sweep still to run: its number and central density.
struct Model {
    int model;
    double density;
};

// Parses the words after "sweep". On a usage error returns one line naming
// the option and what it accepts; an empty string when the options are good.
std::string parseoptions(const std::vector<std::string> &words, Options &o);

// Loads the --eos law of good options once, in the process the workers
// are forked from, and holds --from and --to to its densities. Returns a
// usage error as parseoptions does; the law's warnings go to `warnings`.
std::string takelaw(Options &o, std::vector<std::string> &warnings);

// The text of `tolveri sweep --help`.
const char *sweephelp();

// The models of share o.part of o.parts of the sweep's grid.
std::vector<Model> grid(const Options &o);

// The state a fresh run holds after the option dialogue and the entry of
// one model at `density` with the options' answers, in slot 0; the trace
// switch is left as it is.
void entermodel(const Options &o, double density);

// Integrates one model as a one-model dialogue set with the options' run
// settings; the trace is off and the structure file untouched.
Result runmodel(const Options &o, double density);

// The central pressure the prescribed integrators start from: the law of
// the options' code at `density`, as the model's integrator evaluates it.
double centralpressure(const Options &o, double density);

// How a model with this result and central pressure ended under the step
// limit `looplim`.
Ending ending(const Result &r, double pressure, int looplim);

// Runs `models` in o.jobs worker processes (fewer when the limits of open
// files or processes allow fewer, said once on stderr); the rows come back
// in the order of their model numbers, whatever the number of workers.
// `finished` is given each row as it arrives. Throws Interrupted on
// SIGINT, SIGTERM or SIGHUP, and WorkerFailed when a model has ended two
// workers; the workers are ended first.
struct Interrupted {
    int signal;
};
struct WorkerFailed {
    int model; // its number in the sweep
};
std::vector<Row> runrows(const Options &o, const std::vector<Model> &models,
                         const std::function<void(const Row &)> &finished = {});

// The sweep's signals: SIGINT, SIGTERM and SIGHUP are caught and kept, so
// that the sweep stops where it can keep its work; a worker ignores them
// and ends with the sweep. interruption() is the signal caught, 0 for none.
void catchinterruptions();
void ignoreinterruptions();
int interruption();

// What a maximum of the mass along the sweep coincides with, when it is
// not the law's physics: a change of the prescribed shell-width band, the
// fixed step's own error (the mass of the step taken to zero has no
// maximum there), or a joint of the law where its pressure or its slope
// jumps.
enum class Break { none, band, step, joint };

// An interior local maximum of the mass along the sweep, refined until the
// density step is below 1e-4 in log10: the upper-bound mass of the
// prescribed integrators, or the converged mass with Solver::converged.
struct Maximum {
    Row best;                             // the heaviest model of the refinement
    Break at = Break::none;
    double widthbelow = 0, widthabove = 0; // shell widths across a band change, cm
    double joint = 0;                     // density of the joint, g/cm^3
    // The branches either side by the turning-point rule (converged only).
    Stability below = Stability::unknown, above = Stability::unknown;
    double concentration = 0;             // central over mean density
};

// Every interior local maximum among the models that reached their
// surface, heaviest first; `found` is false when none did, and `heaviest`
// is the heaviest such model of the sweep itself, at an end of it or not.
struct Maxima {
    bool found = false;
    Row heaviest;
    int end = 0; // -1: the heaviest is the first model, 1: the last, 0: neither
    std::vector<Maximum> all;
};
Maxima findmaxima(const Options &o, const std::vector<Row> &rows,
                  Solver solver = Solver::prescribed);

// The --max lines of one solver's maxima: one a maximum, heaviest first,
// a maximum at a break told as that, and a line when none is the law's.
void showmaxima(const Maxima &maxima, Solver solver);

// The table on stdout, and the CSV file (written whole). writecsv returns
// false after a message on stderr.
void printtable(const Options &o, const std::vector<Row> &rows);
bool writecsv(const std::string &path, const Options &o, const std::vector<Row> &rows);

// One of the sweep's files, written whole (state/files.h); false after a
// message on stderr.
bool writewhole(const std::string &path, const std::string &text);

// The names beside an output: the picture's data and script, and the
// partial file of the rows computed so far (beside the CSV file, else
// beside the picture; empty for a sweep with neither).
std::string picturedata(const std::string &picture);
std::string picturescript(const std::string &picture);
std::string partialname(const Options &o);

// A value as a message quotes it: its first 60 characters.
std::string shortened(const std::string &value);

// Whether every output can be written as named: a usage error naming the
// option, or empty.
std::string checkoutputs(const Options &o);

// Takes the lock of every output, waiting for another sweep that holds one
// when o.wait asks so; false after a line on stderr. closeoutputlocks is
// for a worker, whose copies of the locks must not outlive the sweep.
bool lockoutputs(const Options &o);
void closeoutputlocks();

// The partial file: rows of the sweep of `o` appended as they finish.
// readpartial takes the rows of an earlier run of the same command line;
// a message, or empty when the rows were read.
std::string readpartial(const std::string &name, const Options &o, std::vector<Row> &rows);
// Writes the file anew with `rows` and keeps it open; false after a message.
bool startpartial(const std::string &name, const Options &o, const std::vector<Row> &rows);
void appendpartial(const Row &r);
// Closes it, and removes it when `remove` is true.
void endpartial(const std::string &name, bool remove);

// gnuplot run on `script`, its standard input, for at most `timeout`
// seconds: what it wrote on its standard output and how it ended.
struct Drawn {
    bool started = false;  // false: no gnuplot could be started
    int status = -1;       // exit status, 128 + the signal that ended it
    bool timedout = false; // ended at the time limit
    int interrupted = 0;   // the signal that stopped the sweep meanwhile
    std::string picture;
};
Drawn rungnuplot(const std::string &script, double timeout);

// The picture, titled `title`: data and gnuplot script beside it, then
// gnuplot, which reads both on its standard input and writes the picture
// on its standard output; the picture is installed only when gnuplot
// finished it. Returns the exit status the command ends with (1 when the
// picture was not made).
int drawplot(const std::string &path, const std::string &title, const Options &o,
             const std::vector<Row> &rows, const Maxima &max, const Maxima &convergedmax);

// Marks of a row whose numbers can't be taken as a star's: it reached its
// surface in fewer than 100 shells (coarse), or a prescribed relativistic
// model is more compact than Buchdahl's 2GM/Rc^2 = 8/9 allows.
bool coarse(const Options &o, const Row &r);
bool beyondbuchdahl(const Options &o, const Row &r);

// The summaries on stderr of the models cut short or marked, with what
// helps.
void warnmodels(const Options &o, const std::vector<Row> &rows);

// The ending as the table and the CSV name it.
const char *endingname(Ending e);

// `tolveri sweep ...`: the whole command; returns its exit status.
int sweepcommand(const std::vector<std::string> &words);

} // namespace sweep
