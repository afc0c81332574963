// The full standings of a range of sub-competitions printed in one run.
#pragma once

#include "app.h"

namespace dam {

// Asks for the first and the last sub-competition of the series, then for every one in use in
// that range loads it, shows its cross table on the screen, prints its full standings with cross
// table and writes it back. Afterwards the sub-competition that was loaded before is loaded again
// (a previous ranking list that was on view is put back as it was).
void SERIEPRINT(App& app);

}  // namespace dam
