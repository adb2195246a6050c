// The partial file: the rows of a sweep as they finish, so that an
// interrupted sweep resumes where it stopped. What the rows depend on
// heads the file, a line each, then a line names the fields of a row, then
// come the rows, a line each: every field as a text that reads back to the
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

#include "laws/words.h"
#include "state/crc32.h"
#include "state/files.h"
#include "sweep/model.h"
#include "sweep/outputs.h"
#include "sweep/rowfields.h"

namespace sweep {

namespace {

const char *const firstline = "tolveri sweep partial file, rows by named fields";
const char *const fieldsline = "fields:";
const char *const checkfield = "check";
const char *const lawfile = "law-file";
const std::string owncommand =
    "; resume it with its own command line, or remove it to start again";

// The laws of a list, by the check value of its text: an edited list is
// another run's.
std::string listidentity(const std::string &list)
{
    if (list.empty())
        return "none";
    std::string text;
    if (!readbounded(list.c_str(), std::size_t(1) << 30, text).empty())
        return "unreadable";
    return fmt::format("list with check value {:08x}", crc32(text));
}

// A thing the rows depend on: an option as the command line gives it, or
// a file a law was read from, with its check value and its path.
struct Dependency {
    std::string name; // "--divisor", "law-file"
    std::string value;
};

// What the rows depend on: every option that decides a row or a file
// written beside the rows as they finish (the profiles), and the text of
// every file a law was read from. A list: each law has its lines.
std::vector<Dependency> dependencies(const Options &o, const std::vector<Plan> &plans)
{
    std::vector<Dependency> out = {{"--code", fmt::format("{}", o.code)}};
    for (const std::string &law : o.eos)
        out.push_back({"--eos", law});
    if (o.eos.empty())
        out.push_back({"--eos", "none"});
    for (const Plan &p : plans)
        for (const LawFile &f : p.lawfiles)
            out.push_back({lawfile, fmt::format("{:08x} {}", f.check, f.path)});
    std::vector<Dependency> rest = {
        {"--eos-list", listidentity(o.eoslist)},
        {"--crust", o.crust ? "sly" : "none"},
        {"--from", fmt::format("{}", o.from)},
        {"--to", fmt::format("{}", o.to)},
        {"--models", fmt::format("{}", o.models)},
        {"--grid", o.pressuregrid ? "pressure" : "density"},
        {"--set", o.neutron ? "neutron" : "dwarf"},
        {"--z", fmt::format("{}", o.z)},
        {"--a", fmt::format("{}", o.a)},
        {"--alpha", fmt::format("{}", o.alpha)},
        {"--quarks", o.quarks ? "on" : "off"},
        {"--rotation", fmt::format("{}", o.rotation)},
        {"--steps", fmt::format("{}", o.steps)},
        {"--divisor", fmt::format("{}", o.divisor)},
        {"--part", fmt::format("{}/{}", o.part, o.parts)},
        {"--solver", solvername(o.solver)},
        {"--extrapolate", o.extrapolate ? "on" : "off"},
        {"--no-observables", o.observables ? "off" : "on"},
        {"--gravity", o.newtonian ? "newtonian" : "tov"},
        {"--table-error", o.tableerror ? "on" : "off"},
        {"--no-modes", o.modes ? "off" : "on"},
        {"--profile", o.profile.empty() ? "none" : o.profile},
    };
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// A dependency as a message names it.
std::string named(const Dependency &d)
{
    if (d.name == lawfile)
        return "the law file " + laws::excerpt(d.value.substr(d.value.find(' ') + 1));
    return d.name + " " + laws::excerpt(d.value);
}

// Why the dependencies of the file are not this sweep's, or empty.
std::string otherdependencies(const std::string &name, const std::vector<Dependency> &found,
                              const std::vector<Dependency> &expected)
{
    std::string holds = "--resume: " + name + " holds a sweep ";
    for (std::size_t k = 0; k < found.size() || k < expected.size(); ++k) {
        if (k == found.size())
            return holds + "without " + named(expected[k]) + owncommand;
        if (k == expected.size())
            return holds + "with " + named(found[k]) + " too" + owncommand;
        const Dependency &f = found[k], &e = expected[k];
        if (f.name == e.name && f.value == e.value)
            continue;
        if (f.name == lawfile && named(f) == named(e))
            return holds + "of " + named(e) + " as it was before it changed (check value " +
                   f.value.substr(0, f.value.find(' ')) + " then, " +
                   e.value.substr(0, e.value.find(' ')) +
                   " now); resume it with the file as it was, or remove it to start again";
        if (f.name == e.name)
            return holds + "with " + named(f) + ", not " + laws::excerpt(e.value) + owncommand;
        return holds + "with " + named(f) + " where this one has " + named(e) + owncommand;
    }
    return "";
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

std::string header(const Options &o, const std::vector<Plan> &plans)
{
    std::string text = std::string(firstline) + "\n";
    for (const Dependency &d : dependencies(o, plans))
        text += d.name + " " + d.value + "\n";
    text += fieldsline;
    for (const Field &f : rowfields())
        text += "\t" + f.name;
    return text + "\t" + checkfield + "\n";
}

std::string checkvalue(const std::string &values) { return fmt::format("{:08x}", crc32(values)); }

} // namespace

std::string partialline(const Row &r)
{
    std::string values;
    for (const Field &f : rowfields())
        values += (values.empty() ? "" : "\t") + f.write(r);
    return values + "\t" + checkvalue(values) + "\n";
}

namespace {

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
            return name + ": its rows hold the field " + laws::excerpt(names[k]) +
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
    std::string here = name + ": line " + std::to_string(number);
    std::size_t tab = line.rfind('\t');
    std::vector<std::string> values = split(line.substr(0, tab));
    if (tab == std::string::npos || values.size() != at.size())
        return here + " is no row of this sweep: it should hold " + std::to_string(at.size()) +
               " fields and a check value between tabs";
    if (line.substr(tab + 1) != checkvalue(line.substr(0, tab)))
        return name + ": the row for model " + laws::excerpt(values[at.at("model")]) + " on line " +
               std::to_string(number) + " was changed: its check value does not match";
    for (const Field &f : rowfields()) {
        const std::string &value = values[at.at(f.name)];
        if (!f.read(value, r))
            return here + ": its field " + f.name + " holds '" + laws::excerpt(value) +
                   "', which is no value of that field";
    }
    return "";
}

// Why the row's fields do not agree with each other as a sweep of the plan
// leaves them, or empty: each ending as its run's numbers give it, and a
// converged model with its surface or the reason it has none.
std::string disagreement(const Plan &p, const Row &r)
{
    const struct {
        const char *run;
        const Result &result;
        Ending ending;
    } runs[] = {{"the divisor", r.result, r.ending},
                {"twice the divisor", r.doubled, r.doubledending},
                {"four times the divisor", r.quadrupled, r.quadrupledending}};
    for (const auto &run : runs) {
        Ending given = ending(run.result, r.pressure, p.settings.steps);
        if (run.ending != given)
            return fmt::format("gives the ending {} at {}, where its numbers give {}",
                               endingname(run.ending), run.run, endingname(given));
    }
    bool reason = r.converged.failure != nullptr;
    if (!converged(p) && (r.converged.surface || reason))
        return "holds a converged model, which this sweep does not solve";
    if (converged(p) && r.converged.surface == reason)
        return reason ? "has a converged surface and a reason for having none"
                      : "has no converged surface and no reason for it";
    return "";
}

std::FILE *stream = nullptr;
std::string streamname;

} // namespace

std::string readpartial(const std::string &name, const Options &o, const std::vector<Plan> &plans,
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
    // The fields first: a file of another tolveri is told as such, whatever
    // it depends on.
    std::size_t n = 1;
    std::vector<Dependency> found;
    for (; n < lines.size() && lines[n].rfind(fieldsline, 0) != 0; ++n) {
        std::size_t space = lines[n].find(' ');
        if (space == std::string::npos)
            return name + " is no partial file of this tolveri's sweeps: line " +
                   std::to_string(n + 1) + " should give a name and its value";
        found.push_back({lines[n].substr(0, space), lines[n].substr(space + 1)});
    }
    if (n == lines.size())
        return name + " is no partial file of this tolveri's sweeps: no line names the fields of "
                      "its rows";
    std::map<std::string, std::size_t> place;
    why = readfields(name, lines[n], place);
    if (why.empty())
        why = otherdependencies(name, found, dependencies(o, plans));
    if (!why.empty())
        return why;
    // Each row a model of its law's grid, at its density, once.
    std::map<std::pair<int, int>, double> grid; // by the law and the model
    std::map<int, const Plan *> lawat;          // each law by its place
    for (const Plan &p : plans) {
        lawat[p.place] = &p;
        for (const Model &m : models(p.grid))
            grid[{p.place, m.model}] = m.density;
    }
    std::map<std::pair<int, int>, std::size_t> seen;
    const Grid &g = plans.front().grid;
    for (++n; n < lines.size(); ++n) {
        Row r;
        std::string here = name + ": line " + std::to_string(n + 1);
        why = readrow(name, n + 1, lines[n], place, r);
        if (!why.empty())
            return why;
        std::pair<int, int> key{r.law, r.model};
        std::string which = (plans.size() > 1 ? fmt::format("law {} ", r.law) : std::string()) +
                            "model " + std::to_string(r.model);
        auto model = grid.find(key);
        if (model == grid.end())
            return here + " holds " + which + ", which is no model of " +
                   (g.parts > 1 ? "this share of " : "") + "this sweep";
        if (r.density != model->second)
            return fmt::format("{} holds {} at a central density of {} g/cm^3, where this "
                               "sweep's model {} lies at {}",
                               here, which, r.density, r.model, model->second);
        if (!seen.emplace(key, n + 1).second)
            return fmt::format("{} holds {} again, as line {} does", here, which, seen[key]);
        std::string odd = disagreement(*lawat[r.law], r);
        if (!odd.empty())
            return fmt::format("{}: the row for {} {}", here, which, odd);
        rows.push_back(r);
    }
    return "";
}

bool startpartial(const std::string &name, const Options &o, const std::vector<Plan> &plans,
                  const std::vector<Row> &rows)
{
    std::string text = header(o, plans);
    for (const Row &r : rows)
        text += partialline(r);
    if (!writewhole(name, text))
        return false;
    stream = openappend(name.c_str());
    streamname = name;
    return stream != nullptr;
}

void appendpartial(const std::string &lines)
{
    if (!stream)
        return;
    std::fwrite(lines.data(), 1, lines.size(), stream);
    // Each row on its way to the file as it arrives: a kill loses none.
    std::fflush(stream);
}

bool keepingpartial() { return stream != nullptr; }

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
