// The standings on the printer: the full standings with their cross table (optionally only the
// exceptional pairs), the short list, and one list per category. standingsReport makes the
// printer bytes from the records alone; PRINTERSTAND checks the printer, brings the standings up
// to date and sends the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app.h"

namespace dam {

// How the full standings are laid out on paper.
struct StandingsLayout {
  int W = 0;                // width of the rules of the one table (or of the whole, when split)
  bool SPLITS = false;      // cross table and scores as two tables
  bool SMAL = false;        // two positions per cross-table column instead of three
  bool COMPRIMEER = false;  // compressed print
  int W2 = 0;               // with SPLITS: width of the rules of the cross table
};

// The layout of the full standings of b in its display (standingsDisplay); loting: the player
// numbers are printed before the names of a Swiss competition.
StandingsLayout fullStandingsLayout(const DAMKOMP60& b, bool loting);

// The printout of PRINTERSTAND(lijst, soort) for the loaded sub-competition of g, whose
// standings must be computed (every place 1..AANTAL_SPELERS holds a player number): lijst 0 the
// category lists, otherwise soort 81 ("Q") the short list and any other value the full standings
// (only the exceptional pairs with UITZONDERING). Every line ends with carriage return and line
// feed; the printer strings are those of g.
std::string standingsReport(const Globals& g, const Texts& VT, uint8_t lijst, uint8_t soort);

// The standings of the loaded sub-competition on the printer. Does nothing when nothing is
// loaded or the printer is not ready; first computes the standings when they are out of date.
void PRINTERSTAND(App& app, uint8_t lijst, uint8_t soort);

}  // namespace dam
