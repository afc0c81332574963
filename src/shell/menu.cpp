#include "shell/menu.h"

#include <initializer_list>

#include "admin/players.h"
#include "admin/settings.h"
#include "competition/comp_files.h"
#include "competition/competition_session.h"
#include "competition/conversion.h"
#include "pairing/round_robin_schedule.h"
#include "pairing/schedule_editor.h"
#include "pairing/standing_pairing.h"
#include "reports/cross_table.h"
#include "reports/progress_chart.h"
#include "reports/round_results.h"
#include "reports/series_print.h"
#include "results/consolidation.h"
#include "results/matrix_entry.h"
#include "results/playoff_entry.h"
#include "results/previous_list.h"
#include "results/result_entry.h"
#include "results/standings_report.h"
#include "shell/printer_codes.h"
#include "store/games.h"
#include "ui/printer_check.h"
#include "ui/shell_escape.h"
#include "ui/windows.h"

namespace dam {
namespace {

void fill(App& app, std::initializer_list<int> texts) {
  MENUDESC& d = app.menu.THEMENU;
  d.fill(PString<30>{});
  int line = 1;
  for (int t : texts) d[line++] = app.VT[t];
  d[line] = "\\\\";
  app.menu.PM.TOPX = 1;
  app.menu.PM.TOPY = 3;
  app.menu.PM.STYLE = 1;
}

KODETYPE& kode(App& app) { return app.ui.io.INVOER.KODE; }

// The heading of a printout, then the report when the second heading line ended normally.
template <typename Report>
void withHeading(App& app, Report report) {
  if (KOPSTAND(app) && kode(app) == KODETYPE::NORM) report();
}

// The command shell, with the stored files brought up to date first and the sub-competition
// read back afterwards, so that changes made to its file in the shell are picked up. A previous
// ranking list (100 and up) has no file of its own: it stays in memory as it is.
void shellEscape(App& app) {
  uint8_t loaded = app.g.SUBNR;
  if (loaded > 0) {
    SCHRIJFSUB(app);
    SCHRIJFHOOFD(app, true);
  }
  MSDOSSHELL(app.ui);
  if (loaded >= 1 && loaded <= AANTAL_SUB) LAADSUB(app, loaded);
}

}  // namespace

void DEFINEMENU(App& app) {
  using namespace txt;
  // A row per main item: the item, then its lines.
  // clang-format off
  fill(app, {MENU_COMPETITION, MENU_OPEN_COMPETITION, MENU_CLOSE_COMPETITION, MENU_SWITCH_SUB,
               MENU_CONVERT,
             MENU_PLAYERS, MENU_SUB_SETTINGS, MENU_ENTER_NAMES, MENU_INSERT_PLAYER,
               MENU_DELETE_PLAYER,
             MENU_RESULTS, MENU_RESULTS_BY_ROUND, MENU_PLAYOFF_RESULTS, MENU_RESULTS_MATRIX,
             MENU_PAIRING, MENU_CONSOLIDATE, MENU_PREVIOUS_LIST, MENU_MAKE_PAIRING,
               MENU_EDIT_SCHEDULE,
             MENU_PRINT, MENU_CROSS_TABLE, MENU_STANDINGS_WITH_CROSS_TABLE, MENU_CATEGORY_STANDINGS,
               MENU_SHORT_STANDINGS, MENU_ALL_SUBS, MENU_ROUND_RESULTS, MENU_PROGRESS_CHART,
               MENU_FORM_FEED, MENU_STANDINGS_EXCEPTIONS,
             MENU_OTHER, MENU_COMMAND_SHELL, MENU_EXIT});
  // clang-format on
}

void DEFINEKLEINMENU(App& app) {
  using namespace txt;
  fill(app, {MENU_COMPETITION, MENU_OPEN_COMPETITION, MENU_NEW_COMPETITION, MENU_SMALL_CONVERT,
             MENU_OTHER, MENU_COMMAND_SHELL, MENU_EXIT});
}

namespace {

// Competitie: the start menu's message, stop, switch and convert.
void competitionMenu(App& app, int sub, char& ANTWOORD) {
  switch (sub) {
    case 1:
      WFOUT(app.ui, app.VT[txt::COMPETITION_ALREADY_OPEN]);
      break;
    case 2:
      STOPPEN(app);
      ANTWOORD = 'S';
      break;
    case 3:
      WISSELKOMP(app);
      break;
    case 4:
      CONVERTEREN(app);
      break;
  }
}

// Spelers: the settings, the names, inserting and deleting a player.
void playersMenu(App& app, int sub) {
  switch (sub) {
    case 1:
      MUTSUBKOMP(app, 0);
      break;
    case 2:
      VOERNAAM(app, 1, 1);
      break;
    case 3:
      INVOEGNAAM(app);
      break;
    case 4:
      if (app.g.B.AANTAL_SPELERS > 0)
        DELNAAM(app);
      else
        WFOUT(app.ui, app.VT[txt::SUB_HAS_NO_PLAYERS]);
      break;
  }
  if (sub != 0) kode(app) = KODETYPE::NORM;
}

// Uitslagen: results per round, play-off places and the matrix; a totals sub-competition takes
// only the play-off places.
void resultsMenu(App& app, int sub) {
  const Globals& g = app.g;
  const bool normal = g.SUBNR >= 1 && g.SUBNR <= AANTAL_SUB && !g.A.SUBKOMP[g.SUBNR].TELKOMP;
  if (g.B.AANTAL_SPELERS == 0) return;
  if (sub == 1 && normal) INVWED(app, EntryServices{&HAALNAAM, &INVOERKOMP});
  if (sub == 2) BARRAGEINVOER(app, &HAALNAAM);
  if (sub == 3 && normal) INVMATRIX(app);
}

// Indeling: consolidation, the previous list, making and changing the pairing of a round.
void pairingMenu(App& app, int sub) {
  Globals& g = app.g;
  switch (sub) {
    case 1:
      KONSOLIDATIE(app);
      break;
    case 2:
      OUDLIJST(app);
      break;
    case 3:
      if (isPreviousListView(g)) {
        WFOUT(app.ui, app.VT[txt::NOT_ON_OLD_LIST]);  // pairing needs the real sub-competition
        break;
      }
      if (scoringSystem(g.B.SOORTKOMP) != ScoringSystem::Points)
        MAAKROOSTER(app, PlayerScreens{&HAALNAAM, &DRUKSPELERSAF});
      else
        STANDROOSTER(app);
      break;
    case 4:
      if (isPreviousListView(g)) {
        WFOUT(app.ui, app.VT[txt::NOT_ON_OLD_LIST]);
        break;
      }
      MUTEERROOSTER(app);
      break;
  }
}

// Printen: the screen's cross table and the printed reports, each after its heading lines.
void printingMenu(App& app, int sub) {
  Globals& g = app.g;
  if (sub == 0) return;
  g.UITZONDERING = false;
  switch (sub) {
    case 1:
      BEELDPRINT(app, true, 66);
      break;
    case 2:
      withHeading(app, [&] { PRINTERSTAND(app, 1, 80); });
      break;
    case 3:
      withHeading(app, [&] { PRINTERSTAND(app, 0, 75); });
      break;
    case 4:
      withHeading(app, [&] { PRINTERSTAND(app, 1, 81); });
      break;
    case 5:
      withHeading(app, [&] { SERIEPRINT(app); });
      break;
    case 6:
      PRINTRONDES(app);
      break;
    case 7:
      withHeading(app, [&] { VOORTSCHRIJDING(app); });
      break;
    case 8:
      if (PRINTERKLAAR(app.ui)) PrinterOutput(app.ui).write("\x0c").line();
      break;
    case 9:
      withHeading(app, [&] {
        g.UITZONDERING = true;
        PRINTERSTAND(app, 1, 80);
      });
      break;
  }
}

}  // namespace

void dispatchFull(App& app, char& ANTWOORD) {
  const int sub = app.menu.SUBKEUZE;
  switch (app.menu.HOOFDKEUZE) {
    case 0:
      kode(app) = KODETYPE::ESC;
      break;
    case 1:
      competitionMenu(app, sub, ANTWOORD);
      break;
    case 2:
      playersMenu(app, sub);
      break;
    case 3:
      resultsMenu(app, sub);
      break;
    case 4:
      pairingMenu(app, sub);
      break;
    case 5:
      printingMenu(app, sub);
      break;
    case 6:
      if (sub == 1) shellEscape(app);
      if (sub == 2) kode(app) = KODETYPE::F2;
      break;
  }
}

void dispatchSmall(App& app) {
  const int sub = app.menu.SUBKEUZE;
  switch (app.menu.HOOFDKEUZE) {
    case 0:
      kode(app) = KODETYPE::ESC;
      break;
    case 1:
      if (sub == 1) LADEN(app);
      if (sub == 2) WISSELKOMP(app);
      if (sub == 3) CONVERTEREN(app);
      break;
    case 2:
      if (sub == 1) MSDOSSHELL(app.ui);
      if (sub == 2) kode(app) = KODETYPE::F2;
      break;
  }
}

}  // namespace dam
