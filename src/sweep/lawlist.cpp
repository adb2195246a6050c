// The laws of a run of several. A list gives one law a line: either as
// --eos takes it, a table's path taken from the list's own directory, or,
// below a header naming a form's parameters, as the values of those
// parameters, a line a law. A line of a list that gives no law is kept
// with why, so that the run can name every bad line before any model runs.
#include "sweep/lawlist.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "laws/load.h"
#include "laws/words.h"
#include "paths.h"
#include "state/files.h"
#include "sweep/outputs.h"

namespace sweep {

namespace {

// The forms whose parameters a list's header may name, each with its
// parameters in the order the form takes them.
struct Form {
    const char *name;
    std::vector<std::string> parameters;
};
const Form forms[] = {
    {"piecewise", {"logp1", "gamma1", "gamma2", "gamma3"}},
    {"polytrope", {"K", "gamma"}},
};
const char *const labelcolumn = "label";

// The largest list read: a million laws of a thousand characters.
constexpr std::size_t largestlist = std::size_t(1) << 30;

std::string trimmed(const std::string &s)
{
    std::size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The fields of a line of the list parted by commas, each trimmed.
std::vector<std::string> fieldsof(const std::string &line)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
        out.push_back(trimmed(line.substr(at, comma - at)));
    out.push_back(trimmed(line.substr(at)));
    return out;
}

// A line that gives nothing: blank, or a comment.
bool nothing(const std::string &line)
{
    std::string t = trimmed(line);
    return t.empty() || t[0] == '#';
}

// Names parted by commas, none of which a law of --eos holds.
bool isheader(const std::string &line)
{
    return line.find(',') != std::string::npos && line.find_first_of(":=/") == std::string::npos;
}

// Why a label cannot stand in the law column and in the table, or empty.
std::string badlabel(const std::string &label)
{
    if (label.empty())
        return "its label is empty";
    for (char ch : label)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f || ch == '"')
            return "its label '" + shortened(label) + "' holds a quote or a control character";
    return "";
}

// The form whose parameters the header names beside a label, and the place
// of each parameter and of the label (-1: none) among its fields.
const Form *formof(const std::vector<std::string> &names, std::vector<int> &at, int &label)
{
    label = -1;
    std::vector<std::string> rest;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] == labelcolumn && label < 0)
            label = static_cast<int>(k);
        else
            rest.push_back(names[k]);
    }
    for (const Form &f : forms) {
        std::vector<std::string> wanted = f.parameters, named = rest;
        std::sort(wanted.begin(), wanted.end());
        std::sort(named.begin(), named.end());
        if (wanted != named)
            continue;
        at.clear();
        for (const std::string &p : f.parameters)
            at.push_back(static_cast<int>(std::find(names.begin(), names.end(), p) - names.begin()));
        return &f;
    }
    return nullptr;
}

std::string headerhelp()
{
    std::string text;
    for (const Form &f : forms) {
        std::string list;
        for (const std::string &p : f.parameters)
            list += (list.empty() ? "" : ",") + p;
        text += (text.empty() ? "" : " or ") + list + " (" + f.name + ")";
    }
    return text;
}

// The laws below a header, a row each.
std::string rowlaws(const std::string &list, const std::vector<std::string> &lines,
                    std::size_t head, std::vector<LawLine> &out)
{
    std::vector<std::string> names = fieldsof(lines[head]);
    std::vector<int> at;
    int label;
    const Form *form = formof(names, at, label);
    if (!form)
        return "--eos-list " + list + ":" + std::to_string(head + 1) +
               ": a header names the parameters of a form, " + headerhelp() +
               ", beside an optional label; not '" + shortened(lines[head]) + "'";
    std::map<std::string, int> labelled; // each label and its line
    for (std::size_t n = head + 1; n < lines.size(); ++n) {
        if (nothing(lines[n]))
            continue;
        LawLine law;
        law.place = static_cast<int>(n + 1);
        law.where = list + ":" + std::to_string(n + 1);
        std::vector<std::string> fields = fieldsof(lines[n]);
        if (fields.size() != names.size()) {
            law.error = std::to_string(fields.size()) + " fields, where the header names " +
                        std::to_string(names.size());
            out.push_back(law);
            continue;
        }
        law.eos = std::string(form->name) + ":";
        for (std::size_t k = 0; k < at.size(); ++k)
            law.eos += (k == 0 ? "" : ",") + form->parameters[k] + "=" +
                        fields[static_cast<std::size_t>(at[k])];
        law.label = label < 0 ? std::to_string(law.place) : fields[static_cast<std::size_t>(label)];
        law.error = badlabel(law.label);
        auto [earlier, fresh] = labelled.emplace(law.label, law.place);
        if (law.error.empty() && !fresh)
            law.error = "its label '" + shortened(law.label) + "' is line " +
                        std::to_string(earlier->second) + "'s too";
        out.push_back(law);
    }
    return "";
}

// The laws of a list of --eos laws, a line each.
void speclaws(const std::string &list, const std::vector<std::string> &lines,
              std::vector<LawLine> &out)
{
    std::string dir = pathdirectory(list);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (nothing(lines[n]))
            continue;
        LawLine law;
        law.eos = trimmed(lines[n]);
        if (laws::namesfile(law.eos) && law.eos[0] != '/' && dir != ".")
            law.eos = dir + "/" + law.eos;
        law.place = static_cast<int>(n + 1);
        law.label = std::to_string(law.place);
        law.where = list + ":" + std::to_string(n + 1);
        out.push_back(law);
    }
}

} // namespace

std::string lawlines(const Options &o, std::vector<LawLine> &out)
{
    if (o.eoslist.empty()) {
        for (std::size_t k = 0; k < o.eos.size(); ++k) {
            LawLine law;
            law.eos = o.eos[k];
            law.place = static_cast<int>(k + 1);
            law.label = std::to_string(law.place);
            law.where = "--eos";
            out.push_back(law);
        }
        return "";
    }
    std::string text;
    std::string why = readbounded(o.eoslist.c_str(), largestlist, text);
    if (!why.empty())
        return "--eos-list '" + shortened(o.eoslist) + "': " + why;
    std::vector<std::string> lines = laws::lines(text);
    std::size_t first = 0;
    while (first < lines.size() && nothing(lines[first]))
        ++first;
    if (first < lines.size() && isheader(lines[first])) {
        why = rowlaws(o.eoslist, lines, first, out);
        if (!why.empty())
            return why;
    } else {
        speclaws(o.eoslist, lines, out);
    }
    if (out.empty())
        return "--eos-list '" + shortened(o.eoslist) + "' holds no law";
    return "";
}

} // namespace sweep
