// The model set and run state of TOLVERI: every value that more than one
// operation shares. Units are CGS unless a comment says otherwise. Most
// values are written by the dialogue, processing or restore alone; the few
// that the physics writes as well say so.
#pragma once

#include <cstdint>
#include <cstdio>

// The physical constants read with the model set (rsolar, msolar, c, ...).
#include "constants.h"

// Slots of every per-model array; a set never holds more models.
constexpr int modelslots = 100;

// Run settings.
extern std::int16_t looplim;   // largest number of radial steps one model may take
extern std::int16_t step_size; // radial step divisor applied to the base step width
extern std::int16_t quarks;    // 1: quark-model pressure limit above quarkedge
extern std::int16_t rotate;    // 1: models rotate (centrifugal term, rotation lines)
extern std::int16_t trace;    // 1: the integrators print their per-shell trace (0 under --quiet and in sweeps)
extern std::int16_t greens;    // field method named in the report: 0 spherical, 1 Green's
extern std::int16_t novas;     // main-menu choice, the kind of set: 0 white dwarfs, 1 neutron objects
extern std::int16_t znuc;      // run-level nuclear charge, carried by the restart file only
// D-quark mass in neutron masses (codes 15, 16). Entry sets it from the
// typed value, and newtonian reloads it from alphax[m] at the start of every
// model, so eos always sees the current model's mass.
extern double alpha;
extern double mu;              // mean molecular weight of the Eddington standard model

// Run counters and flags.
extern std::int16_t m;          // index of the current model
// Models entered. process sets it to the models finished (m + 1) while the
// report and restart file are rewritten, then back from jsave.
extern std::int16_t j;
extern std::int16_t jsave;      // models in the set
extern std::int16_t gocode;     // 1 while the user asks for another model
extern std::int16_t model0;     // 1 until the first model of the set has been integrated
extern std::int16_t video;      // 1: the report writer echoes its lines on the screen
extern std::int16_t openflag;   // 1 once the structure file has been opened in this run
extern std::int16_t resumed;    // 1 once a restart resumes the set: rororiri.txt is appended to
extern std::FILE *fp2;          // the structure file rororiri.txt while it is open
extern std::int16_t sketchflag; // 1 once the DUDI VAROZU loop is entered

// Working values shared with the physics.
// Radial step width of the model most recently started, cm; written by both
// integrators, carried by the restart file.
extern double deltar;
// Central density of the current Newtonian model, g/cm^3; written by
// newtonian for every model and read by inveos, whose brackets for codes 15
// to 17 (all Newtonian) scale with it.
extern double ro00;

// Answer scratch.
extern char value[50]; // the last word typed, cut to 49 characters
extern double d;       // numeric value of the last answer
extern double den;     // central density typed during entry, before its check

// Per-model arrays, entry k belonging to model k.
extern double density[modelslots];        // central density, g/cm^3
extern double alphax[modelslots];         // D-quark mass ratio for codes 15 and 16
extern double rotation[modelslots];       // angular velocity, rad/s
extern std::int16_t condition[modelslots]; // condition code: gravity and pressure law
extern std::int16_t calstruc[modelslots];  // 1: profile goes to the structure file
// Nuclear charge Z. In a neutron set (novas 1) main presets every entry
// to 26 and eos stores 26 in dwarfz[m] again on every call, so a neutron
// object is iron whatever a restart file held.
extern std::int16_t dwarfz[modelslots];
extern double dwarfa[modelslots];         // nuclear mass number A
extern double drx[modelslots];            // radial step width used, cm
extern double massratio[modelslots];      // mass, upper bound, solar masses
extern double massinner[modelslots];      // mass, lower bound, solar masses
extern double radiusratio[modelslots];    // polar radius, solar radii
extern double majorratio[modelslots];     // equatorial radius, solar radii
extern std::int16_t steps[modelslots];     // radial steps taken
extern double binding_energy[modelslots]; // gravitational binding energy, erg
extern double thermal_energy[modelslots]; // internal thermal energy, erg
extern double moment[modelslots];         // moment of inertia, g cm^2
extern double redshift[modelslots];       // surface gravitational redshift
extern double tc[modelslots];             // upper bound of the central temperature, K (integrators)
extern double lumin[modelslots];          // white-dwarf luminosity, solar luminosities (0)
extern double teff[modelslots];           // white-dwarf surface temperature, K (0)
extern double ct[modelslots];             // white-dwarf cooling time, years (0)
extern std::int16_t flyapart[modelslots];  // 1: centrifugal acceleration reached gravity
extern std::int16_t pflagx[modelslots];    // 1: ended on the pressure cut-off, 0: on the step limit
