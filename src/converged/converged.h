// The converged solver: the pressure laws of the condition codes in closed
// form, integrated by an adaptive high-order method to a stated relative
// tolerance, Newtonian hydrostatic equilibrium for the Newtonian codes and
// the Tolman-Oppenheimer-Volkoff equations for the relativistic ones. It
// stands beside the program's fixed-step integrators and shares none of
// their kernels, so the two can be held against each other.
#pragma once

struct ConvergedInput {
    int code = 0;             // condition code 0 to 17
    double density = 1e8;     // central density, g/cm^3
    double z = 26.0;          // nuclear charge Z of the screened codes
    double a = 56.0;          // mass number A of the screened codes
    double alpha = 0.3333;    // D-quark mass in neutron masses (codes 15, 16)
    bool quarks = false;      // c^2/3 rho replaces every law above 1.44e16 g/cm^3
    bool neutronset = false;  // a set of neutron objects, which is iron: Z = 26
    double tolerance = 1e-10; // relative error allowed on every step: at 1e-10
                              // masses and radii hold to 1e-8 of themselves
};

struct ConvergedResult {
    bool surface = false;          // the pressure fell to zero: the numbers below hold
    const char *failure = nullptr; // why not, when surface is false
    bool relativistic = false;     // integrated by TOV, else by Newtonian gravity
    double mass = 0.0;             // solar masses; the gravitational mass under TOV
    double radius = 0.0;           // km, where the pressure reaches zero
    double baryonmass = 0.0;       // rest mass, solar masses (TOV only)
    double redshift = 0.0;         // surface gravitational redshift (TOV only)
};

// True for the codes the program builds with its relativistic integrator.
bool relativisticcode(int code);

// One model from its centre to its surface.
ConvergedResult solveconverged(const ConvergedInput &in);
