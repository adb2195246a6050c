/*
 * Supplies the two sets of constants that stars are solved with, and the neutron mass in grams
 * from today's c.
 */
#include "laws/law.h"

#include "constants.h"

namespace laws {

Constants programconstants() { return {::g, ::c, ::msolar}; }

Constants todaysconstants()
{
    const double g = 6.67430e-8;
    // Dividing by the same G keeps G times the solar mass at the nominal value.
    return {g, 2.99792458e10, 1.3271244e26 / g};
}

} // namespace laws

#include "laws/units.h"

namespace laws {

double neutronmass()
{
    double c = todaysconstants().c;
    return neutronmev * mev / (c * c);
}

} // namespace laws
