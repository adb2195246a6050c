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

// Every row a law of cold matter can be meant as, in the units the file
// names: 4 rows at least, every number finite once converted and
// positive; the pressure never falls (the sound speed is real; it stays
// where a first-order phase transition spreads over rows), the energy
// density and the rest-mass density rise, each rise large enough for the
// interpolation to tell from none; the energy density holds the rest mass
// (e >= rho but for the binding of nuclei), and at the lowest row the
// pressure (P <= e c^2); and e/rho rises as the pressures say by the first
// law. A mistake throws Unreadable at its row and column, with the likely
// cause.
void checkrows(const Rows &t);

// What a table may mean but is likely a mistake, one line each, naming
// its row: a sound speed above c; without densities, a pressure at the
// lowest row above a quarter of the energy density (the rest mass left
// out?); a pressure too small to hold up any star.
std::vector<std::string> doubts(const Rows &t);

// A stretch of rows that the interpolation carries coarsely: fewer than
// 100 rows a decade of the density, or a kink, where the local index
// d ln P / d ln rho changes by more than 0.5 from one interval to the next
// (of the energy density, and d ln P / d ln e, where the table has no
// densities). A star whose centre lies in it may be off by a percent.
struct Coarse {
    int from, to;  // the lines of its first and last rows
    double lo, hi; // their pressures, dyn/cm^2
    bool kink;     // a kink, else too few rows
};

// The coarse stretches of the rows, from the lowest pressure up; the
// intervals of a phase transition, which keep one pressure, are none.
std::vector<Coarse> coarse(const Rows &t);

// The rows with every second row of each phase left out, from its second
// (offset 0) or its first (offset 1), its first and last kept, and every
// row of a phase transition: the same table at half its rows a decade.
// The larger difference of the two halves' stars from the whole table's
// estimates the error of its interpolation; one half alone may
// underestimate it where the law has a kink a row from a star's centre.
Rows everysecond(const Rows &t, int offset);

} // namespace laws
