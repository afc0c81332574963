// The standings as they were after an earlier round: a view of the loaded sub-competition built
// from the games of its round files 1..r, loaded as sub-competition SUBNR + 99. The view is never
// written to a file; calling OUDLIJST again goes back to the real sub-competition.
#pragma once

#include <cstdint>
#include <string_view>

#include "app.h"
#include "core/previous_view.h"
#include "store/games.h"
#include "store/globals.h"

namespace dam {

// The number of rounds that can be asked for a sub-competition of n players: n when odd, n - 1
// when even (0 without players).
int previousListRounds(int n);

// Returns to the real sub-competition when a view is loaded, asks after which round and loads
// the view of the standings after that round. Esc at the question leaves the real one loaded.
void OUDLIJST(App& app);

}  // namespace dam
