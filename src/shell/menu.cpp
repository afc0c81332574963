#include "shell/menu.h"

#include <span>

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

namespace {

void alreadyOpen(App& app, char&) { WFOUT(app.ui, app.VT[txt::COMPETITION_ALREADY_OPEN]); }
void closeCompetition(App& app, char& ANTWOORD) {
  STOPPEN(app);
  ANTWOORD = 'S';
}

// A player item always counts as a normal end, also when it was left with Esc.
template <void (*Op)(App&)>
void playerItem(App& app, char&) {
  Op(app);
  kode(app) = KODETYPE::NORM;
}
void settings(App& app) { MUTSUBKOMP(app, 0); }
void names(App& app) { VOERNAAM(app, 1, 1); }
void deleteOne(App& app) {
  if (app.g.B.AANTAL_SPELERS > 0)
    DELNAAM(app);
  else
    WFOUT(app.ui, app.VT[txt::SUB_HAS_NO_PLAYERS]);
}

// The result items need players; a totals sub-competition takes only the play-off places.
bool normalSub(const Globals& g) {
  return g.SUBNR >= 1 && g.SUBNR <= AANTAL_SUB && !g.A.SUBKOMP[g.SUBNR].TELKOMP;
}
template <void (*Op)(App&)>
void resultItem(App& app, char&) {
  if (app.g.B.AANTAL_SPELERS > 0) Op(app);
}
void byRound(App& app) {
  if (normalSub(app.g)) INVWED(app, EntryServices{&HAALNAAM, &INVOERKOMP});
}
void playoff(App& app) { BARRAGEINVOER(app, &HAALNAAM); }
void matrix(App& app) {
  if (normalSub(app.g)) INVMATRIX(app);
}

// Making and changing the pairing of a round needs the real sub-competition.
template <void (*Op)(App&)>
void roundItem(App& app, char&) {
  if (isPreviousListView(app.g))
    WFOUT(app.ui, app.VT[txt::NOT_ON_OLD_LIST]);
  else
    Op(app);
}
void makePairing(App& app) {
  if (scoringSystem(app.g.B.SOORTKOMP) != ScoringSystem::Points)
    MAAKROOSTER(app, PlayerScreens{&HAALNAAM, &DRUKSPELERSAF});
  else
    STANDROOSTER(app);
}

// The printouts: each starts with the whole standings, not only the exceptional pairs.
template <void (*Op)(App&)>
void printItem(App& app, char&) {
  app.g.UITZONDERING = false;
  Op(app);
}
void crossTable(App& app) { BEELDPRINT(app, true, 66); }
void standings(App& app) {
  withHeading(app, [&] { PRINTERSTAND(app, 1, 80); });
}
void categories(App& app) {
  withHeading(app, [&] { PRINTERSTAND(app, 0, 75); });
}
void shortStandings(App& app) {
  withHeading(app, [&] { PRINTERSTAND(app, 1, 81); });
}
void allSubs(App& app) {
  withHeading(app, [&] { SERIEPRINT(app); });
}
void progress(App& app) {
  withHeading(app, [&] { VOORTSCHRIJDING(app); });
}
void formFeed(App& app) {
  if (PRINTERKLAAR(app.ui)) PrinterOutput(app.ui).write("\x0c").line();
}
void exceptions(App& app) {
  withHeading(app, [&] {
    app.g.UITZONDERING = true;
    PRINTERSTAND(app, 1, 80);
  });
}

template <void (*Op)(App&)>
void plain(App& app, char&) {
  Op(app);
}
void commandShell(App& app, char&) { MSDOSSHELL(app.ui); }
void leave(App& app, char&) { kode(app) = KODETYPE::F2; }

using namespace txt;

// A row per main item: the item, then its lines.
const MenuLine kFullMenu[] = {
    {MENU_COMPETITION},
    {MENU_OPEN_COMPETITION, alreadyOpen},
    {MENU_CLOSE_COMPETITION, closeCompetition},
    {MENU_SWITCH_SUB, plain<WISSELKOMP>},
    {MENU_CONVERT, plain<CONVERTEREN>},
    {MENU_PLAYERS},
    {MENU_SUB_SETTINGS, playerItem<settings>},
    {MENU_ENTER_NAMES, playerItem<names>},
    {MENU_INSERT_PLAYER, playerItem<INVOEGNAAM>},
    {MENU_DELETE_PLAYER, playerItem<deleteOne>},
    {MENU_RESULTS},
    {MENU_RESULTS_BY_ROUND, resultItem<byRound>},
    {MENU_PLAYOFF_RESULTS, resultItem<playoff>},
    {MENU_RESULTS_MATRIX, resultItem<matrix>},
    {MENU_PAIRING},
    {MENU_CONSOLIDATE, plain<KONSOLIDATIE>},
    {MENU_PREVIOUS_LIST, plain<OUDLIJST>},
    {MENU_MAKE_PAIRING, roundItem<makePairing>},
    {MENU_EDIT_SCHEDULE, roundItem<MUTEERROOSTER>},
    {MENU_PRINT},
    {MENU_CROSS_TABLE, printItem<crossTable>},
    {MENU_STANDINGS_WITH_CROSS_TABLE, printItem<standings>},
    {MENU_CATEGORY_STANDINGS, printItem<categories>},
    {MENU_SHORT_STANDINGS, printItem<shortStandings>},
    {MENU_ALL_SUBS, printItem<allSubs>},
    {MENU_ROUND_RESULTS, printItem<PRINTRONDES>},
    {MENU_PROGRESS_CHART, printItem<progress>},
    {MENU_FORM_FEED, printItem<formFeed>},
    {MENU_STANDINGS_EXCEPTIONS, printItem<exceptions>},
    {MENU_OTHER},
    {MENU_COMMAND_SHELL, plain<shellEscape>},
    {MENU_EXIT, leave},
};

const MenuLine kSmallMenu[] = {
    {MENU_COMPETITION},
    {MENU_OPEN_COMPETITION, plain<LADEN>},
    {MENU_NEW_COMPETITION, plain<WISSELKOMP>},
    {MENU_SMALL_CONVERT, plain<CONVERTEREN>},
    {MENU_OTHER},
    {MENU_COMMAND_SHELL, commandShell},
    {MENU_EXIT, leave},
};

void fill(App& app, std::span<const MenuLine> menu) {
  MENUDESC& d = app.menu.THEMENU;
  d.fill(PString<30>{});
  int line = 1;
  for (const MenuLine& l : menu) d[line++] = app.VT[l.text];
  d[line] = "\\\\";
  app.menu.PM.TOPX = 1;
  app.menu.PM.TOPY = 3;
  app.menu.PM.STYLE = 1;
}

// Runs the command of the choice in HOOFDKEUZE/SUBKEUZE; main item 0 is Esc on the bar.
void dispatch(App& app, std::span<const MenuLine> menu, char& ANTWOORD) {
  if (app.menu.HOOFDKEUZE == 0) {
    kode(app) = KODETYPE::ESC;
    return;
  }
  if (MenuCommand c = menuCommand(menu, app.menu.HOOFDKEUZE, app.menu.SUBKEUZE)) c(app, ANTWOORD);
}

}  // namespace

std::span<const MenuLine> fullMenu() { return kFullMenu; }
std::span<const MenuLine> smallMenu() { return kSmallMenu; }

MenuCommand menuCommand(std::span<const MenuLine> menu, int main, int sub) {
  int m = 0, s = 0;
  for (const MenuLine& l : menu) {
    if (!l.command) {
      ++m;
      s = 0;
    } else if (m == main && ++s == sub) {
      return l.command;
    }
  }
  return nullptr;
}

void DEFINEMENU(App& app) { fill(app, kFullMenu); }
void DEFINEKLEINMENU(App& app) { fill(app, kSmallMenu); }

void dispatchFull(App& app, char& ANTWOORD) { dispatch(app, kFullMenu, ANTWOORD); }

void dispatchSmall(App& app) {
  char unused = ' ';
  dispatch(app, kSmallMenu, unused);
}

}  // namespace dam
