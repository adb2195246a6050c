// Radial step, the Newtonian and general-relativistic integrators, and the
// structure file they write.
#pragma once

double set_deltar(double ro);
void newtonian();
void genrel();

// The structure file rororiri.txt (stream fp2, state openflag and resumed).
// Opens it on demand for a model that asks for a profile: created anew in a
// new run, appended to once structresume() has been called.
void structopen();
// Restart: from now on the file is appended to, and it is opened at once.
void structresume();
// After the last model of the set: ends and closes the file if it is open.
void structclose();
