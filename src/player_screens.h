// What the features ask of the player screens, which live beside them: the screens are handed
// in by the shell, so that no feature needs another feature's headers.
#pragma once

#include <cstdint>

namespace dam {

struct App;

// Asks for a player by number or short code at column c, row r (the player screens' HAALNAAM):
// the player in NRSPELER, 0 for none; INVOER.KODE tells how the input ended.
using PlayerLookup = void (*)(App& app, uint8_t c, uint8_t r);

// Lists players f .. t on the frame of the name entry screen (the player screens' DRUKSPELERSAF).
using PlayerList = void (*)(App& app, int f, int t);

}  // namespace dam
