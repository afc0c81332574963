// The standings as they were after an earlier round, as a record of their own: the players and
// settings of a sub-competition with only the games of the given rounds. Built without a screen,
// for the program's "previous standings" view and for the published pages alike.
#pragma once

#include <cstdint>

#include "base/pascal.h"
#include "store/records.h"

namespace dam {

// The view of b after the games of the given rounds: b's players and settings, every result
// empty, then for each pair (white, black) of each round both cells copied from b. A pair naming
// a player outside 1..AANTAL_SPELERS, or the same player twice, is passed over.
using RoundPairs = Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL>;
void startPreviousList(const DAMKOMP60& b, DAMKOMP60& view);
void addRoundToView(const DAMKOMP60& b, const RoundPairs& pairs, DAMKOMP60& view);

}  // namespace dam
