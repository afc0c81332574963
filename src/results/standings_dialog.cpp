/*
 * Brings the standings of the loaded sub-competition up to date while the operator watches and
 * answers. SORTVOORB first settles whether the previous places are to be recorded, then gives
 * computeStandings a policy with two callbacks: one sorts, the other shows the leading places in a
 * box and turns the operator's choice into a bool. The sorting callback reaches the record through
 * app, so it works on the same g.B that computeStandings receives.
 */
#include "results/standings_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/init.h"
#include "frame/heading.h"
#include "standings/standings.h"
#include "store/games.h"
#include "texts/text_format.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

// Box characters of code page 437.
constexpr char H_LINE = '\xC4', V_LINE = '\xB3';
constexpr char TOP_LEFT = '\xDA', TOP_RIGHT = '\xBF', TOP_T = '\xC2';
constexpr char BOTTOM_LEFT = '\xC0', BOTTOM_RIGHT = '\xD9', BOTTOM_T = '\xC1';
// Screen rows 4 to 13. drawProgressBox clears these rows and puts the bottom rule on row 14 by
// literal number, so both must change together with this value.
constexpr int BOX_ROWS = 10;

// A real written with no decimals: rounded half away from zero.

std::string ruleRow(char left, char tee, char right) {
  std::string s(38, H_LINE);
  s.front() = left;
  s.back() = right;
  // Between the lines lie 2 (place), 2 (previous place), 20 (name), 4 (total) and 4 (change)
  // positions; with six vertical lines that makes 38.
  for (int col : {4, 7, 28, 33}) s[col - 1] = tee;
  return s;
}

std::string blankRow() {
  std::string s(38, ' ');
  s.front() = V_LINE;
  s.back() = V_LINE;
  return s;
}

std::string nameCell(const PString<20>& naam) {
  std::string s = naam.str();
  s.resize(20, ' ');
  return s;
}

void drawProgressBox(Ui& ui, const DAMKOMP60& b, const KeizerPass& pass) {
  Console& con = ui.con;
  con.GOTOXY(1, 3);
  con.write(ruleRow(TOP_LEFT, TOP_T, TOP_RIGHT));
  // These rows also supply the right border: a filled row is written 37 wide, without its last
  // line character, and leaves column 38 as drawn here.
  for (int row = 4; row <= 13; ++row) {
    con.GOTOXY(1, row);
    con.write(blankRow());
  }
  con.GOTOXY(1, 14);
  con.CLREOL();
  con.write(ruleRow(BOTTOM_LEFT, BOTTOM_T, BOTTOM_RIGHT));
  const int shown = std::min<int>(b.AANTAL_SPELERS, BOX_ROWS);
  for (int i = 1; i <= BOX_ROWS; ++i) {
    con.GOTOXY(1, 3 + i);
    if (i > shown) {
      con.write(blankRow());
      continue;
    }
    const int p = b.SORTNR[i];
    const SPELERREC60& s = b.SPELER[p];
    std::string line;
    line += V_LINE;
    line += rightAligned(i, 2);
    line += V_LINE;
    line += rightAligned(s.VOR_PLAATS, 2);
    line += V_LINE;
    line += nameCell(s.NAAM);
    line += V_LINE;
    line += fixedPoint(s.KEIZERTOT, 4, 0);
    line += V_LINE;
    // The earlier totals are indexed by player number, like SPELER, not by place.
    line += fixedPoint(s.KEIZERTOT - (*pass.previous)[p], 4, 0);
    con.write(line);
  }
}

bool keizerQuestion(App& app, const DAMKOMP60& b, const KeizerPass& pass) {
  Ui& ui = app.ui;
  drawProgressBox(ui, b, pass);
  const std::string text = app.VT[pass.stable ? txt::STABLE_AFTER_PASS : txt::UNSTABLE_AFTER_PASS] +
                           rightAligned(std::abs(pass.c), 3);
  int x = 0, y = 0;
  WINFOIN(ui, text, x, y);
  SelectList& sel = ui.sel;
  if (pass.stable) {
    sel.SELEKTRIJ[1] = app.VT[txt::PRESS_ENTER];
    sel.SELEKTRIJ[2] = "//";
  } else {
    sel.SELEKTRIJ[1] = app.VT[txt::ONE_MORE_PASS];
    sel.SELEKTRIJ[2] = app.VT[txt::STOP_PASSES];
    sel.SELEKTRIJ[3] = "//";
  }
  sel.SELEKTTEKEN[1] = "-1";
  HelpTextScope help(app.ui.kit, txt::HELP_Q_KEIZER_PASS);
  const uint8_t item = DUWMENU(ui, 5, 19, 0, 0);
  WINFOUIT(ui);
  // Esc counts as the second item: stop.
  return item == 1;
}

// Whether the previous standings go into VOR_PLAATS; asked until answered.
bool askPreviousPlaces(App& app) {
  Ui& ui = app.ui;
  ui.con.write(app.VT[txt::KEEP_PREVIOUS_PLACES_PROMPT]);
  HelpTextScope help(ui.kit, txt::HELP_Q_PREVIOUS_PLACES);
  uint8_t item = 0;
  // An answer other than 1 or 2 brings the menu back, with its choices filled in anew.
  do {
    ui.sel.SELEKTRIJ[1] = app.VT[txt::YES];
    ui.sel.SELEKTRIJ[2] = app.VT[txt::NO];
    ui.sel.SELEKTRIJ[3] = "//";
    ui.sel.SELEKTTEKEN[1] = "-2";
    item = DUWMENU(ui, 28, 3, 0, 0);
  } while (item != 1 && item != 2);
  return item == 1;
}

}  // namespace

void SORTVOORB(App& app, uint8_t a) {
  DAMKOMP60& b = app.g.B;
  app.ui.con.CLRSCR();
  KOP(app, app.VT[txt::COMPUTING_STANDINGS_TITLE]);
  app.ui.con.GOTOXY(1, 3);
  // With DRUKVORNOT off or a equal to 0 nothing is asked and the previous places are recorded.
  app.g.PASVORNOTAAN = (b.DRUKVORNOT && a != 0) ? askPreviousPlaces(app) : true;

  INITTOT(app);
  StandingsPolicy policy;
  policy.recordPrevious = app.g.PASVORNOTAAN;
  policy.recount = false;
  policy.sort = [&app](DAMKOMP60&) { SORTEREN(app); };
  policy.keizer = [&app](const DAMKOMP60& rec, const KeizerPass& pass) {
    return keizerQuestion(app, rec, pass);
  };
  computeStandings(b, loadedIsTotals(app.g), app.g.DELNR, policy);
}

}  // namespace dam
