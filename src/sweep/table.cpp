#include "sweep/table.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sweep/columns.h"
#include "sweep/outputs.h"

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
    if (c.cell == Cell::mark)
        return before(c) + plain(v);
    if (const char *gap = gapof(c, r))
        return fmt::format("{}{:>{}}", before(c), gap, c.width);
    if (c.cell == Cell::number)
        return fmt::format("{}{:>{}.6e}", before(c), std::get<double>(v), c.width);
    return fmt::format("{}{:>{}}", before(c), plain(v), c.width);
}

} // namespace

void printtable(const Plan &p, const std::vector<Row> &rows)
{
    std::vector<const Column *> cols;
    for (const Column *c : columnsof(p))
        if (c->cell != Cell::none)
            cols.push_back(c);
    // The units stand under the numbers; the counts and the marks have none.
    std::string head, units;
    for (const Column *c : cols) {
        head += c->cell == Cell::mark ? before(*c) + std::string(c->title)
                                      : fmt::format("{}{:>{}}", before(*c), c->title, c->width);
        if (c->cell == Cell::key || c->cell == Cell::number)
            units += fmt::format("{}{:>{}}", before(*c), c->unit, c->width);
    }
    std::fputs((head + "\n" + units + "\n").c_str(), stdout);
    for (const Row &r : rows) {
        std::string line;
        for (const Column *c : cols)
            line += cell(p, *c, r);
        std::fputs((line + "\n").c_str(), stdout);
    }
}

bool writecsv(const std::string &path, const Plan &p, const std::vector<Row> &rows)
{
    std::vector<const Column *> cols;
    for (const Column *c : columnsof(p))
        if (c->csv)
            cols.push_back(c);
    std::string text;
    for (const Column *c : cols)
        text += (text.empty() ? "" : ",") + std::string(c->name);
    text += "\n";
    for (const Row &r : rows) {
        // A field without a value is left empty.
        std::string line;
        for (const Column *c : cols)
            line += (c == cols.front() ? "" : ",") + (gapof(*c, r) ? "" : plain(c->value(p, r)));
        text += line + "\n";
    }
    return writewhole(path, text);
}

} // namespace sweep
