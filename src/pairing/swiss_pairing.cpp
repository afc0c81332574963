/*
 * Leads the operator from the standings to a finished Swiss round. ZWITVOORB first makes sure the
 * standings are usable, builds a PairingInput from them, lets players be marked absent, and
 * settles an odd count and unequal games before pairSwiss starts. The search reports back through
 * the SearchControl of a SearchScreen, which draws the pairs and polls for Esc, and, when
 * debugging, through a TraceFile. A pairing that is found goes to KLAARMELDING and on to
 * ROOSTERPRINTEN; the other outcomes end without storing a round.
 */
#include "pairing/swiss_pairing.h"

#include <algorithm>
#include <span>

#include "frame/heading.h"
#include "pairing/bye.h"
#include "pairing/swiss_print.h"
#include "results/standings_dialog.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

// Withdrawn players carry this code; set here, it keeps them out of later rounds too.
constexpr std::string_view WITHDRAWN = "$$";
// The trace is appended to its file in blocks of about this size.
constexpr std::size_t TRACE_BLOCK = 64 * 1024;
// The pair of a level: two names of 18 positions (longer names stand in full) and "-".
constexpr int PAIR_TEXT = 41;

// A text right-aligned in `width` positions; a longer text is written whole.
std::string rightAlignedText(const std::string& s, int width) {
  // The lengths are compared before subtracting because both are unsigned, and a longer text would
  // wrap to a huge count of blanks. Six characters in width 18 get 12 blanks in front.
  const auto w = static_cast<std::size_t>(width);
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// Where the pair of a level (1-based) stands on the screen.
void levelPosition(int level, int& x, int& y) {
  // Two columns of twenty levels share rows 4 to 23: level 1 is at (1,4), level 20 at (1,23),
  // level 21 at (40,4) and level 40 at (40,23). Higher levels would run further down, so show()
  // stops at 40.
  if (level <= 20) {
    x = 1;
    y = level + 3;
  } else {
    x = 40;
    y = level - 17;
  }
}

// "Aanwezig:  12 spelers. Wijzigen: " on a cleared row 25.
void presentLine(App& app, int present) {
  Console& con = app.ui.con;
  con.GOTOXY(1, 25);
  con.CLREOL();
  con.write(app.VT[txt::PRESENT_COUNT] + rightAligned(present, 3) +
            app.VT[txt::PRESENT_COUNT_CHANGE]);
}

}  // namespace

void yesNoField(App& app, const std::string& deflt) {
  Ui& ui = app.ui;
  ui.io.SHOW_EERSTE = false;
  yesNoAnswer(ui, deflt, app.VT[txt::YES_LETTER], app.VT[txt::NO_LETTER]);
  ui.io.SHOW_EERSTE = true;
}

// Reads the answer that the last field left in the Ui, so call it before another question is
// asked.
bool answeredYes(const App& app) { return typedAnswer(app.ui, app.VT[txt::YES_LETTER]); }

void anotherPlayerAnswer(App& app) {
  HelpTextScope help(app.ui.kit, txt::HELP_Q_MORE_ABSENT);
  yesNoField(app, app.VT[txt::NO_LETTER]);
  if (typedAnswer(app.ui, app.VT[txt::NO_LETTER])) {
    app.ui.con.GOTOXY(1, 3);
    CLREOSC(app.ui);
  }
}

void oddCountMessage(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const Texts& VT = app.VT;
  con.GOTOXY(1, 3);
  CLREOSC(ui);
  con.writeln(VT[txt::ODD_PRESENT] + VT[txt::ODD_PRESENT_END]);
  con.writeln(VT[txt::ODD_ADVICE] + VT[txt::ODD_ADVICE_END]);
  con.writeln();
  con.write(VT[txt::PRESS_ENTER]);
  INTOETS(ui, KARSET{13});
}

void unequalGamesWarning(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const Texts& VT = app.VT;
  con.GOTOXY(1, 3);
  CLREOSC(ui);
  con.writeln(VT[txt::UNEQUAL_GAMES] + VT[txt::UNEQUAL_GAMES_END]);
  con.writeln(VT[txt::RESULTS_MISSING] + VT[txt::RESULTS_MISSING_END]);
  con.writeln(VT[txt::INCOMPLETE_STANDING] + VT[txt::INCOMPLETE_STANDING_END]);
  con.writeln();
}

void standingsFirst(App& app, int title) {
  const DAMKOMP60& b = app.g.B;
  // Both tests are needed: the flag alone does not prove that the order is valid, and the dialogue
  // later turns player numbers into places.
  if (b.GESORTEERD && PairingInput::from(b).validOrder()) return;
  SORTVOORB(app, 0);
  app.ui.con.CLRSCR();
  KOP(app, app.VT[title]);
}

SearchScreen::SearchScreen(App& app, Figure figure, const SearchPace& pace)
    : app_(app), figure_(figure) {
  // The callbacks capture this, so the object must stay alive and at the same address while a
  // search uses control().
  control_.interval = pace.interval;
  control_.maxSteps = pace.maxSteps;
  control_.progress = [this](const SearchProgress& p) { show(p); };
  control_.stop = [this] { return stopAsked(); };
  control_.error = [this](int text) { WFOUT(app_.ui, app_.VT[text]); };
}

