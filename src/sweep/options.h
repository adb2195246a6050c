// The command line of `tolveri sweep`: what it says, parsed into one record.
#pragma once

#include <string>
#include <vector>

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

// What the command line says, with the defaults of what it leaves out.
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
    int jobs = 0;             // worker processes; 0: as many as there are processors
    int part = 1;             // share `part` of `parts` of the models
    int parts = 1;
    bool max = false;         // refine around the heaviest model
    std::vector<double> atmass; // solar masses: the converged star of each on every stable branch
    std::string summary;      // the run's summary file (JSON), empty for none
    Solver solver = Solver::prescribed;
    bool extrapolate = false; // also run the prescribed integrators at 2 and 4 times the divisor
    std::string csv;          // CSV file, empty for none
    std::string plot;         // picture (.svg, .png, .pdf or .eps), empty for none
    double plottimeout = 60;  // seconds gnuplot may take for the picture
    bool resume = false;      // take the rows of the partial file, compute the rest
    bool wait = false;        // wait for another sweep writing the same files
    std::vector<std::string> words; // the command line after "sweep", for resuming it
    std::string profile;      // directory of the converged models' profiles, empty for none
    bool observations = true; // the picture shows the shipped measurements
    Range massrange;          // mass axes, solar masses
    Range radiusrange;        // radius axis, km
    std::vector<std::string> eos; // the laws of --eos as given, in order; none for a condition code
    bool crust = false;       // the crust fit under an --eos table (--crust sly)
    std::string eoslist;      // file of the laws of the run, one a line; empty for none
    bool skipbadlaws = false; // run the good laws of the list and report the others, not stop
    bool observables = true;  // the converged solver's tidal and frame-dragging equations
    bool newtonian = false;   // an --eos law's stars in Newtonian gravity, else by TOV
    bool tableerror = false;  // estimate an --eos table's interpolation error per model
    bool modes = true;        // the converged stars' radial modes (--no-modes leaves them out)
    bool pressuregrid = false; // the models even in log10 of the central pressure (--grid pressure)
    // The picture's layout and the user's measurements.
    std::string panels;          // --panels as given, checked; empty for the curve's own
    double width = 0, height = 0; // --size: inches (PDF, EPS) or pixels (SVG, PNG); 0: default
    std::string fontname;        // --font, empty for the default
    double fontsize = 0;         // points
    std::string observationfile; // --observations, empty for none
};

// Parses the words after "sweep". On a usage error returns one line naming
// the option and what it accepts; an empty string when the options are good.
std::string parseoptions(const std::vector<std::string> &words, Options &o);

// The text of `tolveri sweep --help`, written from the table of the
// options the parser takes.
std::string sweephelp();

// True when the options name several laws: --eos more than once, or a
// list of laws (of however many).
bool severallaws(const Options &o);

// True when the solver of the options runs the prescribed integrators, or
// the converged solver.
bool prescribed(Solver s);
bool converged(Solver s);

// The solver as --solver names it: prescribed, converged or both.
const char *solvername(Solver s);

} // namespace sweep
