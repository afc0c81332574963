// Consolidation: a totals sub-competition rebuilt from the sub-competitions it counts. Players
// are matched by name; their result cells and counters are added up.
#pragma once

#include <cstdint>

#include "app.h"

namespace dam {

// The totals sub-competition that counts sub-competition s: s itself when it is one, otherwise
// the first after s (wrapping from 99 to 1) with TELKOMP set and TELVAN <= s <= TELTOT; 0 when
// there is none.
int totalsTargetFor(const DAMHOOFD60& a, int s);
// Empties the results of a totals record: every cell 99, every counter, colour balance and
// play-off score 0, not sorted. Players and settings stay.
void clearTotals(DAMKOMP60& t);
// The counterpart in t of a player named `naam`: the last player of t with that name, 0 when
// there is none.
int totalsPlayer(const DAMKOMP60& t, const PString<20>& naam);
// Adds source s into t given the map of s's players to t's (map[i] = t's number of s's player
// i): played cells (below 98) are added onto t's cells, the counters onto t's counters and the
// colour balance without its last-colour digit.
void addSource(DAMKOMP60& t, const DAMKOMP60& s, const Arr<uint8_t, 1, MAXSPEL>& map);

// Rebuilds the totals sub-competition of the loaded sub-competition from its sources and loads
// it (unsorted, not yet written).
void KONSOLIDATIE(App& app);

}  // namespace dam
