#include "core/players.h"

#include <algorithm>
#include <string>
#include <utility>

namespace dam {

void clearPlayer(SPELERREC60& s) {
  s.NAAM = std::string(20, ' ');
  s.PLAATS = std::string(10, ' ');
  s.KORT = std::string(2, ' ');
  s.WEDSTR = s.GEW = s.REM = s.VERL = s.WEDSTRPNT = 0;
  s.SB = s.WP = 0;
  s.KEIZERTOT = 0;
  s.KEIZERPNT = s.VOR_PLAATS = 0;
  s.KLEURVERH = 0;
  s.BARRAGE = 0;
  s.MOYENNE = s.TEGMOYENNE = 0;
}

void deletePlayer(DAMKOMP60& b, int d, int deletedBefore) {
  const int n = std::min<int>(b.AANTAL_SPELERS, MAXSPEL);
  if (d < 1 || d > n) return;
  // The results of player n move to number d, on both sides; d's own cell stays 99.
  for (int i = 1; i <= n - 1; ++i) {
    if (i == d) continue;
    b.SPELER[d].RESULT[i] = b.SPELER[n].RESULT[i];
    b.SPELER[i].RESULT[d] = b.SPELER[i].RESULT[n];
  }
  SPELERREC60& to = b.SPELER[d];
  SPELERREC60& from = b.SPELER[n];
  if (d != n) {
    to.NAAM = from.NAAM;
    to.PLAATS = from.PLAATS;
    to.KORT = from.KORT;
    to.WEDSTR = from.WEDSTR;
    to.GEW = from.GEW;
    to.REM = from.REM;
    to.VERL = from.VERL;
    to.WEDSTRPNT = from.WEDSTRPNT;
    to.SB = from.SB;
    to.WP = from.WP;
    to.KEIZERTOT = from.KEIZERTOT;
    to.KEIZERPNT = from.KEIZERPNT;
    to.VOR_PLAATS = from.VOR_PLAATS;
    to.KLEURVERH = from.KLEURVERH;
    to.BARRAGE = from.BARRAGE;
    to.MOYENNE = from.MOYENNE;
    to.TEGMOYENNE = from.TEGMOYENNE;
  }
  clearPlayer(from);
  for (int j = 1; j <= n; ++j) from.RESULT[j] = RES_GEEN;
  for (int i = 1; i <= n; ++i) b.SPELER[i].RESULT[n] = RES_GEEN;

  // The standings list keeps all its entries until the next computation (n of them plus one
  // for each earlier deletion): the place of d now names n, which is out of range and skipped,
  // and the place of n names d, the number that player now has. The keys stay with their
  // places, so the places counted from them are those of the last computation.
  const int entries = std::min(MAXSPEL, n + std::max<int>(0, deletedBefore));
  int a = 0, c = 0;
  for (int i = 1; i <= entries; ++i)
    if (b.SORTNR[i] == d) {
      a = i;
      break;
    }
  for (int i = 1; i <= entries; ++i)
    if (i != a && b.SORTNR[i] == n && b.SORTNR[i] != d) {
      c = i;
      break;
    }
  if (a != 0 && c != 0) std::swap(b.SORTNR[a], b.SORTNR[c]);
  b.AANTAL_SPELERS = static_cast<uint8_t>(n - 1);
}

int addPlayerAtEnd(DAMKOMP60& b) {
  const int p = b.AANTAL_SPELERS + 1;
  if (p > MAXSPEL) return 0;
  SPELERREC60& s = b.SPELER[p];
  b.AANTAL_SPELERS = static_cast<uint8_t>(p);
  b.GESORTEERD = false;
  s.KEIZERTOT = 0;
  s.KEIZERPNT = static_cast<uint8_t>((b.KEIZERBASIS - b.KEIZERDAAL * (p - 1)) & 0xFF);
  s.VOR_PLAATS = 51;
  return p;
}

}  // namespace dam