void SearchScreen::show(const SearchProgress& p) {
  Ui& ui = app_.ui;
  Console& con = ui.con;
  const DAMKOMP60& b = app_.g.B;
  const int x0 = con.WHEREX(), y0 = con.WHEREY();
  const int levels = std::min(static_cast<int>(p.current.size()), 40);
  int x = 1, y = 1;
  // Levels given up since the last view are blanked first: the other column may share a cell.
  for (int k = levels + 1; k <= shownLevels_; ++k) {
    levelPosition(k, x, y);
    con.GOTOXY(x, y);
    con.write(std::string(static_cast<std::size_t>(std::min(PAIR_TEXT, 81 - x)), ' '));
  }
  for (int k = 1; k <= levels; ++k) {
    const Pair& pr = p.current[static_cast<std::size_t>(k - 1)];
    levelPosition(k, x, y);
    // Two names of 18 and the dash make 37 characters, padded to 41; longer texts are cut there.
    // The left column thus reaches column 41 while the right one starts at 40, and drawing in
    // ascending order lets level 21 overwrite the two cells it shares with level 1.
    std::string text = rightAlignedText(playerName(b, pr.white), 18) + "-" +
                       rightAlignedText(playerName(b, pr.black), 18);
    text.resize(static_cast<std::size_t>(std::min(PAIR_TEXT, 81 - x)), ' ');
    con.GOTOXY(x, y);
    con.write(text);
  }
  shownLevels_ = levels;
  if (figure_ == Figure::Window) {
    con.GOTOXY(70, 3);
    con.write(rightAligned(p.limit, 2));
  } else {
    con.GOTOXY(25, 25);
    con.write(rightAligned(p.steps, 6) + "     ");
  }
  con.GOTOXY(x0, y0);
  KLOK(ui);
  con.flushSoon();
}

bool SearchScreen::stopAsked() {
  Ui& ui = app_.ui;
  Console& con = ui.con;
  if (!con.KEYPRESSED()) return false;
  const uint8_t c = con.READKEY();
  if (c == 0) {
    con.READKEY();  // the scan code of an extended key: no meaning here
    return false;
  }
  if (c != key::ESC) return false;
  const int x0 = con.WHEREX(), y0 = con.WHEREY();
  // The question overwrites row 25 in the middle of a search, so the screen is stored first and
  // put back afterwards. The answer is read before the restoring calls touch the Ui.
  STORESCREEN(ui);
  con.GOTOXY(1, 25);
  con.CLREOL();
  con.write(app_.VT[txt::STOP_SEARCH_PROMPT] + app_.VT.yesNoSuffix());
  HelpTextScope help(ui.kit, txt::HELP_Q_STOP_SEARCH);
  yesNoField(app_, app_.VT[txt::NO_LETTER]);
  const bool stop = answeredYes(app_);
  VULDEF(ui);
  RESTORESCREEN(ui);
  con.GOTOXY(x0, y0);
  return stop;
}

TraceFile::TraceFile(Ui& ui, const Texts& VT)
    : ui_(ui),
      traceCreateError_(VT.orDefault(txt::TRACE_CREATE_ERROR, "Fout bij aanmaken van ")),
      traceWriteError_(VT.orDefault(txt::TRACE_WRITE_ERROR, "Fout bij schrijven van ")) {
  // Writing an empty span drops an earlier trace, so later appends start from nothing. After a
  // failure good_ stays false, which turns line() and flush() into no-ops.
  if (ui_.os.writeFile(TRACE_FILE, std::span<const uint8_t>()) != platform::FileStatus::Ok) {
    WFOUT(ui_, traceCreateError_ + TRACE_FILE);
    good_ = false;
  }
}

void TraceFile::line(std::string_view text) {
  if (!good_) return;
  pending_.append(text);
  pending_.push_back('\n');
  if (pending_.size() >= TRACE_BLOCK) flush();
}

void TraceFile::flush() {
  if (!good_ || pending_.empty()) return;
  if (ui_.os.appendFile(TRACE_FILE, pending_) != platform::FileStatus::Ok) {
    good_ = false;
    WFOUT(ui_, traceWriteError_ + TRACE_FILE);
  }
  pending_.clear();
}

void KLAARMELDING(App& app, const SwissResult& r, int bye) {
  Ui& ui = app.ui;
  const int round = r.MAXWEDSTR + 1;
  BEEP(ui);
  int x = 0, y = 0;
  WINFOIN(ui, app.VT[txt::PRESS_A_KEY], x, y);
  // This also drops keys typed ahead, so they cannot answer the print question that ROOSTERPRINTEN
  // asks next.
  waitForKey(ui);
  WINFOUIT(ui);
  ROOSTERPRINTEN(app, static_cast<int16_t>(round), r.VOLG, r.WEDSTRIJD, bye);
}

void ZWITVOORB(App& app, const PlayerScreens& players) { ZWITVOORB(app, players, SearchPace{}); }

