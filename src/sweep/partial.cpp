// The partial file: the rows of a sweep as they finish, so that an
// interrupted sweep resumes where it stopped. A row is kept as the bytes a
// worker sends back, in hexadecimal, so that a resumed sweep writes the
// doubles it would have computed, bit for bit; the converged solver's
// reason for a model without surface is a text of the program, kept as
// text. The options that decide the rows head the file.
#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/files.h"
#include "sweep/outputs.h"
#include "sweep/partial.h"

namespace sweep {

namespace {

static_assert(std::is_trivially_copyable<Row>::value, "a row is kept as its bytes");

const char *const endofoptions = "rows:";

std::string firstline()
{
    return fmt::format("tolveri sweep partial file, rows of {} bytes", sizeof(Row));
}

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
    };
}

std::string header(const Options &o)
{
    std::string text = firstline() + "\n";
    for (const auto &option : identity(o))
        text += option.first + " " + option.second + "\n";
    return text + endofoptions + "\n";
}

std::string rowline(const Row &r)
{
    unsigned char bytes[sizeof(Row)];
    std::memcpy(bytes, &r, sizeof r);
    std::string line;
    line.reserve(2 * sizeof r + 16);
    static const char hex[] = "0123456789abcdef";
    for (unsigned char b : bytes) {
        line += hex[b >> 4];
        line += hex[b & 15];
    }
    line += ' ';
    line += r.converged.failure ? r.converged.failure : "-";
    return line + "\n";
}

int hexdigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// The texts of the converged solver's reasons read back, each kept once
// for as long as the rows that point at it.
const char *kepttext(const std::string &text)
{
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

bool readrow(const std::string &line, Row &r)
{
    if (line.size() < 2 * sizeof(Row) + 2 || line[2 * sizeof(Row)] != ' ')
        return false;
    unsigned char bytes[sizeof(Row)];
    for (std::size_t k = 0; k < sizeof(Row); ++k) {
        int high = hexdigit(line[2 * k]), low = hexdigit(line[2 * k + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[k] = static_cast<unsigned char>(high * 16 + low);
    }
    std::memcpy(&r, bytes, sizeof r);
    std::string failure = line.substr(2 * sizeof(Row) + 1);
    r.converged.failure = failure == "-" ? nullptr : kepttext(failure);
    return true;
}

std::FILE *stream = nullptr;
std::string streamname;

} // namespace

std::string readpartial(const std::string &name, const Options &o, const Plan &p,
                        std::vector<Row> &rows)
{
    std::string text;
    std::string why = readbounded(name.c_str(), 100000 * (2 * sizeof(Row) + 256) + 4096, text);
    if (!why.empty())
        return "cannot resume from " + name + ": " + why;
    std::vector<std::string> lines;
    std::size_t at = 0;
    // A line without its end was cut off by the interruption: not a row.
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (lines.empty() || lines[0] != firstline())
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
    if (n >= lines.size() || lines[n] != endofoptions)
        return name + " is no partial file of this tolveri's sweeps: line " +
               std::to_string(n + 1) + " should be \"" + endofoptions + "\"";
    std::set<int> numbers;
    for (const Model &m : models(p.grid))
        numbers.insert(m.model);
    std::set<int> seen;
    for (++n; n < lines.size(); ++n) {
        Row r;
        if (!readrow(lines[n], r) || numbers.count(r.model) == 0)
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
