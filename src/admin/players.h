// The players of the loaded sub-competition: the name entry form of 40 players a page, the
// player list, looking a player up by number or short code, inserting and deleting.
#pragma once

#include <cstdint>

#include "app.h"
#include "core/players.h"  // adding and deleting a player without the screen

namespace dam {

// Name entry starting at player p on the page whose first player is t; returns after Esc.
void VOERNAAM(App& app, int p, int t);
// The frame of the name entry screen: heading, column marks, column headings and lines.
void KADERVOERNAAM(App& app);
// The frame and the players t .. t+39.
void TOONSPELERS(App& app, int t);
// One page of name entry; ends with the key code Esc (leave) or F9 (the page changed).
void VOERPAGINA(App& app, int& p, int& t);

// Players f .. t (at most 40) on the frame of the name entry screen.
void DRUKSPELERSAF(App& app, int f, int t);
// Asks for a player by number or short code at column c, row r; the player in NRSPELER (0 for
// none), INVOER.KODE tells how the input ended.
void HAALNAAM(App& app, uint8_t c, uint8_t r);
// Opens name entry on a new player after the last one.
void INVOEGNAAM(App& app);
// Deletes a player: the last player takes over the freed number.
void DELNAAM(App& app);

}  // namespace dam
