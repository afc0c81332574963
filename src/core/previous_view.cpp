/*
 * Builds a separate standings record in two stages: startPreviousList resets the view and copies
 * players and settings, then addRoundToView is called once per round on that same view, where the
 * results accumulate. The view must be a record other than b, because it is wiped before anything
 * is copied.
 */
#include "core/previous_view.h"

#include <algorithm>

#include "core/init.h"

namespace dam {

namespace {
int players(const DAMKOMP60& b) { return std::min<int>(b.AANTAL_SPELERS, MAXSPEL); }
}  // namespace

void startPreviousList(const DAMKOMP60& b, DAMKOMP60& v) {
  bool pasvor = true;
  INIT(v, pasvor);  // every cell empty, every counter 0, SORTNR[p] = p
  v.AANTAL_SPELERS = b.AANTAL_SPELERS;
  v.SOORTKOMP = b.SOORTKOMP;
  v.MINWED = b.MINWED;
  v.PUNTWINST = b.PUNTWINST;
  v.PUNTREMISE = b.PUNTREMISE;
  v.PUNTVERLIES = b.PUNTVERLIES;
  v.ONDRES = b.ONDRES;
  v.DRUKPLAATS = b.DRUKPLAATS;
  v.AFRONDING = b.AFRONDING;
  v.KEIZERREKENFAKTOR = b.KEIZERREKENFAKTOR;
  v.KEIZERBASIS = b.KEIZERBASIS;
  v.KEIZERDAAL = b.KEIZERDAAL;
  v.KEIZERWRDWINST = b.KEIZERWRDWINST;
  v.KEIZERWRDREMISE = b.KEIZERWRDREMISE;
  v.KEIZERWRDVERLIES = b.KEIZERWRDVERLIES;
  v.KEIZERWRDNIETSPEEL = b.KEIZERWRDNIETSPEEL;
  v.MOYWRDEIGEN = b.MOYWRDEIGEN;
  v.MOYWRDTEG = b.MOYWRDTEG;
  v.MOYTEGWEGEN = b.MOYTEGWEGEN;
  for (int p = 1; p <= players(b); ++p) {
    v.SPELER[p].NAAM = b.SPELER[p].NAAM;
    v.SPELER[p].PLAATS = b.SPELER[p].PLAATS;
    v.SPELER[p].KORT = b.SPELER[p].KORT;
  }
  // The counters are still 0 and only results are added later, so the standings count as out of
  // date.
  v.GESORTEERD = false;
  v.DRUKVORNOT = false;  // the view has no previous places
  v.TABELTELLER = 1;
}

void addRoundToView(const DAMKOMP60& b, const RoundPairs& pairs, DAMKOMP60& v) {
  const int n = players(b);
  for (long i = 1; i <= MAXSPEL; ++i) {
    const int w = pairs[i][1], z = pairs[i][2];
    // A white number of 0 ends the list; pairs after it are not looked at.
    if (w == 0) break;
    // With n = 10 the pair (4, 11) is skipped, while (4, 7) copies cells [4][7] and [7][4].
    if (w > n || z < 1 || z > n || w == z) continue;
    v.SPELER[w].RESULT[z] = b.SPELER[w].RESULT[z];
    v.SPELER[z].RESULT[w] = b.SPELER[z].RESULT[w];
  }
}

}  // namespace dam
