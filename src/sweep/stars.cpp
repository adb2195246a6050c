#include "sweep/stars.h"

#include "sweep/marks.h"
#include "sweep/model.h"

namespace sweep {

LawStars lawstars(const Plan &p, const std::vector<Row> &rows, const std::vector<double> &masses)
{
    // The sequence solves its searches as convergedmodel solved the rows,
    // so that a star found at a density is the row's star there.
    sequence::Model model =
        p.law ? sequence::Model(p.law, lawsolve(p)) : sequence::Model(p.code, lawsolve(p));
    std::vector<double> densities;
    std::vector<ConvergedResult> stars;
    for (const Row &r : rows) {
        densities.push_back(r.density);
        stars.push_back(r.converged);
    }
    sequence::Built built = sequence::Sequence::make(model, densities, stars, stableflags(rows));
    LawStars out{built.sequence, built.error, {}};
    if (!out.sequence)
        return out;
    for (double m : masses)
        for (const sequence::AtMass &a : out.sequence->atmass(m))
            out.atmass.push_back(a);
    return out;
}

} // namespace sweep
