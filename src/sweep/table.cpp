/*
 * Turns a sweep's rows into text, with the plan's column list deciding what appears in the table
 * and what in the CSV file. A row's CSV line is first cut into pieces at each column that is known
 * only along the whole curve, and the pieces are joined later with those fields between them.
 * Cutting and joining both walk the same filtered column list in the same order, so they must be
 * given the same plan.
 */
#include "sweep/table.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "sweep/columns.h"

namespace sweep {

namespace {

// What stands between a cell and the one before it.
const char *before(const Column &c)
{
    return c.cell == Cell::key ? "" : c.cell == Cell::mark ? "  " : " ";
}

// A row's cell in the table.
std::string cell(const Plan &p, const Column &c, const Row &r)
{
    Value v = c.value(p, r);
    // A mark goes out at its own length, neither padded nor replaced by a gap text.
    if (c.cell == Cell::mark)
        return before(c) + plain(v);
    // The gap is tested before the number is read, so a missing value prints its gap text
    // right-aligned in the column's width. Past this test a number cell must hold a double, or
    // std::get throws.
    if (const char *gap = gapof(c, r))
        return fmt::format("{}{:>{}}", before(c), gap, c.width);
    if (c.cell == Cell::number)
        return fmt::format("{}{:>{}.6e}", before(c), std::get<double>(v), c.width);
    return fmt::format("{}{:>{}}", before(c), plain(v), c.width);
}

// A row's field in the CSV file; a field without a value is left empty.
std::string field(const Plan &p, const Column &c, const Row &r)
{
    return gapof(c, r) ? "" : plain(c.value(p, r));
}

std::vector<const Column *> tablecolumns(const Plan &p)
{
    std::vector<const Column *> cols;
    for (const Column *c : columnsof(p))
        if (c->cell != Cell::none)
            cols.push_back(c);
    return cols;
}

std::vector<const Column *> csvcolumns(const Plan &p)
{
    std::vector<const Column *> cols;
    for (const Column *c : columnsof(p))
        if (c->csv)
            cols.push_back(c);
    return cols;
}

} // namespace

RowLines rowlines(const Plan &p, const Row &r, bool csv)
{
    RowLines out;
    for (const Column *c : tablecolumns(p))
        out.table += cell(p, *c, r);
    out.table += "\n";
    if (!csv)
        return out;
    std::vector<const Column *> cols = csvcolumns(p);
    std::string piece;
    // With columns a, x, b and x along the curve, the pieces become "a," and ",b\n": the commas on
    // both sides of x are already in place, and there is one piece more than there are such
    // columns.
    for (const Column *c : cols) {
        if (c != cols.front())
            piece += ",";
        if (alongthecurve(*c)) {
            out.csv.push_back(piece);
            piece.clear();
        } else {
            piece += field(p, *c, r);
        }
    }
    out.csv.push_back(piece + "\n");
    return out;
}

std::string tablehead(const Plan &p)
{
    // The units stand under the numbers; the counts and the marks have none.
    std::string head, units;
    for (const Column *c : tablecolumns(p)) {
        head += c->cell == Cell::mark ? before(*c) + std::string(c->title)
                                      : fmt::format("{}{:>{}}", before(*c), c->title, c->width);
        // A skipped column adds no blanks here, so the units stay under their numbers only while
        // the counts and marks come after the last column with a unit.
        if (c->cell == Cell::key || c->cell == Cell::number)
            units += fmt::format("{}{:>{}}", before(*c), c->unit, c->width);
    }
    std::string law = p.label.empty() ? "" : "law " + p.label + ": " + title(p) + "\n";
    return law + head + "\n" + units + "\n";
}

std::string csvhead(const Plan &p)
{
    std::string text;
    for (const Column *c : csvcolumns(p))
        text += (text.empty() ? "" : ",") + std::string(c->name);
    return text + "\n";
}

std::string csvlines(const Plan &p, const std::vector<Row> &rows,
                     const std::vector<RowLines> &lines)
{
    std::vector<const Column *> along;
    for (const Column *c : csvcolumns(p))
        if (alongthecurve(*c))
            along.push_back(c);
    std::string text;
    // The two vectors run in parallel: lines[k] must come from rows[k]. The last piece of a row
    // brings the newline and has no field after it.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::vector<std::string> &pieces = lines[k].csv;
        for (std::size_t n = 0; n < pieces.size(); ++n) {
            text += pieces[n];
            if (n < along.size())
                text += field(p, *along[n], rows[k]);
        }
    }
    return text;
}

} // namespace sweep
