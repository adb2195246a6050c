// The rows of a tabulated law as its file gives them, in CGS, each with
// the place of its numbers in the file, and the checks every table must
// pass whatever its format.
#pragma once

#include <string>
#include <vector>

namespace laws {

// A number of a row and the column of the file where it stands.
struct Field {
    double value;
    int column;
};

struct Row {
    int line;      // from 1
    Field p;       // pressure, dyn/cm^2
    Field e;       // mass-energy density epsilon/c^2, g/cm^3
    Field density; // rest-mass density, g/cm^3; 0 where the file gives none
};

struct Rows {
    std::string file;      // as the user named it
    int end = 0;           // the file's last line
    bool density = false;  // the rows have their rest-mass density
    std::vector<Row> rows; // in the order of the file
};

// Every row positive and rising: the pressure never falls (it stays where
// a first-order phase transition spreads over rows), the energy density
// and the rest-mass density rise, and there are 4 rows at least. A mistake
// throws Unreadable at its row and column.
void checkrows(const Rows &t);

// The line of the first row above which the sound speed, the square root
// of the pressure's rise over the energy density's, exceeds c; 0 where it
// nowhere does.
int acausal(const Rows &t);

} // namespace laws
