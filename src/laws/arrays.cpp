#include "laws/arrays.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "laws/crust.h"
#include "laws/interpolation.h"
#include "laws/rows.h"
#include "laws/tableunits.h"
#include "laws/words.h"

namespace laws {

namespace {

// What the messages call the arrays, where a reader names its file.
const char *const arrays = "arrays";

// Below this lowest pressure a table's stars have a crust of their own.
const double crustless = 1e25; // dyn/cm^2

// rho, nb, e and p as tablequantities() orders them.
enum { rho, nb, e, p };

Rows rowsof(const std::vector<Column> &columns)
{
    std::vector<Quantity> known = tablequantities();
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
        if (!std::isfinite(v))
            throw Unreadable(arrays, row + 1, 0, std::string("expected a finite ") + known[q].name);
        return Field{v * factor[q], 0};
    };
    for (int k = 0; k < n; ++k) {
        Row r{k + 1, field(p, k), field(e, k), {0.0, 0}};
        if (density)
            r.density = field(of[rho] ? rho : nb, k);
        t.rows.push_back(r);
    }
    return t;
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace

Loaded loadarrays(const std::vector<Column> &columns, bool crust)
{
    Loaded out;
    out.name = arrays;
    try {
        Rows rows = rowsof(columns);
        checkrows(rows);
        auto tabulated = std::make_shared<Tabulated>(rows);
        if (int line = acausal(rows))
            out.warnings.push_back(std::string(arrays) + ":" + std::to_string(line) +
                                   ": the sound speed exceeds c from the row before to this one; "
                                   "stars whose centre lies above it are not causal");
        if (crust) {
            out.law = std::make_shared<Crusted>(tabulated);
            out.name += " on the SLy crust fit";
        } else {
            out.law = tabulated;
            if (tabulated->surface() > crustless)
                out.warnings.push_back(std::string(arrays) + ": the lowest pressure is " +
                                       number(tabulated->surface()) +
                                       " dyn/cm^2, where its stars end; the SLy crust fit under "
                                       "the rows gives them a crust");
        }
    } catch (const Unreadable &mistake) {
        out.law.reset();
        out.error = mistake.what();
    }
    return out;
}

} // namespace laws
