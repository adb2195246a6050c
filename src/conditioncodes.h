// What each condition code is, written once: the gravity its stars are built
// with (by the fixed-step integrators and by the converged solver alike),
// whether its law takes the set's chemistry or a D-quark mass, and the kind
// of set it belongs to when none is chosen. Every place that asks one of
// these questions asks this table.
#pragma once

namespace codes {

constexpr int first = 0; // the condition codes run from 0
constexpr int last = 17; // to 17

struct Traits {
    bool relativistic; // genrel and TOV, else newtonian and hydrostatic equilibrium
    bool screened;     // the Coulomb screening of the set's Z and A lowers the pressure
    bool alpha;        // a D-quark gas, whose law takes the D-quark mass alpha
    bool neutronset;   // a set of neutron objects unless a white-dwarf set is asked for
};

// One row a code, in code order:       relativistic screened alpha neutronset
constexpr Traits table[last + 1] = {
    {false, false, false, false}, //  0 ideal electron gas
    {true, false, false, false},  //  1 ideal electron gas
    {false, true, false, false},  //  2 electron gas, screened
    {true, true, false, false},   //  3 electron gas, screened
    {false, false, false, false}, //  4 neutronization (Baym-Bethe-Pethick)
    {true, false, false, false},  //  5 neutronization (Baym-Bethe-Pethick)
    {false, true, false, false},  //  6 neutronization and screening
    {true, true, false, false},   //  7 neutronization and screening
    {true, false, false, true},   //  8 pure Fermi neutron gas
    {false, false, false, true},  //  9 Harrison-Wheeler
    {true, false, false, true},   // 10 Harrison-Wheeler
    {true, true, false, true},    // 11 Harrison-Wheeler, screened
    {true, false, false, true},   // 12 Baym-Bethe-Pethick, linear approximation
    {true, false, false, true},   // 13 nonrelativistic degenerate neutron gas
    {true, false, false, true},   // 14 the same under the quark-model limit
    {false, false, true, true},   // 15 D-quark gas, unscreened
    {false, false, true, true},   // 16 D-quark gas, charge-screened by a fixed factor
    {false, false, false, true},  // 17 relativistic neutron gas
};

constexpr bool exists(int code) { return code >= first && code <= last; }

// The traits of a code that exists.
constexpr const Traits &of(int code) { return table[code]; }

// The same questions of any number: false for a code that does not exist.
constexpr bool relativistic(int code) { return exists(code) && of(code).relativistic; }
constexpr bool screened(int code) { return exists(code) && of(code).screened; }
constexpr bool takesalpha(int code) { return exists(code) && of(code).alpha; }

} // namespace codes
