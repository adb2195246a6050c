// The advisory lock of the working directory.
#pragma once

// Takes the advisory lock of the working directory for as long as the run
// lasts; when another run holds it, says so in one line on stderr and goes
// on without it. For the roads of a model set: the DUDI VAROZU writes no
// files.
void lockdirectory();
