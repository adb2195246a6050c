/*
 * Turns columns held in memory into rows scaled by their units' factors, then passes them through
 * the row checks to the law builder. Names, units, duplicates and lengths are settled before the
 * first row is formed, so the row loop can index the columns without further tests. A mistake at
 * any of these stages travels as an Unreadable, which loadarrays turns into the error text of its
 * result.
 */
#include "laws/arrays.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "laws/load.h"
#include "laws/rows.h"
#include "laws/tableunits.h"
#include "laws/words.h"

namespace laws {

namespace {

// What the messages call the arrays, where a reader names its file.
const char *const arrays = "arrays";

// rho, nb, e and p as tablequantities() orders them.
enum { rho, nb, e, p };

Rows rowsof(const std::vector<Column> &columns)
{
    std::vector<Quantity> known = tablequantities();
    // Indexed by the enum, as `known` is; a null pointer marks a column that was not given.
    const Column *of[4] = {nullptr, nullptr, nullptr, nullptr};
    double factor[4] = {0, 0, 0, 0};
    for (const Column &c : columns) {
        std::size_t q = 0;
        while (q < known.size() && c.name != known[q].name)
            ++q;
        if (q == known.size())
            throw Unreadable(arrays, 0, 0, "expected the columns rho or nb, e and p, not '" + c.name + "'");
        if (of[q])
            throw Unreadable(arrays, 0, 0, "expected one column " + c.name + ", not two");
        for (const Unit &u : known[q].units)
            if (c.unit == u.name)
                factor[q] = u.factor;
        // A factor still at 0 means that no unit name matched.
        if (factor[q] == 0.0)
            throw Unreadable(arrays, 0, 0, "expected the unit of " + c.name + " in " + unitsof(known[q]) +
                                               ", not '" + c.unit + "'");
        of[q] = &c;
    }
    if (of[rho] && of[nb])
        throw Unreadable(arrays, 0, 0, "expected one density, rho or nb, not both");
    for (int q : {p, e})
        if (!of[q])
            throw Unreadable(arrays, 0, 0, std::string("expected a column ") + known[q].name + " in " +
                                               unitsof(known[q]));
    const Column *density = of[rho] ? of[rho] : of[nb];
    int n = static_cast<int>(of[p]->values.size());
    // The density pointer is null when neither rho nor nb was given; then only e is measured
    // against p.
    for (const Column *c : {of[e], density})
        if (c && c->values.size() != of[p]->values.size())
            throw Unreadable(arrays, 0, 0, "expected " + c->name + " as long as p, " + std::to_string(n) +
                                               " values, not " + std::to_string(c->values.size()));

    Rows t;
    t.file = arrays;
    t.end = n;
    t.density = density != nullptr;
    auto field = [&](int q, int row) {
        double v = of[q]->values[static_cast<std::size_t>(row)];
        // Row 4 here, counted from 0, is reported as row 5.
        if (!std::isfinite(v))
            throw Unreadable(arrays, row + 1, 0, std::string("expected a finite ") + known[q].name);
        return Field{v * factor[q], 0};
    };
    for (int k = 0; k < n; ++k) {
        Row r{k + 1, field(p, k), field(e, k), {0.0, 0}};
        // Without a density column the row keeps 0.0, and t.density is false.
        if (density)
            r.density = field(of[rho] ? rho : nb, k);
        t.rows.push_back(r);
    }
    return t;
}

} // namespace

Loaded loadarrays(const std::vector<Column> &columns, bool crust)
{
    Loaded out;
    out.name = arrays;
    try {
        Rows rows = rowsof(columns);
        checkrows(rows);
        tablelaw(rows, crust, "the SLy crust fit under the rows gives them a crust", out);
    } catch (const Unreadable &mistake) {
        // tablelaw fills `out` in place, so a throw may leave it half built; an error must not
        // come with a law.
        out.law.reset();
        out.halves.clear();
        out.error = mistake.what();
    }
    return out;
}

} // namespace laws
