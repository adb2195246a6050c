// Whether a row's star is stable against radial oscillation, as the sweep
// marks it (marks.h decides): unknown where the sweep cannot tell.
#pragma once

namespace sweep {

enum class Stability { stable, unstable, unknown };

} // namespace sweep
