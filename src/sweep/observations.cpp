#include "sweep/observations.h"

#include <fmt/format.h>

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
    double number(const Piece &p, char sign, const std::string &what) const
    {
        char *end = nullptr;
        double v = std::strtod(p.text.c_str(), &end);
        bool signed_ = p.text[0] == '+' || p.text[0] == '-';
        bool good = !p.text.empty() && *end == '\0' && std::isfinite(v) &&
                    (sign == '0' ? !signed_ && v > 0 : p.text[0] == sign);
        if (!good)
            fail(p.column, what + ", not '" + laws::excerpt(p.text) + "'");
        return std::fabs(v);
    }

private:
    const std::string &file_;
    std::size_t line_;
};

// A number of a kind's layout: where it goes, the sign it is written with
// (as Reader::number takes it), what it is, whether it is a radius in the
// kind's unit, and whether it reaches below the number before it, which
// must stay above 0 for the picture's axes.
struct Slot {
    double Observation::*field;
    char sign;
    const char *what;
    bool radius;
    bool below = false;
};

const Slot massvalue = {&Observation::mass, '0', "a mass in solar masses above 0", false};
const Slot massbelow = {&Observation::massbelow, '-', "the error below the mass, with its minus",
                        false, true};
const Slot massabove = {&Observation::massabove, '+', "the error above the mass, with its plus",
                        false};
const Slot radiusvalue = {&Observation::radius, '0', "a radius above 0", true};
const Slot radiusbelow = {&Observation::radiusbelow, '-',
                          "the error below the radius, with its minus", true, true};
const Slot radiusabove = {&Observation::radiusabove, '+',
                          "the error above the radius, with its plus", true};

// The kinds of measurement: their word, what they give, the layout of
// their numbers as the message names it and as the reader takes it, and
// how a radius is converted to km.
struct Kind {
    const char *word;
    Measured what;
    const char *layout;
    std::vector<Slot> slots;
    double kilometres;
};

const std::vector<Kind> &kinds()
{
    // An ellipse's semi-axes are the errors either side, as one number each.
    const Slot masssemiaxis = {&Observation::massbelow, '0',
                               "the ellipse's semi-axis in mass above 0, without a sign", false,
                               true};
    const Slot radiussemiaxis = {&Observation::radiusbelow, '0',
                                 "the ellipse's semi-axis in radius above 0, without a sign", true,
                                 true};
    const std::vector<Slot> box = {massvalue,   massbelow,   massabove,
                                   radiusvalue, radiusbelow, radiusabove};
    const std::vector<Slot> ellipse = {massvalue, masssemiaxis, radiusvalue, radiussemiaxis};
    static const std::vector<Kind> all = {
        {"mass", Measured::mass, "3 numbers: M -dM +dM", {massvalue, massbelow, massabove}, 0},
        {"radius-km", Measured::radius, "6 numbers: M -dM +dM R -dR +dR", box, 1.0},
        {"radius-rsun", Measured::radius, "6 numbers: M -dM +dM R -dR +dR", box,
         nominalsolarradius},
        {"ellipse-km", Measured::ellipse, "4 numbers: M dM R dR", ellipse, 1.0},
        {"ellipse-rsun", Measured::ellipse, "4 numbers: M dM R dR", ellipse, nominalsolarradius},
        {"lambda-max",
         Measured::lambdamax,
         "2 numbers: M L",
         {massvalue, {&Observation::lambda, '0', "a tidal deformability above 0", false}},
         0},
        {"lambda",
         Measured::lambda,
         "4 numbers: M L -dL +dL",
         {massvalue,
          {&Observation::lambda, '0', "a tidal deformability above 0", false},
          {&Observation::lambdabelow, '-', "the error below the deformability, with its minus",
           false, true},
          {&Observation::lambdaabove, '+', "the error above the deformability, with its plus",
           false}},
         0},
    };
    return all;
}

std::string kindwords()
{
    std::string list;
    for (const Kind &k : kinds())
        list += fmt::format("{}{}",
                            list.empty()            ? ""
                            : &k == &kinds().back() ? " or "
                                                    : ", ",
                            k.word);
    return list;
}

// The confidence level, "68 %": a number above 0 and below 100 and the
// per-cent sign, with or without a blank between.
double level(const Piece &p, const Reader &at)
{
    const char *expected = "the confidence level in per cent, as 68 % or 90 %";
    std::size_t sign = p.text.find('%');
    if (sign == std::string::npos || sign + 1 != p.text.size())
        at.fail(p.column, std::string(expected) + ", not '" + laws::excerpt(p.text) + "'");
    Piece number = trimmed(p.text.substr(0, sign), p.column);
    double v = at.number(number, '0', expected);
    if (v >= 100)
        at.fail(number.column, std::string(expected) + ", below 100");
    return v;
}

Observation observation(const Piece &line, const Reader &at)
{
    std::vector<Piece> f = split(line, '|');
    if (f.size() != 6)
        at.fail(line.column, "six fields between bars, set | kind | name | numbers | level | "
                             "source, not " +
                                 std::to_string(f.size()));
    Observation o;
    if (f[0].text != "neutron" && f[0].text != "dwarf")
        at.fail(f[0].column, "the set neutron or dwarf, not '" + laws::excerpt(f[0].text) + "'");
    o.neutron = f[0].text == "neutron";

    const Kind *kind = nullptr;
    for (const Kind &k : kinds())
        if (f[1].text == k.word)
            kind = &k;
    if (!kind)
        at.fail(f[1].column,
                "the kind " + kindwords() + ", not '" + laws::excerpt(f[1].text) + "'");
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
    if (n.size() != kind->slots.size())
        at.fail(f[3].column, kind->layout);
    for (std::size_t k = 0; k < n.size(); ++k) {
        const Slot &s = kind->slots[k];
        o.*s.field = at.number(n[k], s.sign, s.what) * (s.radius ? kind->kilometres : 1.0);
    }
    if (o.what == Measured::ellipse) {
        o.massabove = o.massbelow;
        o.radiusabove = o.radiusbelow;
    }
    // What lies below a value stays above 0, as the picture's axes need.
    for (std::size_t k = 1; k < n.size(); ++k) {
        const Slot &s = kind->slots[k], &of = kind->slots[k - 1];
        if (s.below && o.*s.field >= o.*of.field)
            at.fail(n[k].column, "an error below smaller than the number before it");
    }

    o.level = level(f[4], at);
    o.source = f[5].text;
    if (o.source.empty())
        at.fail(f[5].column, "the source of the measurement");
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

std::string levelname(const Observation &m) { return fmt::format("{:g} %", m.level); }

} // namespace sweep
