/*
 * Turns the text given for a law into a law to solve with, or into an error message. The text is
 * taken as a preset's name, then as a form with parameters, and otherwise as the path of a table;
 * namesfile draws that line, and loadlaw relies on it before calling form. A table's rows are read
 * and checked before tablelaw builds laws from all of them and from every second one. The helpers
 * report failure by throwing, and loadlaw puts what they throw into the error of its result.
 */
#include "laws/load.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "laws/compose.h"
#include "laws/crust.h"
#include "laws/fermigas.h"
#include "laws/interpolation.h"
#include "laws/polytrope.h"
#include "laws/presets.h"
#include "laws/table.h"
#include "laws/words.h"
#include "paths.h"

namespace laws {

namespace {

// Below this lowest pressure a table's stars have a crust of their own.
const double crustless = 1e25; // dyn/cm^2

// The parameters of a form, as name=value after its colon, each of
// `names` once; std::invalid_argument says what is wrong.
std::map<std::string, double> parameters(const std::string &list,
                                         const std::vector<std::string> &names,
                                         const std::string &example)
{
    std::map<std::string, double> out;
    for (const Word &w : words(list, ",")) {
        // Without an '=' eq is npos and name is the whole word; the check below throws before eq +
        // 1 could wrap to 0.
        std::size_t eq = w.text.find('=');
        std::string name = w.text.substr(0, eq);
        bool known = false;
        for (const std::string &n : names)
            known = known || n == name;
        if (eq == std::string::npos || !known || out.count(name))
            throw std::invalid_argument("expected the parameters as " + example + ", not '" +
                                        excerpt(w.text) + "'");
        std::string text = w.text.substr(eq + 1);
        double v = 0;
        if (!spelt(text, v) || !std::isfinite(v))
            throw std::invalid_argument("expected a finite number for " + name + ", not '" +
                                        excerpt(text) + "'");
        out[name] = v;
    }
    for (const std::string &n : names)
        if (!out.count(n))
            throw std::invalid_argument("expected the parameters as " + example + "; " + n +
                                        " is missing");
    return out;
}

void index(double gamma, const std::string &name)
{
    if (!(gamma > 1.0))
        throw std::invalid_argument("expected " + name + " above 1");
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The electron gas's parameters: mu_e, and Salpeter's correction with its Z.
std::shared_ptr<const Law> electron(const std::string &list, std::string &name)
{
    std::string numbers;
    bool salpeter = false;
    // The correction's word has no number for its value, so it is taken out and the rest rejoined
    // for parameters: mu_e=2,coulomb=salpeter,z=6 leaves mu_e=2,z=6. A second such word stays in
    // the list and is refused there as an unknown name.
    for (const Word &w : words(list, ",")) {
        if (w.text == "coulomb=salpeter" && !salpeter)
            salpeter = true;
        else
            numbers += (numbers.empty() ? "" : ",") + w.text;
    }
    std::vector<std::string> names = {"mu_e"};
    // z is a known name only with the correction; given without it, it is refused rather than
    // ignored.
    if (salpeter)
        names.push_back("z");
    auto p = parameters(numbers, names, "electron:mu_e=2 or electron:mu_e=2,coulomb=salpeter,z=6");
    if (!(p["mu_e"] > 0.0))
        throw std::invalid_argument("expected mu_e above 0");
    if (salpeter && !(p["z"] >= 1.0 && p["z"] <= 118.0))
        throw std::invalid_argument("expected z from 1 to 118");
    name = "electron gas mu_e = " + number(p["mu_e"]) +
           (salpeter ? ", Salpeter's correction for Z = " + number(p["z"]) : "");
    return std::make_shared<FermiGas>(electrongas(p["mu_e"], salpeter ? p["z"] : 0.0));
}

// Whatever is none of the kinds tested falls through to the piecewise parameters, so namesfile
// must have returned false for the text and no preset matched it; that also ensures the colon is
// there.
std::shared_ptr<const Law> form(const std::string &given, std::string &name)
{
    if (given == "neutron") {
        name = "neutron gas";
        return std::make_shared<FermiGas>(neutrongas());
    }
    std::size_t colon = given.find(':');
    std::string kind = given.substr(0, colon), list = given.substr(colon + 1);
    if (kind == "electron")
        return electron(list, name);
    if (kind == "polytrope") {
        auto p = parameters(list, {"K", "gamma"}, "polytrope:K=100,gamma=2");
        if (!(p["K"] > 0.0))
            throw std::invalid_argument("expected K above 0");
        index(p["gamma"], "gamma");
        name = "polytrope K = " + number(p["K"]) + ", gamma = " + number(p["gamma"]);
        return std::make_shared<Piecewise>(polytrope(p["K"], p["gamma"]));
    }
    auto p = parameters(list, {"logp1", "gamma1", "gamma2", "gamma3"},
                        "piecewise:logp1=34.384,gamma1=3.005,gamma2=2.988,gamma3=2.851");
    for (const char *g : {"gamma1", "gamma2", "gamma3"})
        index(p[g], g);
    name = "piecewise logp1 = " + number(p["logp1"]) + ", gammas " + number(p["gamma1"]) + ", " +
           number(p["gamma2"]) + ", " + number(p["gamma3"]);
    return std::make_shared<Piecewise>(piecewise({p["logp1"], p["gamma1"], p["gamma2"], p["gamma3"]}));
}

bool isdirectory(const std::string &path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool isfile(const std::string &path)
{
    struct stat s;
    // True for whatever stat finds, a directory too, which lets a CompOSE directory past loadlaw's
    // check.
    return stat(path.c_str(), &s) == 0;
}

std::string namedlist()
{
    std::string list;
    for (const Named &n : presets().laws)
        list += (list.empty() ? "" : ", ") + n.name;
    return list;
}

// The last name of a directory's path, its trailing slashes aside.
std::string directoryname(const std::string &dir)
{
    // For runs/sly// the last character that is no slash is the y, so pathbase gets runs/sly; a
    // path of slashes alone makes npos + 1 = 0 and passes an empty string.
    return pathbase(dir.substr(0, dir.find_last_not_of('/') + 1));
}

// The rows of a file or a CompOSE directory, the name of the table, the
// files it is read from and the reader's notes: a CompOSE pair is named
// after the directory that holds it.
Rows tablerows(const std::string &given, std::string &name, std::vector<std::string> &files,
               std::vector<std::string> &notes)
{
    if (isdirectory(given)) {
        std::string dir = given.back() == '/' ? given : given + "/";
        name = directoryname(given);
        files = {dir + "eos.thermo", dir + "eos.nb"};
        return readcompose(files[0], files[1]);
    }
    name = pathbase(given);
    if (name == "eos.nb")
        throw Unreadable(given, 0, 0,
                         "is the density grid of a CompOSE table; give its directory instead");
    if (name != "eos.thermo") {
        files = {given};
        return readtable(given, notes);
    }
    // Given eos.thermo itself, its partner is sought beside it; a directory of / adds no second
    // slash.
    std::string dir = pathdirectory(given);
    name = directoryname(dir);
    files = {given, (dir == "/" ? "" : dir) + "/eos.nb"};
    return readcompose(files[0], files[1]);
}

} // namespace

Loaded loadlaw(const std::string &given, bool crust)
{
    Loaded out;
    try {
        for (const Named &n : presets().laws)
            if (given == n.name) {
                out.law = std::make_shared<Piecewise>(piecewise(n.core));
                out.name = n.name;
            }
        bool table = namesfile(given);
        if (!out.law && !table)
            out.law = form(given, out.name);
        // Tested after form has run, so a misspelt form reports its own mistake before this one.
        if (crust && !table)
            throw std::invalid_argument("--crust sly goes under a table, not under " + excerpt(given) +
                                        ", which has its own");
        if (!table)
            return out;
        if (!isfile(given)) {
            // A word without slash or dot is taken for a misspelt law rather than a path: abc gets
            // the list of names, abc.dat the plain message.
            if (given.find_first_of("/.") == std::string::npos)
                throw std::invalid_argument("no law of that name (the named laws are " + namedlist() +
                                            ") and no such file");
            throw Unreadable(given, 0, 0, "no such file or directory");
        }
        Rows rows = tablerows(given, out.name, out.files, out.warnings);
        checkrows(rows);
        tablelaw(rows, crust, "--crust sly gives them a crust", out);
    } catch (const std::exception &e) {
        // The law may be set by now, as when a crust is asked of a form or a half of the table
        // fails to build; clearing it and the halves leaves no partial result beside the error.
        // The name, files and warnings gathered so far stay.
        out.law.reset();
        out.halves.clear();
        out.error = (dynamic_cast<const Unreadable *>(&e) ? "" : excerpt(given) + ": ") + e.what();
    }
    return out;
}

// Decides by spelling alone, without looking at the disk. A new form has to be added here as well
// as in form, or its text is looked up as a file.
bool namesfile(const std::string &given)
{
    for (const Named &n : presets().laws)
        if (given == n.name)
            return false;
    for (const char *kind : {"polytrope:", "piecewise:", "electron:"})
        if (given.rfind(kind, 0) == 0)
            return false;
    return given != "neutron";
}

// Expects rows that passed checkrows, and adds to the warnings and halves already in out rather
// than replacing them. What the constructors throw passes to the caller.
void tablelaw(const Rows &rows, bool crust, const std::string &crusthint, Loaded &out)
{
    for (std::string &doubt : doubts(rows))
        out.warnings.push_back(doubt);
    out.coarse = coarse(rows);
    if (crust) {
        auto crusted = std::make_shared<Crusted>(rows);
        out.join = crusted->join();
        out.warnings.push_back(joinnote(crusted->join(), rows));
        out.law = crusted;
        for (int offset : {0, 1})
            out.halves.push_back(std::make_shared<Crusted>(everysecond(rows, offset)));
        out.name += " on the SLy crust fit";
        return;
    }
    auto tabulated = std::make_shared<Tabulated>(rows);
    out.law = tabulated;
    for (int offset : {0, 1})
        out.halves.push_back(std::make_shared<Tabulated>(everysecond(rows, offset)));
    // The surface is the lowest row's pressure: a table that starts at 1e30 gets the hint, one
    // that reaches down to 1e25 or below does not.
    if (tabulated->surface() > crustless)
        out.warnings.push_back(place(rows.file, 0, 0) + ": the lowest pressure is " +
                               shown(tabulated->surface()) + " dyn/cm^2, where its stars end; " +
                               crusthint);
}

} // namespace laws
