/*
 * Shows one player's record after another until a lookup yields no player number in range. Each
 * pass clears the screen, lets the caller's lookup put its answer in NRSPELER, draws the record
 * from the loaded sub-competition and waits for a key. The colour counts are not stored; they are
 * worked out from KLEURVERH and the number of games.
 */
#include "reports/player_view.h"

#include <cstdio>
#include <cstdlib>

#include "frame/heading.h"
#include "texts/text_format.h"
#include "ui/screen.h"
#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

// The result list fills rows 8 to 24, column after column: entry 0 stands at (1, 8), entry 16 at
// (1, 24) and entry 17 at (26, 8).
constexpr int kFirstListRow = 8;
constexpr int kListRows = 17;
constexpr int kListCols[] = {1, 26, 51};

// The standings position of p: the first one that holds p, else the last one.
int standingPosition(const DAMKOMP60& b, int p) {
  for (int j = 1; j <= MAXSPEL; ++j)
    if (b.SORTNR[j] == p) return j;
  return MAXSPEL;
}

// Needs p in 1..MAXSPEL, as it indexes SPELER unchecked; BEKIJKSPELER tests that first.
void showPlayer(App& app, int p) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const DAMKOMP60& b = app.g.B;
  const SPELERREC60& s = b.SPELER[p];

  // Clearing from row 3 down also wipes the prompt, while the heading above it stays.
  con.GOTOXY(1, 3);
  CLREOSC(ui);
  HVIN(ui);
  writeAt(con, 1, 3,
          app.VT[txt::PLAYER_VIEW_NAME_HEADING] + app.VT[txt::PLAYER_VIEW_SCORE_HEADING]);
  writeAt(con, 1, 5,
          app.VT[txt::PLAYER_VIEW_AVERAGE_HEADING] + app.VT[txt::PLAYER_VIEW_COLOUR_HEADING]);
  HVUIT(ui);

  writeAt(con, 1, 4, s.NAAM.str());
  writeAt(con, 22, 4, s.PLAATS.str());
  writeAt(con, 35, 4, s.KORT.str());
  writeAt(con, 41, 4, rightAligned(s.WEDSTR, 3));
  writeAt(con, 45, 4, rightAligned(s.GEW, 2));
  writeAt(con, 48, 4, rightAligned(s.REM, 2));
  writeAt(con, 51, 4, rightAligned(s.VERL, 2));
  writeAt(con, 54, 4, rightAligned(s.WEDSTRPNT, 3));
  writeAt(con, 58, 4, rightAligned(s.SB, 3));
  writeAt(con, 62, 4, rightAligned(s.WP, 4));
  writeAt(con, 67, 4, fixedPoint(s.KEIZERTOT, 6, 1) + "  " + rightAligned(s.KEIZERPNT, 4));

  writeAt(con, 1, 6, fixedPoint(s.MOYENNE, 5, 1));
  writeAt(con, 8, 6, fixedPoint(s.TEGMOYENNE, 5, 1));
  writeAt(con, 30, 6, rightAligned(s.VOR_PLAATS, 3));
  const ColourBalance c = colourBalance(s.KLEURVERH, s.WEDSTR);
  writeAt(con, 41, 6,
          rightAligned(c.white, 2) + "/" + rightAligned(c.black, 2) + " " +
              app.VT[c.lastWhite ? txt::COLOUR_WHITE : txt::COLOUR_BLACK]);
  writeAt(con, 53, 6, rightAligned(s.BARRAGE, 7));
  // SORTGET is indexed by standings position, not by player number.
  writeAt(con, 62, 6, fixedPoint(b.SORTGET[standingPosition(b, p)], 12, 4));

  int line = 0;
  for (int j = 1; j <= MAXSPEL; ++j) {
    const int r = s.RESULT[j];
    // Codes above a win are no single game result and take no place in the list.
    if (j == p || r > RES_WINST) continue;
    const int x = kListCols[line / kListRows];
    const int y = kFirstListRow + line % kListRows;
    writeAt(con, x, y, b.SPELER[j].NAAM.str() + " " + std::to_string(r));
    ++line;
  }
}

}  // namespace

// The tens of KLEURVERH hold white minus black games, the last digit the last colour, 2 having the
// sign of the balance. With 12 after 5 games, d = 1 gives 3 white and 2 black, last white; -12
// gives 2 and 3, last black.
ColourBalance colourBalance(int16_t KLEURVERH, int WEDSTR) {
  const int k = KLEURVERH;
  const int d = k / 10;  // truncates toward zero
  ColourBalance c;
  c.white = (d + WEDSTR) / 2;
  c.black = WEDSTR - c.white;
  const int e = std::abs(k) % 10;
  c.lastWhite = (k > 0 && e == 2) || (k <= 0 && e != 2);
  return c;
}

void SHOWBOOL(App& app, bool b) { app.ui.con.write(app.VT.yesNo(b)); }

void BEKIJKSPELER(App& app, PlayerLookup HAALNAAM) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  if (HAALNAAM == nullptr) return;
  for (;;) {
    con.CLRSCR();
    KOP(app, app.VT[txt::PLAYER_VIEW_TITLE]);
    writeAt(con, 1, 3, app.VT[txt::PLAYER_VIEW_PROMPT]);
    HAALNAAM(app, 50, 3);
    const int p = app.g.NRSPELER;
    if (p < 1 || p > MAXSPEL) return;
    showPlayer(app, p);
    // Keys still waiting are dropped, so that they don't answer the next question.
    GETKEY(ui);
    while (con.KEYPRESSED()) con.READKEY();
  }
}

}  // namespace dam
