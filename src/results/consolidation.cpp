#include "results/consolidation.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "competition/comp_files.h"
#include "core/init.h"
#include "frame/heading.h"
#include "results/previous_list.h"
#include "store/store.h"
#include "texts/text_format.h"
#include "ui/windows.h"

namespace dam {

namespace {

// A totals cell stays below the codes of a postponed or missing game, so that a pair that
// played goes on counting as one however many games are added.
constexpr int MAX_TOTALS_CELL = 89;

// Text at (x, y) in the colours the screen already has there (inside the information window).
void writeOver(Console& con, int x, int y, const std::string& text) {
  const uint8_t attr = con.TEXTATTR;
  con.TEXTATTR = con.cell(x, y).attr;
  con.GOTOXY(x, y);
  con.write(text);
  con.TEXTATTR = attr;
}

int players(const DAMKOMP60& b) { return std::min<int>(b.AANTAL_SPELERS, MAXSPEL); }

}  // namespace

int totalsTargetFor(const DAMHOOFD60& a, int s) {
  if (s < 1 || s > AANTAL_SUB) return 0;
  if (a.SUBKOMP[s].TELKOMP) return s;
  for (int step = 1; step < AANTAL_SUB; ++step) {
    const int k = (s - 1 + step) % AANTAL_SUB + 1;
    const SUBHOOFD60& e = a.SUBKOMP[k];
    if (e.TELKOMP && e.TELVAN <= s && s <= e.TELTOT) return k;
  }
  return 0;
}

void clearTotals(DAMKOMP60& t) {
  for (auto& p : t.SPELER) {
    p.RESULT.fill(RES_GEEN);
    p.WEDSTR = p.GEW = p.REM = p.VERL = p.WEDSTRPNT = 0;
    p.KLEURVERH = 0;
    p.BARRAGE = 0;
  }
  t.GESORTEERD = false;
}

int totalsPlayer(const DAMKOMP60& t, const PString<20>& naam) {
  int found = 0;
  for (int k = 1; k <= players(t); ++k)
    if (t.SPELER[k].NAAM == naam) found = k;
  return found;
}

void addSource(DAMKOMP60& t, const DAMKOMP60& s, const Arr<uint8_t, 1, MAXSPEL>& map) {
  const int n = players(s);
  for (int i = 1; i <= n; ++i) {
    const int ti = map[i];
    if (ti < 1 || ti > MAXSPEL) continue;
    for (int j = 1; j <= n; ++j) {
      const int v = s.SPELER[i].RESULT[j];
      const int tj = map[j];
      // A player's own cell never holds a game, also when two players of one source share a
      // name and so became one totals player.
      if (v >= RES_UITGESTELD || tj < 1 || tj > MAXSPEL || tj == ti) continue;
      uint8_t& c = t.SPELER[ti].RESULT[tj];
      const int sum = c < RES_UITGESTELD ? c + v : v;
      c = static_cast<uint8_t>(std::min(sum, MAX_TOTALS_CELL));
    }
    const SPELERREC60& from = s.SPELER[i];
    SPELERREC60& to = t.SPELER[ti];
    to.WEDSTR = static_cast<uint8_t>(to.WEDSTR + from.WEDSTR);
    to.GEW = static_cast<uint8_t>(to.GEW + from.GEW);
    to.REM = static_cast<uint8_t>(to.REM + from.REM);
    to.VERL = static_cast<uint8_t>(to.VERL + from.VERL);
    to.WEDSTRPNT = static_cast<uint8_t>(to.WEDSTRPNT + from.WEDSTRPNT);
    to.KLEURVERH = static_cast<int16_t>(to.KLEURVERH + from.KLEURVERH / 10 * 10);
  }
}

void KONSOLIDATIE(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const Texts& VT = app.VT;
  if (isPreviousListView(g)) {
    WFOUT(ui, app.VT[txt::NOT_ON_OLD_LIST]);
    return;
  }
  const int s0 = g.SUBNR;
  if (s0 < 1 || s0 > AANTAL_SUB) return;
  // The sources are read into B one by one: the loaded record must be on disk first.
  if (!SCHRIJFSUB(app)) return;

  int target = s0;
  if (!g.A.SUBKOMP[s0].TELKOMP) {
    ui.con.CLRSCR();
    int x = 0, y = 0;
    WINFOIN(ui, VT[txt::SEARCHING_TOTALS], x, y);
    WINFOUIT(ui);
    target = totalsTargetFor(g.A, s0);
    if (target == 0) {
      WFOUT(ui, VT[txt::NO_TOTALS_FOR_SUB]);
      return;
    }
  }

  ui.con.CLRSCR();
  KOP(app, VT[txt::MENU_CONSOLIDATE]);
  int X = 0, Y = 0;
  WINFOIN(ui, VT[txt::ADDING_SUB], X, Y);

  auto T = std::make_unique<DAMKOMP60>();
  const std::string targetFile = subFileName(g, target);
  const StoreStatus st = readRecord(ui.os, targetFile, *T);
  if (st == StoreStatus::NotFound) {
    // A totals sub-competition without a file starts empty, with the default settings.
    ui.con.GOTOXY(1, 3);
    ui.con.write(VT[txt::TOTALS_FILE_NOT_FOUND]);
    WFOUT(ui, VT[txt::TOTALS_FILE_NOT_FOUND]);
    bool pasvor = true;
    INIT(*T, pasvor);
  } else if (st != StoreStatus::Ok) {
    // A damaged totals file is left alone: nothing of it would survive the run.
    WINFOUIT(ui);
    WFOUT(ui, VT[txt::READ_ERROR_IN_FILE] + targetFile);
    return;
  }
  clearTotals(*T);

  const SUBHOOFD60 range = g.A.SUBKOMP[target];
  const int last = std::min<int>(range.TELTOT, AANTAL_SUB);
  for (int s = std::max<int>(range.TELVAN, 1); s <= last; ++s) {
    // The totals' own stored content is what is being rebuilt; it is never counted again.
    if (s == target || !g.A.SUBKOMP[s].INGEBRUIK) continue;
    writeOver(ui.con, X, Y, rightAligned(s, 2));
    // A source that cannot be read is reported by the load; B and SUBNR still hold the one
    // read before and the run goes on.
    if (!LAADSUB(app, -s)) continue;
    const DAMKOMP60& src = g.B;
    Arr<uint8_t, 1, MAXSPEL> map{};
    for (int i = 1; i <= players(src); ++i) {
      ui.con.GOTOXY(1, 3);
      ui.con.write(rightAligned(i, 4) + " " + rightAligned(T->AANTAL_SPELERS, 4));
      int k = totalsPlayer(*T, src.SPELER[i].NAAM);
      if (k == 0) {
        if (T->AANTAL_SPELERS >= MAXSPEL) {
          WFOUT(ui, VT[txt::TOO_MANY_TOTALS_PLAYERS]);
          WINFOUIT(ui);
          return;
        }
        k = ++T->AANTAL_SPELERS;
        SPELERREC60& p = T->SPELER[k];
        p.NAAM = src.SPELER[i].NAAM;
        p.PLAATS = src.SPELER[i].PLAATS;
        p.KORT = src.SPELER[i].KORT;
        p.VOR_PLAATS = 51;  // new: no previous place yet
      }
      map[i] = static_cast<uint8_t>(k);
    }
    addSource(*T, src, map);
  }
  WINFOUIT(ui);

  g.B = *T;
  g.SUBNR = static_cast<uint8_t>(target);
  INITTOT(app);
  g.B.GESORTEERD = false;
}

}  // namespace dam
