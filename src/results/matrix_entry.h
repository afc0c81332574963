// Entering the whole result table of the loaded sub-competition as a cross table, row by row,
// and clearing all results.
#pragma once

#include "app.h"
#include "store/records.h"

namespace dam {

// The menu of the matrix entry: clear all results, enter the matrix, or back.
void INVMATRIX(App& app);
// Every result cell 99 and every colour history 0, then the counters recounted.
void WISMATRIX(App& app);
// Row by row entry of the results, each row confirmed before the next.
void VOERMATRIX(App& app);

// What a row shows behind its last column: the number of games of player i and the sum of his
// game points in them.
struct RowTotal {
  int games = 0;
  int points = 0;
};
RowTotal rowTotal(const DAMKOMP60& b, bool totals, int i);
// Sets i's cell against k to `code` (0..2 game points, 99 no game) and k's cell against i to its
// mirror (2 - code, or 99), so that the two cells of a game always agree. The diagonal is never
// written.
void setMatrixCell(DAMKOMP60& b, int i, int k, uint8_t code);

}  // namespace dam
