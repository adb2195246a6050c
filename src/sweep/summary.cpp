/*
 * Turns the results of a law's sweep into a JSON entry and writes a run's entries as one document.
 * lawentry gathers the maxima of the solvers into one list, hands it to sequence::lawsummary with
 * the sequence and its stars, then adds what only the plan knows. writesummary wraps finished
 * entries and passes the text to writewhole. Keys keep the order they are inserted in, as Json is
 * the ordered variant.
 */
#include "sweep/summary.h"

#include "sequence/summary.h"
#include "sweep/commandline.h"
#include "sweep/outputs.h"

namespace sweep {

namespace {

using Json = nlohmann::ordered_json;

// What a maximum is, as the summary names it.
const char *kindof(const Maximum &max)
{
    // A break takes precedence: envelopegiant is asked only at Break::none, so a maximum at a
    // joint is "joint" even where envelopegiant would hold.
    switch (max.at) {
    case Break::band:
        return "shell_width";
    case Break::step:
        return "step_error";
    case Break::joint:
        return "joint";
    case Break::none:
        break;
    }
    return envelopegiant(max) ? "envelope" : "maximum";
}

std::optional<bool> known(Stability s)
{
    // An empty value keeps "cannot tell" apart from false, which means unstable.
    if (s == Stability::unknown)
        return std::nullopt;
    return s == Stability::stable;
}

// The maxima of one solver, in the order --max prints them.
void listmaxima(const Maxima &maxima, Solver solver, std::vector<sequence::ListedMaximum> &out)
{
    for (const Maximum &m : maxima.all) {
        const Row &b = m.best;
        out.push_back({massof(b, solver), b.density, radiusof(b, solver), known(m.below),
                       known(m.above), kindof(m), solvername(solver)});
    }
}

Json crustjoin(const laws::Join &j)
{
    // Indexed by the value of j.how, so the names must stand in the order of the enumerators of
    // laws::Join, counted from 0.
    const char *how[] = {"crossed", "continued", "jumped"};
    Json out = {{"how", how[j.how]},
                {"pressure_dyn_cm2", j.pressure},
                {"crust_density_g_cm3", j.lighter},
                {"table_density_g_cm3", j.denser}};
    if (j.how == laws::Join::continued)
        out["continuation_index"] = j.index;
    return out;
}

} // namespace

Json lawentry(const Plan &p, const LawStars &stars, const Maxima &prescribedmax,
              const Maxima &convergedmax, const std::vector<std::string> &warnings)
{
    std::vector<sequence::ListedMaximum> maxima;
    if (prescribed(p))
        listmaxima(prescribedmax, Solver::prescribed, maxima);
    listmaxima(convergedmax, Solver::converged, maxima);
    // The sequence is dereferenced unchecked: stars from a lawstars call that ended in an error
    // hold none and must not come here.
    Json entry = sequence::lawsummary(p.given, *stars.sequence, stars.atmass, maxima, warnings);
    if (!p.label.empty())
        entry["label"] = p.label;
    if (p.join)
        entry["crust_join"] = crustjoin(*p.join);
    return entry;
}

bool writesummary(const std::string &path, const std::vector<std::string> &words,
                  const std::vector<Json> &laws)
{
    std::vector<std::string> command = {"tolveri", "sweep"};
    command.insert(command.end(), words.begin(), words.end());
    Json document = {{"program", "tolveri"},
                     {"version", versionnumber()},
                     {"command", command},
                     {"laws", laws}};
    // A name or a word that is no UTF-8 is written with U+FFFD in place of
    // its odd bytes, not refused.
    return writewhole(path, document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

} // namespace sweep
