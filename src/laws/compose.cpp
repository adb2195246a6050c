/*
 * Turns a CompOSE pair of files into the rows of a law in CGS units. The density file is read
 * first, because each point of the thermo file names its density only by an index into that grid.
 * Both files pass through the same reader, which drops empty lines but keeps their numbering, so
 * that a mistake can be reported at its place. Each point is then checked for its shape and its
 * indices before its numbers are converted.
 */
#include "laws/compose.h"

#include "laws/law.h"
#include "laws/units.h"
#include "laws/words.h"

namespace laws {

namespace {

const char *const separators = " \t";

// The indices of CompOSE's files are Fortran integers: from 0 to 2^31 - 1.
const long highest = 2147483647;

// The lines of a file that hold something, with their numbers.
struct Line {
    int n;
    std::vector<Word> words;
};

// `end` receives the number of the last line read, empty ones included, which places the message
// when a file stops too early.
std::vector<Line> held(const std::string &path, int &end)
{
    std::vector<Line> out;
    int n = 0;
    for (const std::string &line : lines(slurp(path))) {
        ++n;
        std::vector<Word> w = words(content(line, path, n), separators);
        if (!w.empty())
            out.push_back({n, w});
    }
    end = n;
    return out;
}

// The densities of eos.nb, in fm^-3, and the index of the first.
struct Grid {
    long first = 0;
    // nb[k] belongs to the index first + k.
    std::vector<double> nb;
};

Grid readnb(const std::string &path)
{
    int end = 0;
    std::vector<Line> in = held(path, end);
    if (in.size() < 2)
        throw Unreadable(path, end, 0, "expected the index of the first point and the number of points");
    Grid out;
    out.first = integer(in[0].words[0], path, in[0].n, 0, highest);
    long count = integer(in[1].words[0], path, in[1].n, 0, highest);
    // At least one density is required, so the grid is never empty: with 5 held lines the count
    // must be 3.
    if (count < 1 || static_cast<std::size_t>(count) != in.size() - 2)
        throw Unreadable(path, in[1].n, in[1].words[0].column,
                         "expected the number of densities that follow, " +
                             std::to_string(in.size() - 2) + ", not " + std::to_string(count));
    for (std::size_t k = 2; k < in.size(); ++k) {
        double nb = number(in[k].words[0], path, in[k].n);
        // Written as a negation so that a NaN is refused too.
        if (!(nb > 0.0))
            throw Unreadable(path, in[k].n, in[k].words[0].column,
                             "expected a positive density, not a negative or zero one");
        out.nb.push_back(nb);
    }
    return out;
}

} // namespace

Rows readcompose(const std::string &thermo, const std::string &nbpath)
{
    Grid grid = readnb(nbpath);
    Rows t;
    t.file = thermo;
    t.density = true;
    std::vector<Line> in = held(thermo, t.end);
    if (in.empty() || in[0].words.size() < 3)
        throw Unreadable(thermo, in.empty() ? t.end : in[0].n, 0,
                         "expected the neutron and proton masses in MeV and the lepton switch");
    // Of the three header values only the neutron mass enters the conversion; the other two need
    // only be present.
    double mn = number(in[0].words[0], thermo, in[0].n);
    double c2 = todaysconstants().c * todaysconstants().c;
    double mevfm3 = mev / fm3;
    // -1 marks an index not yet seen; it cannot clash with a real one, as those are read from 0
    // up.
    long temperature = -1, charge = -1; // the indices of the first point
    for (std::size_t k = 1; k < in.size(); ++k) {
        const Line &l = in[k];
        const std::vector<Word> &w = l.words;
        if (w.size() < 11)
            throw Unreadable(thermo, l.n, 0,
                             "expected i_T, i_nb, i_Yq, Q1 to Q7 and the count of further "
                             "quantities, found " + std::to_string(w.size()) + " numbers");
        // A line of 13 words must give 2 here, its words beyond the first 11.
        long more = integer(w[10], thermo, l.n, 0, highest);
        if (static_cast<std::size_t>(more) != w.size() - 11)
            throw Unreadable(thermo, l.n, w[10].column,
                             "expected the count of the further quantities on the line, " +
                                 std::to_string(w.size() - 11));
        // One temperature and one charge fraction: the indices of the first
        // point hold for every point.
        for (auto [index, seen] : {std::pair{&w[0], &temperature}, std::pair{&w[2], &charge}}) {
            long value = integer(*index, thermo, l.n, 0, highest);
            if (*seen < 0)
                *seen = value;
            else if (value != *seen)
                throw Unreadable(thermo, l.n, index->column,
                                 "only cold one-parameter tables are read: one i_T and one "
                                 "i_Yq, not '" + std::to_string(value) + "' after '" +
                                     std::to_string(*seen) + "'");
        }
        long i = integer(w[1], thermo, l.n, 0, highest);
        if (i < grid.first || i >= grid.first + static_cast<long>(grid.nb.size()))
            throw Unreadable(thermo, l.n, w[1].column,
                             "expected an index i_nb of " + excerpt(nbpath) + ", " +
                                 std::to_string(grid.first) + " to " +
                                 std::to_string(grid.first + static_cast<long>(grid.nb.size()) - 1));
        // With first = 1 and three densities, i runs from 1 to 3 and i = 3 takes nb[2]; the range
        // check above keeps the subtraction from going negative.
        double nb = grid.nb[static_cast<std::size_t>(i - grid.first)];
        double q1 = number(w[3], thermo, l.n), q7 = number(w[9], thermo, l.n);
        // Q1 = 10 MeV at 0.16 fm^-3 gives 1.6 MeV/fm^3, about 2.6e33 dyn/cm^2. The energy density
        // is divided by c^2 to become g/cm^3. The rest-mass density uses neutronmass(), not the
        // file's mass, and carries the column of i_nb, since its value stands in the other file.
        t.rows.push_back({l.n,
                          {q1 * nb * mevfm3, w[3].column},
                          {(1.0 + q7) * nb * mn * mevfm3 / c2, w[9].column},
                          {nb * neutronmass() / fm3, w[1].column}});
    }
    return t;
}

} // namespace laws
