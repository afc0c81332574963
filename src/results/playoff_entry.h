// The play-off places of players who finished level.
#pragma once

#include "app.h"
#include "results/result_entry.h"

namespace dam {

// Asks a player, then a play-off place for every player with the same points and games.
void BARRAGEINVOER(App& app, PlayerLookup HAALNAAM);

}  // namespace dam
