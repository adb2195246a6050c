// What the program makes sure of before its dialogue begins.
#pragma once

// Standard streams that are really there, and a write beyond the file-size
// limit that fails like any write instead of ending the run.
void startup();

// Takes the advisory lock of the working directory for as long as the run
// lasts; when another run holds it, says so in one line on stderr and goes
// on without it. For the roads of a model set: the DUDI VAROZU writes no
// files.
void lockdirectory();
