// The published measurements the picture draws beside the curves: the
// project's data file of them (data/observations.txt), which the build
// embeds in the program, and the user's own in the same format.
#pragma once

#include <string>
#include <vector>

namespace sweep {

// What a measurement gives.
enum class Measured {
    mass,      // a mass alone: a band across every radius
    radius,    // a mass and a radius: the box of their errors
    ellipse,   // a mass and a radius: the ellipse of their errors
    lambdamax, // an upper bound on the tidal deformability at one mass
    lambda,    // the tidal deformability at one mass, with its errors
};

struct Observation {
    bool neutron = false; // for neutron-star curves, else for white-dwarf ones
    Measured what = Measured::mass;
    std::string name;                        // the star or the event, as the picture labels it
    double mass = 0;                         // solar masses
    double massbelow = 0, massabove = 0;     // its error below and above
    double radius = 0;                       // km (radius, ellipse)
    double radiusbelow = 0, radiusabove = 0; // its error below and above
    double lambda = 0;                       // the deformability or its bound (lambda, lambdamax)
    double lambdabelow = 0, lambdaabove = 0; // its error below and above (lambda)
    double level = 0;                        // the confidence level of the errors, per cent
    std::string source;                      // where it was published
};

// The measurements in `text`, the contents of the file `file`; throws
// std::runtime_error naming the file, the line, the column and what was
// expected there.
std::vector<Observation> readobservations(const std::string &text, const std::string &file);

// The measurements of the embedded data file, read once.
const std::vector<Observation> &observations();

// The confidence level as a label states it: "68 %".
std::string levelname(const Observation &m);

} // namespace sweep
