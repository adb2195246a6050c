#include "sequence/sequence.h"

namespace sequence {

Model::Model(std::shared_ptr<const laws::Law> law, const Solve &how) : law(std::move(law)), how(how)
{
}

Model::Model(const laws::Condition &code, const Solve &how) : code(code), how(how) {}

ConvergedResult Model::star(double density) const
{
    if (law)
        return solvelaw(*law, density, how);
    laws::Condition at = code;
    at.density = density;
    return solvecode(at, how);
}

laws::Constants Model::constants() const
{
    return law ? law->constants() : laws::programconstants();
}

} // namespace sequence
