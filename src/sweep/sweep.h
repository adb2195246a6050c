// Sweeps: one condition code over a range of central densities, every
// model a one-model set of the model set integrated by starcal, run in
// worker processes and written as a table, a CSV file and a picture.
//
// A row keeps what slot 0 of the model set held after its model, so another
// way of solving the same star can sit beside it as a member of its own,
// with its own columns and curves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "converged/converged.h"

namespace sweep {

// Which way each model is solved: the program's fixed-step integrators,
// the converged solver, or both side by side.
enum class Solver { prescribed, converged, both };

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
    bool extrapolate = false; // also run the prescribed integrators at twice the divisor
    std::string csv;          // CSV file, empty for none
    std::string plot;         // picture (.svg or .png), empty for none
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
    ConvergedResult converged{}; // the converged solver (--solver converged or both)
};

// True when the options run the prescribed integrators, or the converged
// solver.
bool prescribed(const Options &o);
bool converged(const Options &o);

// True when the converged solver integrates the options' stars by TOV: an
// --eos law, or a code the program builds relativistically.
bool tov(const Options &o);

// The model at `density` by the converged solver: of the --eos law, or of
// the code with the options' chemistry, D-quark mass and quark switch.
ConvergedResult convergedmodel(const Options &o, double density);

// The first-order extrapolation of a row's two runs to zero step,
// 2 x(2d) - x(d), with |x(2d) - x(d)| as its error estimate; `valid` only
// when both runs reached the surface.
struct Extrapolation {
    bool valid = false;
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

// Runs `models` in o.jobs worker processes; the rows come back in the order
// of their model numbers, whatever the number of workers.
std::vector<Row> runrows(const Options &o, const std::vector<Model> &models);

// The heaviest model: refined around the row of the largest mass among
// those that reached their surface, until the step is below 1e-4 in log10
// density: the upper-bound mass of the prescribed integrators, or the
// converged mass when `solver` is Solver::converged. `interior` is false
// when that row lies at an end of the sweep (or none reached its surface);
// then `best` is that row.
struct Maximum {
    bool interior = false;
    bool found = false;
    Row best;
};
Maximum findmaximum(const Options &o, const std::vector<Row> &rows,
                    Solver solver = Solver::prescribed);

// The table on stdout, and the CSV file (written whole). writecsv returns
// false after a message on stderr.
void printtable(const Options &o, const std::vector<Row> &rows);
bool writecsv(const std::string &path, const Options &o, const std::vector<Row> &rows);

// One of the sweep's files, written whole (state/files.h); false after a
// message on stderr.
bool writewhole(const std::string &path, const std::string &text);

// The picture, titled `title`: data and gnuplot script beside it, then
// gnuplot. Returns the exit status the command ends with (1 when the
// picture was not made).
int drawplot(const std::string &path, const std::string &title, const Options &o,
             const std::vector<Row> &rows, const Maximum &max, const Maximum &convergedmax);

// The ending as the table and the CSV name it.
const char *endingname(Ending e);

// `tolveri sweep ...`: the whole command; returns its exit status.
int sweepcommand(const std::vector<std::string> &words);

} // namespace sweep