void ZWITVOORB(App& app, const PlayerScreens& players, const SearchPace& pace) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const Texts& VT = app.VT;
  DAMKOMP60& b = app.g.B;

  con.CLRSCR();
  KOP(app, VT[txt::SWISS_PAIRING_TITLE]);
  standingsFirst(app, txt::SWISS_PAIRING_TITLE);

  PairingInput in = PairingInput::from(b);
  // Absence is marked in this local input and lasts for this pairing only. The count must follow
  // each change of in.absent, because the loop and the odd-count check rely on it.
  int present = markWithdrawn(in);

  con.GOTOXY(1, 3);
  con.writeln(VT[txt::WITHDRAWN_CODE] + " " + std::string(WITHDRAWN) + VT[txt::WITHDRAWN_CODE_END]);
  con.writeln();
  con.write(VT[txt::ABSENT_THIS_ROUND_PROMPT] + VT[txt::ABSENT_THIS_ROUND_PROMPT_END]);
  HelpTextScope absentHelp(ui.kit, txt::HELP_Q_ABSENT_OR_WITHDRAWN);
  yesNoField(app, VT[txt::NO_LETTER]);
  while (answeredYes(app) && present > 0) {
    if (players.DRUKSPELERSAF) players.DRUKSPELERSAF(app, 1, 40);
    presentLine(app, present);
    // Cleared first so that no earlier choice is reused: without a lookup it stays 0, J becomes 0
    // and no mark changes.
    app.g.NRSPELER = 0;
    if (players.HAALNAAM) players.HAALNAAM(app, 50, 25);
    const int p = app.g.NRSPELER;
    const int J = p > 0 ? in.placeOf(p) : 0;
    if (J > 0) {
      int x = 0, y = 0;
      WINFOIN(ui,
              VT[txt::PRESENCE_PLAYER_PREFIX] + b.SPELER[p].NAAM.str() +
                  VT[txt::PRESENCE_PLAYER_SUFFIX],
              x, y);
      setItems(ui.sel,
               {VT[txt::PRESENCE_ABSENT], VT[txt::PRESENCE_WITHDRAWN], VT[txt::PRESENCE_PRESENT]},
               SELEKT_NUMMERS);
      const uint8_t item = DUWMENU(ui, 5, 5, 0, 0);
      WINFOUIT(ui);
      switch (item) {
        case 1:
        case 2:
          // The count moves only when the mark flips: marking the same player absent twice takes
          // 12 to 11 and leaves it there.
          if (!in.absent[J]) --present;
          in.absent[J] = true;
          if (item == 2) b.SPELER[p].KORT = std::string(WITHDRAWN);
          break;
        case 3:
          if (in.absent[J]) ++present;
          in.absent[J] = false;
          break;
        default:
          break;
      }
    }
    presentLine(app, present);
    anotherPlayerAnswer(app);
  }

  // absentHelp lives until the function returns, so its text is switched off by hand once its
  // question is over.
  ui.kit.helpText = 0;
  if (!oddCountSettled(app, in, present)) return;
  if (gamesDifferBeyondSatOut(app, in)) {
    unequalGamesWarning(app);
    setItems(ui.sel, {VT[txt::DO_NOT_PAIR], VT[txt::PAIR_ANYWAY]}, SELEKT_NUMMERS);
    HelpTextScope help(ui.kit, txt::HELP_Q_PAIR_ANYWAY);
    // Only the second item goes on; every other menu result ends the dialogue before a search
    // starts.
    if (DUWMENU(ui, 5, 7, 0, 0) != 2) return;
    con.GOTOXY(1, 3);
    CLREOSC(ui);
  }

  std::unique_ptr<TraceFile> trace;
  if (app.g.KON.DEBUG) trace = std::make_unique<TraceFile>(ui, VT);
  SwissOptions opt;
  // Any difference reported above has been accepted by the operator by now.
  opt.acceptUnequal = true;
  opt.DEBUG = trace != nullptr;
  opt.plain = pace.plain;
  if (trace) opt.trace = [&trace](std::string_view line) { trace->line(line); };

  con.GOTOXY(1, 3);
  CLREOSC(ui);
  con.GOTOXY(1, 25);
  con.write(VT[txt::PAIRING_BUSY]);
  SearchScreen screen(app, SearchScreen::Figure::PairsTried, pace);
  const SwissResult r = pairSwiss(in, opt, screen.control());
  // TraceFile does not write on destruction, so the last lines, short of a full block, reach the
  // file only through this call.
  if (trace) trace->flush();
  // The search is over: its busy line and counter go before anything else is asked.
  con.GOTOXY(1, 25);
  con.CLREOL();

  switch (r.outcome) {
    case PairingOutcome::Paired:
      KLAARMELDING(app, r, in.bye);
      break;
    case PairingOutcome::NothingToPair:  // everybody absent: no round to store
    case PairingOutcome::Stopped:        // the operator stopped the search
      break;
    default:
      WFOUT(ui, VT[txt::NO_COMPLETE_PAIRING]);
      break;
  }
}

}  // namespace dam
