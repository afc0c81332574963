#include "results/previous_list.h"

#include <algorithm>
#include <memory>
#include <string>

#include "competition/comp_files.h"
#include "core/init.h"
#include "frame/heading.h"
#include "ui/field_editor.h"
#include "ui/windows.h"

namespace dam {

namespace {
int players(const DAMKOMP60& b) { return std::min<int>(b.AANTAL_SPELERS, MAXSPEL); }
}  // namespace

int previousListRounds(int n) {
  if (n <= 0) return 0;
  return n % 2 == 1 ? n : n - 1;
}

void OUDLIJST(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const Texts& VT = app.VT;
  ui.con.CLRSCR();
  if (isPreviousListView(g)) {
    // The view stays loaded when its sub-competition cannot be read (reported by the load).
    if (!LAADSUB(app, realSubNumber(g))) return;
  }
  if (g.SUBNR < 1 || g.SUBNR > AANTAL_SUB) return;

  DAMKOMP60& b = g.B;
  KOP(app, VT[txt::PREVIOUS_LIST_TITLE]);
  int m = 0;
  for (int p = 1; p <= players(b); ++p) m = std::max<int>(m, b.SPELER[p].WEDSTR);
  const int rounds = previousListRounds(players(b));
  m = std::min(m + 1, rounds);
  ui.con.GOTOXY(1, 3);
  ui.con.write(VT[txt::STANDINGS_AFTER_ROUND_PROMPT]);
  VULDEF(ui);
  ui.io.DEFAULT.TEKST = std::to_string(m);
  INPUT(ui, 0, 0, 2, 1, 0);
  if (ui.io.INVOER.KODE != KODETYPE::NORM) return;  // the real sub-competition stays
  const int r = std::clamp<int>(ui.io.INVOER.WRDI, 0, rounds);

  auto view = std::make_unique<DAMKOMP60>();
  startPreviousList(b, *view);
  // Reading the round files goes through the pairing lists; a round that is missing leaves
  // them as they were.
  const RoundPairs pairing = b.WEDSTRIJDSUB;
  const RoundPairs headerPairing = g.A.WEDSTRIJDHOOFD;
  for (int i = 1; i <= r; ++i) {
    if (!LEESRONDEFILE(app, static_cast<uint8_t>(i))) {
      b.WEDSTRIJDSUB = pairing;
      g.A.WEDSTRIJDHOOFD = headerPairing;
      WFOUT(ui, VT[txt::ROUND_PREFIX] + std::to_string(i) + VT[txt::NO_ROUND_FILE_SUFFIX]);
      return;
    }
    addRoundToView(b, b.WEDSTRIJDSUB, *view);
  }

  // The real sub-competition is written before the view takes its place in memory.
  if (!SCHRIJFSUB(app)) return;
  b = *view;
  g.SUBNR = static_cast<uint8_t>(g.SUBNR + AANTAL_SUB);
  g.previousListRound = static_cast<uint8_t>(r);
  g.DELNR = 0;
  g.PASVORNOTAAN = true;
  INITTOT(app);
}

}  // namespace dam
