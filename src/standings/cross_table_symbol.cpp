/*
 * Turns stored result codes into what is displayed; the cell symbol depends on the scoring
 * system's points, the round-list text does not.
 */
#include "standings/cross_table_symbol.h"

namespace dam {

char crossTableSymbol(const DAMKOMP60& b, bool totals, uint8_t stored) {
  int v = stored;
  // With PUNTWINST 3 a win shows as "3"; a totals value is taken as stored.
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

std::string gameResultText(const DAMKOMP60& b, int x, int y, std::string_view postponed,
                           std::string_view none) {
  if (x < 1 || x > MAXSPEL || y < 1 || y > MAXSPEL) return {};
  switch (b.SPELER[x].RESULT[y]) {
    case RES_VERLIES:
      // Only a loss reads the mirror cell, so y's side shows the code stored for y against x.
      return "0 - " + std::to_string(b.SPELER[y].RESULT[x]);
    case RES_REMISE:
      return "1 - 1";
    case RES_WINST:
      return "2 - 0";
    case RES_UITGESTELD:
      return std::string(postponed);
    case RES_GEEN:
      return std::string(none);
    default:
      return {};
  }
}

}  // namespace dam
