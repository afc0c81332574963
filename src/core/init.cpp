/*
 * Puts caller-owned records into a known starting state, overwriting them in place. INIT and
 * emptyState both go through defaultSettings, so a new sub-competition and the state with nothing
 * open start from the same settings.
 */
#include "core/init.h"

#include "core/players.h"
#include "store/games.h"

namespace dam {

void defaultSettings(DAMKOMP60& b) {
  b.GESORTEERD = false;
  b.SOORTKOMP = 0;
  b.MINWED = 0;
  b.PUNTWINST = 2;
  b.PUNTREMISE = 1;
  b.PUNTVERLIES = 0;
  b.KEIZERBASIS = 0;
  b.KEIZERREKENFAKTOR = 0;
  b.KEIZERDAAL = 1;
  b.KEIZERWRDWINST = 100;
  b.KEIZERWRDREMISE = 50;
  b.KEIZERWRDVERLIES = 0;
  b.KEIZERWRDNIETSPEEL = 33;
  b.MOYWRDEIGEN = 1;
  b.MOYWRDTEG = 1;
  b.MOYTEGWEGEN = false;
  b.AANTAL_SPELERS = 0;
  b.DRUKPLAATS = false;
  b.DRUKVORNOT = true;
  b.AFRONDING = true;
  b.ONDRES = false;
  b.TABELTELLER = 1;
}

void INIT(DAMKOMP60& b, bool& PASVORNOTAAN) {
  for (auto& s : b.SPELER) {
    // clearPlayer leaves RESULT and RESERVE alone, so both are set in this loop; without that a
    // reused record would keep old results.
    s.RESULT.fill(RES_GEEN);
    clearPlayer(s);
    s.RESERVE = 0;
  }
  defaultSettings(b);
  b.SORTGET.fill(0.0);
  for (long i = 0; i <= MAXSPEL; ++i) b.SORTNR[i] = static_cast<int16_t>(i);
  for (auto& pair : b.WEDSTRIJDSUB) pair.fill(0);
  PASVORNOTAAN = true;
}

void emptyHeader(DAMHOOFD60& a, const Texts& VT) {
  a.AANTAL_VELDORANS = 0;
  a.NAAM_VELDORAN = VT[txt::PLACEHOLDER_NAME];  // cut to 8 characters
  for (auto& sub : a.SUBKOMP) {
    sub.NAAM = "";
    sub.INGEBRUIK = false;
    sub.TELKOMP = false;
    sub.TELVAN = 0;
    sub.TELTOT = 0;
  }
  for (auto& pair : a.WEDSTRIJDHOOFD) pair.fill(0);
  a.LSUB = 0;
}

void emptyState(Globals& g, const Texts& VT) {
  emptyHeader(g.A, VT);
  // Only the settings and the player count are reset; the player lines and SORTNR in g.B keep
  // their former contents.
  defaultSettings(g.B);
  g.SUBNR = 0;
  g.DELNR = 0;
  g.PASVORNOTAAN = true;
}

}  // namespace dam
