#include "sweep/observations.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "laws/words.h"

// data/observations.txt, put into the program by the build (tolveri_embed).
extern const char tolveri_observations[];

namespace sweep {

namespace {

// The nominal solar radius of IAU 2015 Resolution B3, in which today's
// white-dwarf radii are given; km.
constexpr double nominalsolarradius = 695700.0;

// A piece of a line and the column, from 1, where it begins.
struct Piece {
    std::string text;
    std::size_t column;
};

// `text` without the blanks around it, its column moved past those before;
// an empty field keeps the column where it begins.
Piece trimmed(const std::string &text, std::size_t column)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {"", column};
    std::size_t last = text.find_last_not_of(" \t\r");
    return {text.substr(first, last - first + 1), column + first};
}

// The pieces of `line` between `separator`s.
std::vector<Piece> split(const Piece &line, char separator)
{
    std::vector<Piece> out;
    const std::string &s = line.text;
    std::size_t start = 0;
    for (std::size_t bar; (bar = s.find(separator, start)) != std::string::npos; start = bar + 1)
        out.push_back(trimmed(s.substr(start, bar - start), line.column + start));
    out.push_back(trimmed(s.substr(start), line.column + start));
    return out;
}

// The words of `field` between blanks, each at its column of the line.
std::vector<Piece> blankwords(const Piece &field)
{
    std::vector<Piece> out;
    for (const laws::Word &w : laws::words(field.text, " \t"))
        out.push_back({w.text, field.column + static_cast<std::size_t>(w.column) - 1});
    return out;
}

class Reader {
public:
    Reader(const std::string &file, std::size_t line) : file_(file), line_(line) {}

    [[noreturn]] void fail(std::size_t column, const std::string &expected) const
    {
        throw laws::Unreadable(file_, static_cast<int>(line_), static_cast<int>(column),
                               "expected " + expected);
    }

    // A number of the sign `sign` ('+': above 0, '-': below 0 or 0 and
    // written with its minus, '0': above 0 without a sign), as a magnitude.
    double number(const Piece &p, char sign, const char *what) const
    {
        char *end = nullptr;
        double v = std::strtod(p.text.c_str(), &end);
        bool signed_ = p.text[0] == '+' || p.text[0] == '-';
        bool good = !p.text.empty() && *end == '\0' && std::isfinite(v) &&
                    (sign == '0' ? !signed_ && v > 0 : p.text[0] == sign);
        if (!good)
            fail(p.column, std::string(what) + ", not '" + p.text + "'");
        return std::fabs(v);
    }

private:
    const std::string &file_;
    std::size_t line_;
};

// The kinds of measurement: their word, what they give, how many numbers
// they take and how a radius is converted to km.
struct Kind {
    const char *word;
    Measured what;
    std::size_t numbers;
    const char *layout;
    double kilometres;
};

const Kind kinds[] = {
    {"mass", Measured::mass, 3, "3 numbers: M -dM +dM", 0},
    {"radius-km", Measured::radius, 6, "6 numbers: M -dM +dM R -dR +dR", 1.0},
    {"radius-rsun", Measured::radius, 6, "6 numbers: M -dM +dM R -dR +dR", nominalsolarradius},
    {"lambda-max", Measured::lambdamax, 2, "2 numbers: M L", 0},
};

Observation observation(const Piece &line, const Reader &at)
{
    std::vector<Piece> f = split(line, '|');
    if (f.size() != 5)
        at.fail(line.column, "five fields between bars, set | kind | name | numbers | source, "
                             "not " + std::to_string(f.size()));
    Observation o;
    if (f[0].text != "neutron" && f[0].text != "dwarf")
        at.fail(f[0].column, "the set neutron or dwarf, not '" + f[0].text + "'");
    o.neutron = f[0].text == "neutron";

    const Kind *kind = nullptr;
    for (const Kind &k : kinds)
        if (f[1].text == k.word)
            kind = &k;
    if (!kind)
        at.fail(f[1].column, "the kind mass, radius-km, radius-rsun or lambda-max, not '" +
                                 f[1].text + "'");
    o.what = kind->what;

    // The name goes into the picture's quoted labels.
    o.name = f[2].text;
    for (std::size_t k = 0; k < o.name.size(); ++k)
        if (o.name[k] == '"' || o.name[k] == '\\' ||
            std::iscntrl(static_cast<unsigned char>(o.name[k])))
            at.fail(f[2].column + k, "a name without quotes, backslashes or control characters");
    if (o.name.empty())
        at.fail(f[2].column, "the name of the star or the event");

    std::vector<Piece> n = blankwords(f[3]);
    if (n.size() != kind->numbers)
        at.fail(f[3].column, kind->layout);
    o.mass = at.number(n[0], '0', "a mass in solar masses above 0");
    if (kind->what == Measured::lambdamax) {
        o.lambda = at.number(n[1], '0', "a tidal deformability above 0");
    } else {
        o.massbelow = at.number(n[1], '-', "the error below the mass, with its minus");
        o.massabove = at.number(n[2], '+', "the error above the mass, with its plus");
    }
    if (kind->what == Measured::radius) {
        o.radius = kind->kilometres * at.number(n[3], '0', "a radius above 0");
        o.radiusbelow =
            kind->kilometres * at.number(n[4], '-', "the error below the radius, with its minus");
        o.radiusabove =
            kind->kilometres * at.number(n[5], '+', "the error above the radius, with its plus");
    }
    o.source = f[4].text;
    if (o.source.empty())
        at.fail(f[4].column, "the source of the measurement");
    return o;
}

} // namespace

std::vector<Observation> readobservations(const std::string &text, const std::string &file)
{
    std::vector<Observation> out;
    std::vector<std::string> all = laws::lines(text);
    for (std::size_t k = 0; k < all.size(); ++k)
        if (!laws::skipped(all[k]))
            out.push_back(observation(trimmed(all[k], 1), Reader(file, k + 1)));
    return out;
}

const std::vector<Observation> &observations()
{
    static const std::vector<Observation> all =
        readobservations(tolveri_observations, "observations.txt");
    return all;
}

} // namespace sweep
