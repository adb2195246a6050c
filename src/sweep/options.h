// The command line of `tolveri sweep`: what it says, parsed into one record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "laws/law.h"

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

// Parses the words after "sweep". On a usage error returns one line naming
// the option and what it accepts; an empty string when the options are good.
std::string parseoptions(const std::vector<std::string> &words, Options &o);

// Loads the --eos law of good options once, in the process the workers
// are forked from, and holds --from and --to to its densities. Returns a
// usage error as parseoptions does; the law's warnings go to `warnings`.
std::string takelaw(Options &o, std::vector<std::string> &warnings);

// The text of `tolveri sweep --help`.
const char *sweephelp();

// A model of the sweep to run: its number in the whole sweep and its
// central density.
struct Model {
    int model;
    double density;
};

// The models of share o.part of o.parts of the sweep's grid.
std::vector<Model> grid(const Options &o);

// True when the options run the prescribed integrators, or the converged
// solver.
bool prescribed(const Options &o);
bool converged(const Options &o);

// True when the converged solver integrates the options' stars by TOV: an
// --eos law, or a code the program builds relativistically.
bool tov(const Options &o);

} // namespace sweep
