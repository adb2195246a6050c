/*
 * Turns the command line's options into the settings of a picture, and maps panels to and from the
 * names used for them there. One table of names serves both directions. makepicture fills the
 * caller's Picture step by step and answers with a message at the first option it refuses, or with
 * an empty string; after a message the Picture may be partly filled.
 */
#include "sweep/picture.h"

#include <fmt/format.h>

#include <stdexcept>

#include "laws/words.h"
#include "sweep/panels.h"

namespace sweep {

namespace {

const struct {
    Panel panel;
    const char *name;
} panelnames[] = {
    {Panel::density, "mass-density"},
    {Panel::radius, "mass-radius"},
    {Panel::lambda, "lambda-mass"},
};

} // namespace

const char *panelname(Panel p)
{
    for (const auto &n : panelnames)
        if (n.panel == p)
            return n.name;
    return "";
}

// Panels keep the order of the text. An unknown, empty or repeated name refuses the whole list,
// and `out` is assigned only at the end, so a refusal leaves it as it was. For
// "mass-radius,mass-density" the first comma is at 11 and the second name starts at 12; a comma at
// the very end leaves an empty name, which is refused.
bool panellist(const std::string &text, std::vector<Panel> &out)
{
    std::vector<Panel> list;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string name = text.substr(start, comma == std::string::npos ? comma : comma - start);
        bool known = false;
        for (const auto &n : panelnames)
            if (name == n.name) {
                for (Panel p : list)
                    if (p == n.panel)
                        return false;
                list.push_back(n.panel);
                known = true;
            }
        if (!known)
            return false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    out = list;
    return true;
}

std::vector<Panel> defaultpanels(bool lambda)
{
    std::vector<Panel> out = {Panel::density, Panel::radius};
    if (lambda)
        out.push_back(Panel::lambda);
    return out;
}

std::string makepicture(const Options &o, const Plan &p, Picture &pic)
{
    pic.path = o.plot;
    formatof(o.plot, pic.format);
    if (!o.panels.empty())
        panellist(o.panels, pic.panels);
    // Checks the panels already in `pic` too, when the options name none.
    for (Panel panel : pic.panels)
        if (panel == Panel::lambda && !lambdapanel(p))
            return "--panels lambda-mass draws the tidal deformability of neutron stars by the "
                   "converged solver: it needs a neutron set and --solver converged or both";
    // A size in the other unit is a mistake: a PNG of 3.4 pixels, a PDF of
    // 1000 inches.
    double least = ininches(pic.format) ? 0.5 : 50, most = ininches(pic.format) ? 100 : 20000;
    // A width of 0 skips the check and is passed on as it is. The negated comparison also refuses
    // a height that is not a number.
    if (o.width > 0 &&
        !(o.width >= least && o.width <= most && o.height >= least && o.height <= most))
        return fmt::format("--size is in {} for a {} picture: {:g} to {:g}, not {:g},{:g}",
                           ininches(pic.format) ? "inches" : "pixels",
                           pic.path.substr(pic.path.rfind('.')), least, most, o.width, o.height);
    pic.width = o.width;
    pic.height = o.height;
    if (!o.fontname.empty()) {
        pic.fontname = o.fontname;
        pic.fontsize = o.fontsize;
    }
    pic.massrange = o.massrange;
    pic.radiusrange = o.radiusrange;
    pic.timeout = o.plottimeout;
    if (o.observations)
        pic.measured = observations();
    if (!o.observationfile.empty()) {
        try {
            std::vector<Observation> own =
                readobservations(laws::slurp(o.observationfile), o.observationfile);
            if (own.empty())
                return "--observations " + laws::excerpt(o.observationfile) +
                       " holds no measurement";
            // The file's measurements follow the built-in ones, if those were asked for, and do
            // not replace them.
            pic.measured.insert(pic.measured.end(), own.begin(), own.end());
        } catch (const std::runtime_error &e) {
            return std::string("--observations ") + e.what();
        }
    }
    return "";
}

} // namespace sweep
