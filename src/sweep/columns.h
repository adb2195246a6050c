// Every column of a sweep's row, each named once with its unit, the runs
// that fill it and how the table shows it: the table, the CSV file and the
// picture's data read this one list. The converged star's columns are the
// sequence's list of them (sequence/columns.h), placed among the sweep's.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sweep/plan.h"
#include "sweep/row.h"

namespace sweep {

// The runs that fill a column: every row, the prescribed integrators, their
// runs at two and four times the divisor, the converged solver, the
// converged solver under TOV, its runs on the halves of a table, or its
// radial modes; or every row of a run of several laws.
enum class Filled { always, prescribed, extrapolate, converged, tov, tableerror, modes, several };

// How the table shows a column.
enum class Cell {
    none,   // not in the table
    key,    // the model's number, first on the line
    number, // %.6e, or the text in its place, over its unit in the line of units
    count,  // a whole number
    mark,   // a text at the end of the line
};

// A row's value in a column: a number, a whole number, yes or no, or a text.
using Value = std::variant<double, long, bool, std::string>;

struct Column {
    const char *name;  // the field with its unit, as the CSV file and the picture's data name it
    const char *title; // in the table's header
    const char *unit;  // in the table's line of units
    Filled filled;
    Cell cell;
    int width;         // of the table's cell
    bool csv;          // in the CSV file
    std::function<Value(const Plan &, const Row &)> value;
    // The text that stands for the value where the row has none (a run
    // that reached no surface); nullptr, or nullptr returned: it has one.
    const char *(*gap)(const Row &);
};

// Every column, in the order of the table and of the CSV file.
const std::vector<Column> &columns();

// The columns the plan's runs fill.
std::vector<const Column *> columnsof(const Plan &p);

// The column named `name`; one there must be.
const Column &column(const std::string &name);

// What stands in a column for a row where it has no value, or nullptr.
const char *gapof(const Column &c, const Row &r);

// Whether a column's value is known only once every row of its curve is
// back: the stability, by the turning-point rule along the curve.
bool alongthecurve(const Column &c);

// A value as the CSV file and the picture's data write it: a number in its
// shortest form that reads back to the same double, yes and no as 1 and 0.
std::string plain(const Value &v);

} // namespace sweep
