/*
 * Defines the storage for the shared model set, with the settings a run starts from; the
 * integrators read their input from entry m and set flags there.
 */
#include "state/modelset.h"

// The integrators count shells from 0 while below this, so 2001 allows at most 2001 shells.
std::int16_t looplim = 2001;
std::int16_t step_size = 5;
std::int16_t quarks = 0;
std::int16_t rotate = 0;
std::int16_t trace = 1;
std::int16_t greens = 0;
std::int16_t novas = 1;
std::int16_t znuc = 26;
double alpha = 0.3333;
double mu = 0.59435;

std::int16_t m = 0;
// Both integrators close the structure file when m equals j - 1: with j = 3, after model 2.
std::int16_t j = 0;
std::int16_t jsave = 0;
std::int16_t gocode = 0;
std::int16_t model0 = 1;
std::int16_t video = 1;
std::int16_t openflag = 0;
std::int16_t resumed = 0;
std::FILE *fp2 = nullptr;
std::int16_t sketchflag = 0;

double deltar = 0.0;
double ro00 = 0.0;

char value[50];
double d;
double den;

double density[modelslots];
double alphax[modelslots];
double rotation[modelslots];
std::int16_t condition[modelslots];
std::int16_t calstruc[modelslots];
std::int16_t dwarfz[modelslots];
double dwarfa[modelslots];
double drx[modelslots];
double massratio[modelslots];
double massinner[modelslots];
double radiusratio[modelslots];
double majorratio[modelslots];
std::int16_t steps[modelslots];
double binding_energy[modelslots];
double thermal_energy[modelslots];
double moment[modelslots];
double redshift[modelslots];
double tc[modelslots];
double lumin[modelslots];
double teff[modelslots];
double ct[modelslots];
// Starts at zero; the integrators only ever set it to 1.
std::int16_t flyapart[modelslots];
std::int16_t pflagx[modelslots];
