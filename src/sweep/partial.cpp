// The partial file: the rows of a sweep as they finish, so that an
// interrupted sweep resumes where it stopped. The options that decide the
// rows head the file, then a line names the fields of a row, then come
// the rows, a line each: every field as a text that reads back to the
// same bits, so that a resumed sweep writes what it would have computed,
// and a check value of the line, so that a row changed since is refused.
// A file of other fields (of another tolveri) is refused by name.
#include "sweep/partial.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/crc32.h"
#include "state/files.h"
#include "sweep/outputs.h"
#include "sweep/rowfields.h"

namespace sweep {

namespace {

const char *const firstline = "tolveri sweep partial file, rows by named fields";
const char *const fieldsline = "fields:";
const char *const checkfield = "check";

// The options that decide the rows, as the command line gives them.
std::vector<std::pair<std::string, std::string>> identity(const Options &o)
{
    const char *solvers[] = {"prescribed", "converged", "both"};
    return {
        {"--code", fmt::format("{}", o.code)},
        {"--eos", o.eos.empty() ? "none" : o.eos},
        {"--crust", o.crust ? "sly" : "none"},
        {"--from", fmt::format("{}", o.from)},
        {"--to", fmt::format("{}", o.to)},
        {"--models", fmt::format("{}", o.models)},
        {"--set", o.neutron ? "neutron" : "dwarf"},
        {"--z", fmt::format("{}", o.z)},
        {"--a", fmt::format("{}", o.a)},
        {"--alpha", fmt::format("{}", o.alpha)},
        {"--quarks", o.quarks ? "on" : "off"},
        {"--rotation", fmt::format("{}", o.rotation)},
        {"--steps", fmt::format("{}", o.steps)},
        {"--divisor", fmt::format("{}", o.divisor)},
        {"--part", fmt::format("{}/{}", o.part, o.parts)},
        {"--solver", solvers[static_cast<int>(o.solver)]},
        {"--extrapolate", o.extrapolate ? "on" : "off"},
        {"--gravity", o.newtonian ? "newtonian" : "tov"},
        {"--table-error", o.tableerror ? "on" : "off"},
    };
}

// The words of a line between tabs.
std::vector<std::string> split(const std::string &line)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        out.push_back(line.substr(at, tab - at));
    out.push_back(line.substr(at));
    return out;
}

std::string header(const Options &o)
{
    std::string text = std::string(firstline) + "\n";
    for (const auto &option : identity(o))
        text += option.first + " " + option.second + "\n";
    text += fieldsline;
    for (const Field &f : rowfields())
        text += "\t" + f.name;
    return text + "\t" + checkfield + "\n";
}

std::string checkvalue(const std::string &values) { return fmt::format("{:08x}", crc32(values)); }

std::string rowline(const Row &r)
{
    std::string values;
    for (const Field &f : rowfields())
        values += (values.empty() ? "" : "\t") + f.write(r);
    return values + "\t" + checkvalue(values) + "\n";
}

// Why the file's line of fields is not this tolveri's, or empty; `at` is
// given the place of each field in a row.
std::string readfields(const std::string &name, const std::string &line,
                       std::map<std::string, std::size_t> &at)
{
    const std::string again = "; resume it with the tolveri that wrote it, or remove it to start "
                              "again";
    std::vector<std::string> names = split(line);
    if (names.front() != fieldsline || names.back() != checkfield)
        return name + " is no partial file of this tolveri's sweeps: its line of fields should "
                      "begin with \"" +
               fieldsline + "\" and end with \"" + checkfield + "\"";
    std::set<std::string> known;
    for (const Field &f : rowfields())
        known.insert(f.name);
    for (std::size_t k = 1; k + 1 < names.size(); ++k)
        if (known.count(names[k]) == 0 || !at.emplace(names[k], k - 1).second)
            return name + ": its rows hold the field " + shortened(names[k]) +
                   (known.count(names[k]) ? " twice" : ", which this tolveri does not keep") + again;
    for (const Field &f : rowfields())
        if (at.count(f.name) == 0)
            return name + ": its rows lack the field " + f.name + ", which this tolveri keeps" +
                   again;
    return "";
}

// Reads one row's line into `r`; why it is not a row of the file, or empty.
std::string readrow(const std::string &name, std::size_t number, const std::string &line,
                    const std::map<std::string, std::size_t> &at, Row &r)
{
    std::string no = name + ": line " + std::to_string(number) + " is no row of this sweep";
    std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos)
        return no;
    std::vector<std::string> values = split(line.substr(0, tab));
    if (values.size() != at.size())
        return no;
    if (line.substr(tab + 1) != checkvalue(line.substr(0, tab)))
        return name + ": the row for model " + shortened(values[at.at("model")]) + " on line " +
               std::to_string(number) + " was changed: its check value does not match";
    for (const Field &f : rowfields())
        if (!f.read(values[at.at(f.name)], r))
            return no;
    return "";
}

std::FILE *stream = nullptr;
std::string streamname;

} // namespace

std::string readpartial(const std::string &name, const Options &o, const Plan &p,
                        std::vector<Row> &rows)
{
    std::string text;
    std::size_t perrow = rowfields().size() * 32 + 256;
    std::string why = readbounded(name.c_str(), 100000 * perrow + 65536, text);
    if (!why.empty())
        return "cannot resume from " + name + ": " + why;
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A line without its end was cut off by the interruption: not a row.
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (lines.empty() || lines[0] != firstline)
        return name + " is no partial file of this tolveri's sweeps";
    std::size_t n = 1;
    for (const auto &option : identity(o)) {
        std::string expected = option.first + " ";
        if (n >= lines.size() || lines[n].compare(0, expected.size(), expected) != 0)
            return name + " is no partial file of this tolveri's sweeps: line " +
                   std::to_string(n + 1) + " should give " + option.first;
        std::string value = lines[n].substr(expected.size());
        if (value != option.second)
            return "--resume: " + name + " holds a sweep with " + option.first + " " +
                   shortened(value) + ", not " + option.second +
                   "; resume it with its own command line, or remove it to start again";
        ++n;
    }
    if (n >= lines.size())
        return name + " is no partial file of this tolveri's sweeps: line " +
               std::to_string(n + 1) + " should name the fields of its rows";
    std::map<std::string, std::size_t> place;
    why = readfields(name, lines[n], place);
    if (!why.empty())
        return why;
    std::set<int> numbers;
    for (const Model &m : models(p.grid))
        numbers.insert(m.model);
    std::set<int> seen;
    for (++n; n < lines.size(); ++n) {
        Row r;
        why = readrow(name, n + 1, lines[n], place, r);
        if (!why.empty())
            return why;
        if (numbers.count(r.model) == 0)
            return name + ": line " + std::to_string(n + 1) + " is no row of this sweep";
        if (seen.insert(r.model).second)
            rows.push_back(r);
    }
    return "";
}

bool startpartial(const std::string &name, const Options &o, const std::vector<Row> &rows)
{
    std::string text = header(o);
    for (const Row &r : rows)
        text += rowline(r);
    if (!writewhole(name, text))
        return false;
    stream = openappend(name.c_str());
    streamname = name;
    return stream != nullptr;
}

void appendpartial(const Row &r)
{
    if (!stream)
        return;
    std::fputs(rowline(r).c_str(), stream);
    // Each row on its way to the file as it finishes: a kill loses none.
    std::fflush(stream);
}

void endpartial(const std::string &name, bool remove)
{
    if (stream) {
        closestream(stream, streamname.c_str());
        stream = nullptr;
    }
    if (remove && !name.empty())
        std::remove(name.c_str());
}

} // namespace sweep
