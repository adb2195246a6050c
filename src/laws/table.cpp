/*
 * Turns a plain table into rows in CGS. The first line with words on it names the columns; header
 * matches those names against tablequantities and settles where each quantity stands and which
 * factor takes it to CGS. Each later line with words becomes one Row by way of that layout, so the
 * names must come before the numbers. A mistake leaves as Unreadable at its place, and no rows are
 * returned then.
 */
#include "laws/table.h"

#include "laws/tableunits.h"
#include "laws/words.h"

namespace laws {

namespace {

const char *const separators = " \t,";

// The names of columns, as one piece of input a message quotes.
std::string listed(const std::vector<std::string> &names)
{
    std::string list;
    for (const std::string &name : names)
        list += (list.empty() ? "" : " ") + name;
    return excerpt(list);
}

// Where each quantity stands in a row, and its factor; -1 where the table
// has none.
struct Layout {
    // Indexed in the order of tablequantities, which header and readtable both rely on; a change
    // of order there must be made here too.
    int at[4] = {-1, -1, -1, -1}; // rho, nb, e, p
    // 0 marks a unit not matched, which works because no unit in tablequantities has that factor.
    double factor[4] = {0, 0, 0, 0};
    std::vector<std::string> ignored; // the other columns' names
    std::size_t width = 0;            // columns in every row
};

Layout header(const std::string &file, int n, const std::vector<Word> &w)
{
    Layout out;
    std::vector<Quantity> known = tablequantities();
    out.width = w.size();
    for (std::size_t k = 0; k < w.size(); ++k) {
        const std::string &text = w[k].text;
        std::size_t open = text.find('[');
        // The last character is tested because the unit's length, size - open - 2, would wrap
        // below zero for a text like "p[".
        if (open == std::string::npos || open == 0 || text.back() != ']')
            throw Unreadable(file, n, w[k].column,
                             "expected a column name with its unit in brackets, as p[MeV/fm3], "
                             "not '" + excerpt(text) + "'");
        std::string name = text.substr(0, open), unit = text.substr(open + 1, text.size() - open - 2);
        int q = 0;
        while (q < 4 && name != known[static_cast<std::size_t>(q)].name)
            ++q;
        if (q == 4) {
            // Such a column still counts in the width, but its words are not parsed as numbers, so
            // they may hold text.
            out.ignored.push_back(name);
            continue;
        }
        const Quantity &quantity = known[static_cast<std::size_t>(q)];
        if (out.at[q] >= 0)
            throw Unreadable(file, n, w[k].column, "expected one column " + name + ", not two");
        for (const Unit &u : quantity.units)
            if (unit == u.name)
                out.factor[q] = u.factor;
        // The column is that of the unit itself: for "p[bar]" at column 8, open is 1 and the
        // message points to column 10.
        if (out.factor[q] == 0.0)
            throw Unreadable(file, n, w[k].column + static_cast<int>(open) + 1,
                             "expected the unit of " + name + " in " + unitsof(quantity) +
                                 ", not '" + excerpt(unit) + "'");
        out.at[q] = static_cast<int>(k);
    }
    // Pressure and energy density are required, rho and nb are not; where both required ones are
    // missing, the message names p.
    for (int q : {3, 2})
        if (out.at[q] < 0) {
            std::string what = std::string("expected a column ") + known[static_cast<std::size_t>(q)].name +
                               "[" + unitsof(known[static_cast<std::size_t>(q)]) + "]";
            if (!out.ignored.empty())
                what += "; the columns " + listed(out.ignored) + " are not read";
            throw Unreadable(file, n, 0, what);
        }
    return out;
}

} // namespace

Rows readtable(const std::string &path, std::vector<std::string> &notes)
{
    Rows t;
    t.file = path;
    std::string text = slurp(path);
    Layout layout;
    int named = 0; // the line of the names
    int n = 0;
    for (const std::string &line : lines(text)) {
        ++n;
        std::vector<Word> w = words(content(line, path, n), separators);
        if (w.empty())
            continue;
        if (!named) {
            layout = header(path, n, w);
            named = n;
            continue;
        }
        // Checked before a word is taken, since field indexes w by layout.at without a test of its
        // own.
        if (w.size() != layout.width)
            throw Unreadable(path, n, 0,
                             "expected " + std::to_string(layout.width) + " columns as the names "
                             "give, found " + std::to_string(w.size()) + "; comments start with '#'");
        auto field = [&](int q) {
            const Word &word = w[static_cast<std::size_t>(layout.at[q])];
            return Field{number(word, path, n) * layout.factor[q], word.column};
        };
        Row r{n, field(3), field(2), {0.0, 0}};
        // The rest-mass density itself where the table has it, else the
        // number density's.
        if (layout.at[0] >= 0)
            r.density = field(0);
        else if (layout.at[1] >= 0)
            r.density = field(1);
        t.rows.push_back(r);
    }
    t.end = n;
    // An empty file comes here with n at 0, and place then leaves the line out.
    if (!named)
        throw Unreadable(path, n, 0, "expected a line naming the columns, as nb[1/fm3] e[MeV/fm3] p[MeV/fm3]");
    t.density = layout.at[0] >= 0 || layout.at[1] >= 0;
    if (!layout.ignored.empty())
        notes.push_back(place(path, named, 0) + ": the columns " + listed(layout.ignored) +
                        " are not read; the reader takes rho, nb, e and p");
    return t;
}

} // namespace laws
