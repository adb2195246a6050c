// The CompOSE cold table: eos.thermo with eos.nb beside it, for one
// temperature and one charge fraction. eos.nb holds the index of its first
// point, the number of points, then one baryon number density in fm^-3 a
// line. eos.thermo holds the neutron and proton masses in MeV and the
// lepton switch, then a line a point: i_T, i_nb, i_Yq, Q1 = p/n_b (MeV),
// Q2 to Q6, Q7 = e/(n_b m_n) - 1, the count of further quantities and
// those.
#pragma once

#include <string>

#include "laws/rows.h"

namespace laws {

// The rows of the pair, in CGS: p = Q1 n_b, e = (1 + Q7) n_b m_n with the
// m_n of the file, the rest-mass density n_b times the neutron mass. A
// mistake throws Unreadable naming the file, the line, the column and
// what was expected.
Rows readcompose(const std::string &thermo, const std::string &nb);

} // namespace laws
