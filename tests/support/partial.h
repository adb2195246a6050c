// A sweep's partial file read back: its lines, with the place of the one
// naming the fields of its rows, and the rows it keeps so far.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "fields.h"
#include "harness.h"
#include "state/crc32.h"

// The partial file as lines, with the place of the line of fields.
struct Partial {
    std::vector<std::string> lines;
    std::size_t fields = 0;

    explicit Partial(const std::string &text) : lines(linesof(text))
    {
        while (fields < lines.size() && lines[fields].rfind("fields:", 0) != 0)
            ++fields;
    }
    // The line of the row of model `model`.
    std::size_t rowline(int model) const
    {
        for (std::size_t k = fields + 1; k < lines.size(); ++k)
            if (tabbed(lines[k])[0] == std::to_string(model))
                return k;
        return 0;
    }
    // Sets field `name` of the row on line `at` to `value`; with `fit`, its
    // check value is made to fit, as a forger would.
    void set(std::size_t at, const std::string &name, const std::string &value, bool fit)
    {
        std::vector<std::string> names = tabbed(lines[fields]), row = tabbed(lines[at]);
        for (std::size_t k = 1; k + 1 < names.size(); ++k)
            if (names[k] == name)
                row[k - 1] = value;
        if (fit) {
            row.pop_back();
            row.push_back(fmt::format("{:08x}", crc32(joined(row))));
        }
        lines[at] = joined(row);
    }
    std::string text() const { return textof(lines); }
};

// The rows the partial file `path` holds: its lines after the one that
// names their fields.
inline int keptrows(const std::string &path)
{
    std::string text = readfile(path);
    std::size_t fields = text.find("\nfields:");
    return fields == std::string::npos ? 0 : count(text.substr(fields + 1), "\n") - 1;
}
