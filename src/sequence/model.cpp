/*
 * Solves a star of a given density from one of two sources, a law object or a condition code.
 * Whether law is set decides between them, for the solve and for the constants alike.
 */
#include "sequence/sequence.h"

namespace sequence {

Model::Model(std::shared_ptr<const laws::Law> law, const Solve &how) : law(std::move(law)), how(how)
{
}

Model::Model(const laws::Condition &code, const Solve &how) : code(code), how(how) {}

ConvergedResult Model::star(double density) const { return solved(density, how); }

ConvergedResult Model::structure(double density) const
{
    // Changes a copy, so later calls of star keep the model's own settings.
    Solve bare = how;
    bare.observables = false;
    return solved(density, bare);
}

ConvergedResult Model::solved(double density, const Solve &with) const
{
    if (law)
        return solvelaw(*law, density, with);
    // The stored code serves as a template; only the copy's density is replaced.
    laws::Condition at = code;
    at.density = density;
    return solvecode(at, with);
}

laws::Constants Model::constants() const
{
    return law ? law->constants() : laws::programconstants();
}

} // namespace sequence
