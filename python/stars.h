// What the Python module solves, with no Python in it: a law as the module
// holds it, one star of it, its stars along a grid of central densities, for
// one law or many on threads, and the model its sequences are solved by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "converged/converged.h"
#include "laws/codes.h"
#include "laws/law.h"
#include "sequence/sequence.h"

namespace tolveripy {

// A law as --eos names it or of arrays, loaded once; or a condition code, whose
// closed-form law depends on the star's centre and is built for each star.
struct Source {
    std::shared_ptr<const laws::Law> law; // none for a condition code
    laws::Condition code;                 // its chemistry and switches; density per star
    std::string name;                     // the law's name for titles
    std::vector<std::string> warnings;    // one line each, from loading it
};

// True when the source's stars are built by TOV, else by Newtonian gravity.
bool relativistic(const Source &s);

// The central densities its stars may have, g/cm^3.
laws::Densities densities(const Source &s);

// A converged star and its central density, as a sequence holds it.
using Star = sequence::Star;

// One star at central density `rho`, g/cm^3, solved as the sweep's
// converged rows are; with `profile`, the star at every accepted step.
Star solve(const Source &s, double rho, std::vector<ProfilePoint> *profile = nullptr);

// The source's stars as a sequence solves them: the same doubles as solve's.
sequence::Model model(const Source &s);

// The stars of every source along `grid`, on `jobs` threads, each list in
// the order of `grid`, the lists in the order of `sources`.
std::vector<std::vector<Star>> solvecurves(const std::vector<const Source *> &sources,
                                           const std::vector<double> &grid, int jobs);

} // namespace tolveripy
