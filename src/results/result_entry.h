// Result entry by round: the full-screen list of games in which the operator keys the two player
// numbers and one key for the result, written at once into both players' records. The game
// bookkeeping (cells, counters, colour history) is screen-free and can be used on its own.
#pragma once

#include <cstdint>

#include "app.h"
#include "base/pascal.h"
#include "competition/competition_session.h"
#include "player_screens.h"
#include "store/records.h"

namespace dam {

// A line of the entry list that holds no result (never entered, or removed with ".").
constexpr uint8_t RES_GEENINVOER = 100;
// The most lines the entry list holds.
constexpr int MAXREGELS = 150;

struct INVOERREGEL {
  uint8_t SUB = 0;
  uint8_t WITNR = 0;
  PString<20> WITNAAM;
  uint8_t WITRES = RES_GEENINVOER;
  uint8_t ZWARTNR = 0;
  PString<20> ZWARTNAAM;
  uint8_t ZWARTRES = RES_GEENINVOER;
};

// Colour history after a game with white or black, and after undoing one.
int16_t kleurNaWit(int16_t k);
int16_t kleurNaZwart(int16_t k);
int16_t kleurTerugWit(int16_t k);
int16_t kleurTerugZwart(int16_t k);

// Stores the result of white against black (steps 2 to 4 of storing a line): game points 0..2
// go into both cells with the counters and colours, 98 marks the game postponed, anything else
// changes nothing. The counters move only for a pair that then counts as a game (isGame).
void storeGame(DAMKOMP60& b, bool totals, int white, int black, uint8_t witres, uint8_t zwartres);
// Undoes the game of white against black as it stands in white's cell: a result 0..2 is
// removed from both players (cells 99, counters and colours back); a postponement stays.
// Clears GESORTEERD.
void undoGame(DAMKOMP60& b, bool totals, int white, int black);

// What result entry needs from the screens that live above this layer.
struct EntryServices {
  PlayerLookup HAALNAAM = nullptr;
  NewSubCompetition INVOERKOMP = nullptr;  // creating a sub-competition in the switch dialogue
};

void KADERINVWED(App& app);
// Runs the entry until the operator ends it; the sub-competition current at the end stays
// loaded and is not written.
void INVWED(App& app, const EntryServices& services);

}  // namespace dam
