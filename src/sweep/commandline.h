// The words after the program's name: none for the dialogue, --quiet for
// the dialogue without its per-shell trace, --help, --version, or a
// subcommand.
#pragma once

#include <string>

// Returns the exit status to end with, or -1 when the dialogue is to run.
int commandline(int argc, char **argv);

// The program's version, as --version prints it after the program's name.
std::string versionnumber();
