// What counts as a game between two players: the one definition that the game counters, the
// standings and the reports share.
#pragma once

#include "store/globals.h"
#include "store/records.h"

namespace dam {

// Players p and q (p != q) have played when both cells hold a result below 90 and, in a
// sub-competition that is not a totals one, the two cells add up to at most 2. A cell against
// 98 or 99 (postponed or not played) and a player's own cell never count.
inline bool isGame(const DAMKOMP60& b, int p, int q, bool totals) {
  if (p == q) return false;
  const int r = b.SPELER[p].RESULT[q];
  const int s = b.SPELER[q].RESULT[p];
  if (r >= 90 || s >= 90) return false;
  return totals || r + s <= 2;
}

// Whether the loaded sub-competition is a totals one (numbers 1..99 only; a previous ranking
// list, SUBNR 100..198, is not).
inline bool loadedIsTotals(const Globals& g) {
  return g.SUBNR >= 1 && g.SUBNR <= AANTAL_SUB && g.A.SUBKOMP[g.SUBNR].TELKOMP;
}

// Whether a stored previous place names one: 0 is none, and 51 marks a player added since the
// last standings, who has none either.
inline bool hasPreviousPlace(uint8_t VOR_PLAATS) {
  return VOR_PLAATS >= 1 && VOR_PLAATS <= MAXSPEL;
}

// True while a previous ranking list is loaded (SUBNR 100..198).
inline bool isPreviousListView(const Globals& g) { return g.SUBNR > AANTAL_SUB; }
// The sub-competition whose record or view is loaded: SUBNR, or SUBNR - 99 for a view; 0 when
// nothing is loaded. This is the number of its file, its round files and its header entry.
inline uint8_t realSubNumber(const Globals& g) {
  return isPreviousListView(g) ? static_cast<uint8_t>(g.SUBNR - AANTAL_SUB) : g.SUBNR;
}

}  // namespace dam
