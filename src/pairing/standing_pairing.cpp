/*
 * Carries the pairing dialogue from the absent players to the result, in two numberings: absences
 * and GEKOPPELD go by place in the standing, while names and games go by player number. SORTNR
 * turns a place into a player and placeOf does the reverse. MAAKROOSTER marks the absent places in
 * a PairingInput, passes the checks that may end it early, and runs pairByStanding; only a found
 * pairing reaches DRUKINDELING.
 */
#include "pairing/standing_pairing.h"

#include <algorithm>
#include <vector>

#include "base/cp437.h"
#include "frame/heading.h"
#include "pairing/bye.h"
#include "pairing/standing_search.h"
#include "pairing/swiss_print.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

int playerCount(const DAMKOMP60& b) { return std::min<int>(b.AANTAL_SPELERS, MAXSPEL); }

// Gives 0 when nobody has played, which makes the next round 1.
int largestWedstr(const DAMKOMP60& b) {
  int m = 0;
  for (int p = 1; p <= playerCount(b); ++p) m = std::max<int>(m, b.SPELER[p].WEDSTR);
  return m;
}

}  // namespace

void DRUKINDELING(App& app, const Arr<uint8_t, 1, MAXSPEL>& GEKOPPELD, int bye) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const DAMKOMP60& b = app.g.B;
  const int n = playerCount(b);
  const int round = 1 + largestWedstr(b);

  con.GOTOXY(1, 3);
  CLREOSC(ui);
  con.write(app.VT[txt::PRINT_PAIRING_PROMPT]);
  {
    HelpTextScope help(ui.kit, txt::HELP_Q_PRINT_PAIRING);
    yesNoField(app, app.VT[txt::YES_LETTER]);
  }
  const bool printing = typedAnswer(ui, app.VT[txt::YES_LETTER]);

  std::vector<Pair> pairs;
  for (int i = 1; i <= n; ++i) {
    const int partner = GEKOPPELD[i];
    // A pair stands at both its places, so only the lower one counts: for places 1 and 4, i = 1
    // takes it and i = 4 skips it. Free (0) and absent (255) places drop out here too.
    if (partner <= i || partner >= 255 || partner > n) continue;
    const int white = b.SORTNR[i], black = b.SORTNR[partner];
    if (white < 1 || white > n || black < 1 || black > n) continue;
    pairs.push_back(kleurRegel(white, black, b.SPELER[white].KLEURVERH, b.SPELER[black].KLEURVERH));
  }
  // Called whatever the answer; that answer only sets `printing`.
  presentPairing(app, pairs, round, printing, GameLineStyle{txt::GAME_LABEL, 3}, bye);
}

void MAAKROOSTER(App& app, const PlayerScreens& players) {
  MAAKROOSTER(app, players, SearchPace{});
}

void MAAKROOSTER(App& app, const PlayerScreens& players, const SearchPace& pace) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const Texts& VT = app.VT;
  const DAMKOMP60& b = app.g.B;

  if (scoringSystem(b.SOORTKOMP) == ScoringSystem::Swiss) {
    // Up to 20 games the Swiss pairing starts at once; from 21 on the operator chooses, and any
    // choice but the first goes on by standing.
    if (largestWedstr(b) <= 20) {
      ZWITVOORB(app, players, pace);
      return;
    }
    ui.sel.SELEKTRIJ[1] = VT[txt::PAIRING_SWISS];
    ui.sel.SELEKTRIJ[2] = VT[txt::PAIRING_BY_STANDING];
    ui.sel.SELEKTRIJ[3] = std::string(SELEKT_EINDE);
    if (DUWMENU(ui, 1, 3, 0, 0) == 1) {
      ZWITVOORB(app, players, pace);
      return;
    }
  }

  con.CLRSCR();
  KOP(app, VT[txt::MENU_MAKE_PAIRING]);
  standingsFirst(app, txt::MENU_MAKE_PAIRING);

  PairingInput in = PairingInput::from(b);
  int present = in.n;

  con.GOTOXY(1, 3);
  con.write(VT[txt::ANY_ABSENT_PROMPT]);
  HelpTextScope absentHelp(ui.kit, txt::HELP_Q_ABSENT);
  yesNoField(app, VT[txt::NO_LETTER]);
  while (answeredYes(app) && present > 0) {
    if (players.DRUKSPELERSAF) players.DRUKSPELERSAF(app, 1, 40);
    con.GOTOXY(1, 25);
    con.CLREOL();
    con.write(VT[txt::ABSENT_PLAYER_PROMPT]);
    // Reset so that leaving the name entry without a choice gives 0, not the player chosen before.
    app.g.NRSPELER = 0;
    if (players.HAALNAAM) players.HAALNAAM(app, 25, 25);
    const int p = app.g.NRSPELER;
    const int J = p > 0 ? in.placeOf(p) : 0;
    // Naming the same player twice must not lower `present` twice, as the checks below rely on
    // that count.
    if (J > 0 && !in.absent[J]) {
      in.absent[J] = true;
      --present;
    }
    con.GOTOXY(1, 25);
    con.CLREOL();
    con.write(VT[txt::MORE_ABSENT_PROMPT]);
    anotherPlayerAnswer(app);
  }

  ui.kit.helpText = 0;
  if (!oddCountSettled(app, in, present)) return;
  if (gamesDifferBeyondSatOut(app, in)) {
    unequalGamesWarning(app);
    con.write(VT[txt::PAIR_ANYWAY_PROMPT]);
    HelpTextScope help(ui.kit, txt::HELP_Q_PAIR_ANYWAY);
    yesNoField(app, VT[txt::NO_LETTER]);
    if (!answeredYes(app)) return;
  }

  SearchScreen screen(app, SearchScreen::Figure::Window, pace);
  if (present > 0) {
    con.CLRSCR();
    KOP(app, VT[txt::MENU_MAKE_PAIRING]);
    con.GOTOXY(1, 2);
    STREEP(ui, box::DOUBLE_RULE, 80);
    con.GOTOXY(1, 3);
  }
  StandingOptions opt;
  // The operator has already agreed to unequal games above, so the search must not refuse them
  // again.
  opt.acceptUnequal = true;
  opt.plain = pace.plain;
  const StandingResult r = pairByStanding(in, opt, screen.control());

  switch (r.outcome) {
    case PairingOutcome::Paired:
      DRUKINDELING(app, r.GEKOPPELD, in.bye);
      break;
    case PairingOutcome::NothingToPair:  // everybody absent: nothing to show or store
    case PairingOutcome::Stopped:        // the operator stopped the search
      break;
    // Refused input and a search without result end in the same message.
    default:
      WFOUT(ui, VT[txt::NO_COMPLETE_PAIRING]);
      break;
  }
}

}  // namespace dam
