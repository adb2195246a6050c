// The advisory lock of the working directory.
#pragma once

// Takes the advisory lock of the working directory for as long as the run
// lasts; when another run holds it, says so in one line on stderr and goes
// on without it. For the roads of a model set: the DUDI VAROZU writes no
// files. True when this run holds the lock.
bool lockdirectory();

// Removes the temporaries of tolveri.txt, restart.txt and rororiri.txt that
// earlier runs, killed while writing one, left in the working directory.
// For a run that holds the lock, so that no other set is writing there.
void removeleftovers();
