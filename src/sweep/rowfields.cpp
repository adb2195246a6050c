#include "sweep/rowfields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace sweep {

namespace {

// What the fields below hold of a row, laid out as the row is: a value
// that a row gains makes it larger than these, and must gain a field, or a
// resumed sweep would lose it.
struct ListedResult {
    double numbers[10];
    std::int16_t counts[3];
};
struct ListedConverged {
    bool surface;
    const char *failure;
    bool relativistic;
    double numbers[12];
    bool causal;
};
struct ListedTableError {
    bool surface;
    double numbers[3];
};
struct ListedModes {
    double numbers[3];
};
struct ListedRow {
    int model;
    int law;
    double density, pressure;
    ListedResult result;
    Ending ending;
    ListedResult doubled;
    Ending doubledending;
    ListedResult quadrupled;
    Ending quadrupledending;
    ListedConverged converged;
    ListedTableError tableerror;
    ListedModes modes;
    bool ingap;
    bool profilewritten;
    std::uint32_t profilecheck;
    Stability stability; // not kept: found again from the rows
};
static_assert(sizeof(Result) == sizeof(ListedResult), "a value of Result without a field");
static_assert(sizeof(ConvergedResult) == sizeof(ListedConverged),
              "a value of ConvergedResult without a field");
static_assert(sizeof(TableError) == sizeof(ListedTableError),
              "a value of TableError without a field");
static_assert(sizeof(RadialModes) == sizeof(ListedModes),
              "a value of RadialModes without a field");
static_assert(sizeof(Row) == sizeof(ListedRow), "a value of Row without a field");

// A double in hexadecimal, exact; a whole number, a flag and an ending as
// the table names it.
std::string text(double x) { return fmt::format("{:a}", x); }
std::string text(std::int16_t n) { return fmt::format("{}", n); }
std::string text(int n) { return fmt::format("{}", n); }
std::string text(bool b) { return b ? "1" : "0"; }
std::string text(std::uint32_t check) { return fmt::format("{:08x}", check); }
std::string text(Ending e) { return endingname(e); }
// The converged solver's reason for a model without surface, "-" for none.
std::string text(const char *failure) { return failure ? failure : "-"; }

bool parse(const std::string &s, double &x)
{
    char *end = nullptr;
    x = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

bool whole(const std::string &s, long lo, long hi, long &n)
{
    char *end = nullptr;
    errno = 0;
    n = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && errno == 0 && n >= lo && n <= hi;
}

bool parse(const std::string &s, std::int16_t &out)
{
    long n;
    if (!whole(s, INT16_MIN, INT16_MAX, n))
        return false;
    out = static_cast<std::int16_t>(n);
    return true;
}

bool parse(const std::string &s, int &out)
{
    long n;
    if (!whole(s, 0, INT32_MAX, n))
        return false;
    out = static_cast<int>(n);
    return true;
}

bool parse(const std::string &s, std::uint32_t &check)
{
    char *end = nullptr;
    errno = 0;
    unsigned long n = std::strtoul(s.c_str(), &end, 16);
    bool hex = s.size() == 8 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
    check = static_cast<std::uint32_t>(n);
    return hex && *end == '\0' && errno == 0;
}

bool parse(const std::string &s, bool &b)
{
    b = s == "1";
    return s == "0" || s == "1";
}

bool parse(const std::string &s, Ending &e)
{
    for (Ending k : {Ending::surface, Ending::steplimit, Ending::relativisticlimit, Ending::noshell})
        if (s == endingname(k)) {
            e = k;
            return true;
        }
    return false;
}

// The texts of the converged solver's reasons read back, each kept once
// for as long as the rows that point at it; none of the solver's holds a
// control character, which the table would show raw.
bool parse(const std::string &s, const char *&failure)
{
    bool shown = std::none_of(s.begin(), s.end(),
                              [](char ch) { return std::iscntrl(static_cast<unsigned char>(ch)); });
    failure = s == "-" ? nullptr : failuretext(s);
    return !s.empty() && shown;
}

// The field of the value `get` gives of a row, const or not.
template <class Get> Field field(const std::string &name, Get get)
{
    return {name, [get](const Row &r) { return text(get(r)); },
            [get](const std::string &s, Row &r) { return parse(s, get(r)); }};
}

// The fields of the members `list` of the part of a row that `part`
// gives, each named `prefix` and the member's name.
template <class List, class Part>
void members(std::vector<Field> &out, const std::string &prefix, const List &list, Part part)
{
    for (const auto &[name, member] : list)
        out.push_back(field(prefix + name, [part, member = member](auto &r) -> auto & {
            return part(r).*member;
        }));
}

std::vector<Field> all()
{
    std::vector<Field> out = {
        field("model", [](auto &r) -> auto & { return r.model; }),
        field("density", [](auto &r) -> auto & { return r.density; }),
        field("pressure", [](auto &r) -> auto & { return r.pressure; }),
    };
    // The prescribed integrators' three runs, at the divisor, twice it and
    // four times it.
    const struct {
        const char *name;
        Result Row::*run;
        Ending Row::*ending;
    } runs[] = {{"result", &Row::result, &Row::ending},
                {"doubled", &Row::doubled, &Row::doubledending},
                {"quadrupled", &Row::quadrupled, &Row::quadrupledending}};
    const std::pair<const char *, double Result::*> numbers[] = {
        {"drx", &Result::drx},
        {"radiusratio", &Result::radiusratio},
        {"majorratio", &Result::majorratio},
        {"massratio", &Result::massratio},
        {"massinner", &Result::massinner},
        {"redshift", &Result::redshift},
        {"binding_energy", &Result::binding_energy},
        {"thermal_energy", &Result::thermal_energy},
        {"moment", &Result::moment},
        {"tc", &Result::tc},
    };
    const std::pair<const char *, std::int16_t Result::*> counts[] = {
        {"steps", &Result::steps}, {"pflagx", &Result::pflagx}, {"flyapart", &Result::flyapart}};
    for (const auto &run : runs) {
        std::string at = std::string(run.name) + ".";
        auto result = [r = run.run](auto &row) -> auto & { return row.*r; };
        members(out, at, numbers, result);
        members(out, at, counts, result);
        auto e = run.ending;
        out.push_back(field(at + "ending", [e](auto &row) -> auto & { return row.*e; }));
    }
    const std::pair<const char *, double ConvergedResult::*> converged[] = {
        {"mass", &ConvergedResult::mass},
        {"radius", &ConvergedResult::radius},
        {"baryonmass", &ConvergedResult::baryonmass},
        {"redshift", &ConvergedResult::redshift},
        {"compactness", &ConvergedResult::compactness},
        {"k2", &ConvergedResult::k2},
        {"lambda", &ConvergedResult::lambda},
        {"moment", &ConvergedResult::moment},
        {"bindingenergy", &ConvergedResult::bindingenergy},
        {"centralpressure", &ConvergedResult::centralpressure},
        {"centralenergydensity", &ConvergedResult::centralenergydensity},
        {"centralsoundspeed", &ConvergedResult::centralsoundspeed},
    };
    out.push_back(field("converged.surface", [](auto &r) -> auto & { return r.converged.surface; }));
    out.push_back(field("converged.failure", [](auto &r) -> auto & { return r.converged.failure; }));
    out.push_back(field("converged.relativistic",
                        [](auto &r) -> auto & { return r.converged.relativistic; }));
    members(out, "converged.", converged, [](auto &r) -> auto & { return r.converged; });
    out.push_back(field("converged.causal", [](auto &r) -> auto & { return r.converged.causal; }));
    out.push_back(
        field("tableerror.surface", [](auto &r) -> auto & { return r.tableerror.surface; }));
    const std::pair<const char *, double TableError::*> tableerror[] = {
        {"mass", &TableError::mass}, {"radius", &TableError::radius}, {"lambda", &TableError::lambda}};
    members(out, "tableerror.", tableerror, [](auto &r) -> auto & { return r.tableerror; });
    const std::pair<const char *, double RadialModes::*> modes[] = {
        {"omega2", &RadialModes::omega2}, {"f0", &RadialModes::f0}, {"f1", &RadialModes::f1}};
    members(out, "modes.", modes, [](auto &r) -> auto & { return r.modes; });
    out.push_back(field("ingap", [](auto &r) -> auto & { return r.ingap; }));
    out.push_back(field("profilewritten", [](auto &r) -> auto & { return r.profilewritten; }));
    out.push_back(field("law", [](auto &r) -> auto & { return r.law; }));
    out.push_back(field("profilecheck", [](auto &r) -> auto & { return r.profilecheck; }));
    return out;
}

} // namespace

// Each text kept once, for as long as the rows that point at it.
const char *failuretext(const std::string &text)
{
    static std::set<std::string> texts;
    return texts.insert(text).first->c_str();
}

const std::vector<Field> &rowfields()
{
    static const std::vector<Field> fields = all();
    return fields;
}

} // namespace sweep
