// Everything the loaded sub-competition holds about one player, shown on the screen, for one
// player after another.
#pragma once

#include <cstdint>
#include <string>

#include "app.h"
#include "player_screens.h"

namespace dam {

// Asks for players (through `HAALNAAM`, the player screens' lookup by number or short code) and
// shows each until the question is answered without one. Changes nothing.
void BEKIJKSPELER(App& app, PlayerLookup HAALNAAM);

// Writes the yes text (txt::YES) or the no text (txt::NO) at the cursor.
void SHOWBOOL(App& app, bool b);

// The colour balance of a player as the view shows it: white and black games and whether the
// last game was played with white.
struct ColourBalance {
  int white = 0;
  int black = 0;
  bool lastWhite = false;
};
ColourBalance colourBalance(int16_t KLEURVERH, int WEDSTR);

}  // namespace dam
