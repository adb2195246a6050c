// What the options of a sweep resolve to: the law of its stars, how each
// model is solved, the grid of its models and the workers that run them.
// The table, the files and the picture read the options beside it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "laws/codes.h"
#include "laws/crust.h"
#include "laws/law.h"
#include "sweep/options.h"

namespace sweep {

// How each model is solved.
struct Settings {
    Solver solver = Solver::prescribed;
    double rotation = 0;      // rev/s, of the prescribed integrators' stars
    int steps = 32767;        // their step limit
    int divisor = 5;          // their radial step divisor
    bool extrapolate = false; // also run them at 2 and 4 times the divisor
    bool observables = true;  // the converged solver's tidal and frame-dragging equations
    bool relativistic = true; // an --eos law's stars by TOV, else by Newtonian gravity
    bool tableerror = false;  // an --eos table's stars also on each half of its rows
    bool modes = true;        // the converged stars' fundamental and first overtone
};

// The central densities of a sweep: `models` spread evenly in log10
// density from `from` to `to`, both ends included (or the grid's own
// densities), of which share `part` of `parts` runs here.
struct Grid {
    double from = 0, to = 0; // g/cm^3
    int models = 1;
    int part = 1, parts = 1;
    // --grid pressure: every model's central density, the law's at
    // pressures spread evenly in log10 from that of `from` to that of `to`;
    // empty for the grid in density.
    std::vector<double> densities;
};

// A model of the sweep to run: its number in the whole sweep and its
// central density.
struct Model {
    int model;
    double density;
};

// The models of the grid's share, in the order of their numbers.
std::vector<Model> models(const Grid &g);

// A file the plan's law was read from, and the check value of its text
// then: a sweep resumed on a changed table is refused.
struct LawFile {
    std::string path;   // as the law names it
    std::uint32_t check; // the CRC-32 of its text
};

struct Plan {
    // The law of the stars: a condition code's with its set's chemistry,
    // D-quark mass and quark switch (code.density is set model by model),
    // or an --eos law.
    laws::Condition code;                 // code.code is -1 under --eos
    std::shared_ptr<const laws::Law> law; // the --eos law, loaded before any worker starts
    std::string lawname;                  // its name, for the title
    std::string given;                    // the law as the command line names it: --eos's
                                          // word, or "code N"
    // The table's law on its even rows and on its odd rows (--table-error).
    std::vector<std::shared_ptr<const laws::Law>> halves;
    std::vector<LawFile> lawfiles;        // the files of a table's law; none for a closed form
    std::vector<std::string> warnings;    // what its loading found, one line each
    std::optional<laws::Join> join;       // where an --eos table meets the crust fit under it
    Settings settings;
    Grid grid;
    int jobs = 1;        // worker processes
    std::string profile; // directory of the converged models' profiles, empty for none
    // In a run of several laws, the law's label (the value of its rows' law
    // column) and its place (its line in the list, or which --eos it is,
    // from 1); empty and 0 in a run of one.
    std::string label;
    int place = 0;
};

// The plan of good options: the --eos law loaded once, in the process the
// workers are forked from, with --from and --to held to its densities;
// the processors counted where --jobs is left out. A usage error as
// parseoptions gives one, or empty.
std::string makeplan(const Options &o, Plan &plan);

// The plans of a run of several laws, one a law in the order given: the
// plan of the options with that law, its label and its place. A law that
// cannot be loaded, or whose densities do not hold --from and --to, stops
// the run with its place and why, before any model runs; with
// --skip-bad-laws each is said in `refused` instead, one line each. A
// usage error, or empty.
std::string makeplans(const Options &o, std::vector<Plan> &plans,
                      std::vector<std::string> &refused);

// The title of the plan's stars: the law, or the condition code and its set.
std::string title(const Plan &p);

// True when the plan runs the prescribed integrators, or the converged
// solver.
bool prescribed(const Plan &p);
bool converged(const Plan &p);

// True when the converged solver integrates the plan's stars by TOV: an
// --eos law not asked for in Newtonian gravity, or a code the program
// builds relativistically.
bool tov(const Plan &p);

} // namespace sweep
