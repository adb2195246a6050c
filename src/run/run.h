// Run control: options, entry, processing, the report and the restart file.
// Every operation works on the model set of state/modelset.h.
#pragma once

// Resets the per-model arrays of all 100 slots to their defaults (iron,
// D-quark mass 0.3333, every result 0). Called at start-up and by restore.
void setdef();
// The option dialogue before entry: step table, step limit and divisor,
// quark limit; switches rotations on.
void changedefaults();
// The short legend of the condition codes.
void showconditioncodes();
// Entry of the model set, model j = 0, 1, ... until the user stops or the
// set is full; leaves j at the number of models.
void modelentry();
// Runs models m to j-1 in order, each with its checkpoint and screen block.
void processlist();
// Integrates model m and checkpoints: the report of the finished models
// without echo, then the restart file.
void process();
// What the screen block of model m cannot show, said on stderr once it is
// integrated, one line each: a condition code that does not exist, a model
// cut short by the step limit (the report's pressure line alone tells
// it), results that are not numbers.
void warnmodel();
// Stores radius and mass 1 for model m and calls the integrator its
// condition code selects; codes outside 0 to 17 run none. True when an
// integrator ran.
bool starcal();
// Rewrites tolveri.txt whole for models 0 to j-1 and the inputs of the set,
// echoing it on the screen when video is 1.
void file_list();
// Rewrites restart.txt whole from the run state and the set; the first
// time it succeeds, the set being typed is saved.
void save();
// A new set lives only in memory until save() puts it into restart.txt: an
// interruption (SIGINT, SIGTERM, SIGHUP) before that ends the run as it
// always has, after one line on stderr saying that the set was lost and
// what answer 2 would resume instead. guardentry() begins that, at the
// start of the option dialogue; entrysaved() ends it.
void guardentry();
void entrysaved();
// Main-menu answer 2: reads restart.txt, resumes the set and ends the
// program; refuses a file that is no checkpoint with status 1.
[[noreturn]] void restore();

// The eccentricity e of the meridian ellipse of polar radius rp and
// equatorial radius re; false, leaving e as it was, when the equator lies
// inside the pole.
bool ellipticity(double rp, double re, double &e);
