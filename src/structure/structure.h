// Radial step, the Newtonian and general-relativistic integrators, and the
// structure file they write.
#pragma once

#include <cstdint>

double set_deltar(double ro);
void newtonian();
void genrel();

// The structure file rororiri.txt (stream fp2, state openflag and resumed).
// Opens it on demand for a model that asks for a profile: created anew in a
// new run, appended to once structresume() has been called.
void structopen();
// Restart at model `first`: the file is opened at once and appended to,
// after it has been cut back to the end of the blocks of the models before
// `first` (of none, when the restart file says the interrupted set had not
// opened it), so that the models run again write their blocks once. The
// file of a set that had finished (`first` is j) is left as it is.
void structresume(std::int16_t first);
// At a checkpoint: the blocks written so far are in the file, so that an
// interruption after it loses none of the models it counts as finished.
void structflush();
// After the last model of the set: ends and closes the file if it is open.
void structclose();
