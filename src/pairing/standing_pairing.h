// The pairing by standing of the loaded sub-competition with its dialogue: absent players, the
// checks before the search, the search on the screen (Esc asks whether to stop), and
// DRUKINDELING, which shows, prints on request and stores the pairing found. For the Swiss
// system it hands over to ZWITVOORB.
#pragma once

#include "app.h"
#include "base/pascal.h"
#include "pairing/swiss_pairing.h"
#include "store/records.h"

namespace dam {

// The pairing of the next round, for every scoring system but 0.
void MAAKROOSTER(App& app, const PlayerScreens& players);
void MAAKROOSTER(App& app, const PlayerScreens& players, const SearchPace& pace);

// Shows, prints on request and stores the pairing held in GEKOPPELD (by standing place: the
// partner's place, 0 free, 255 absent) for round 1 + the largest WEDSTR.
// `bye`: the player who sits out this round, named in the printout (0: none).
void DRUKINDELING(App& app, const Arr<uint8_t, 1, MAXSPEL>& GEKOPPELD, int bye = 0);

}  // namespace dam
