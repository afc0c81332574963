/*
 * Maps a stored result to one character through ordered range tests; with PUNTWINST 3 a win prints
 * as 3, while totals cells skip that conversion.
 */
#include "standings/cross_table_symbol.h"

namespace dam {

char crossTableSymbol(const DAMKOMP60& b, bool totals, uint8_t stored) {
  int v = stored;
  if (!totals) {
    if (v == RES_VERLIES)
      v = b.PUNTVERLIES;
    else if (v == RES_REMISE)
      v = b.PUNTREMISE;
    else if (v == RES_WINST)
      v = b.PUNTWINST;
  }
  if (v <= 9) return static_cast<char>('0' + v);
  if (v <= 20) return '+';
  if (v == RES_UITGESTELD) return 'A';
  if (v == RES_GEEN) return '.';
  return ' ';
}

}  // namespace dam
