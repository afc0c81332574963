// The results matrix: the cross table typed row by row, and clearing all results.
#include "results/matrix_entry.h"

#include <memory>
#include <string>
#include <vector>

#include "base/number_format.h"
#include "core/init.h"
#include "frame/heading.h"
#include "standings/standings.h"
#include "store/games.h"
#include "store/store.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/toolkit/getkey.h"
#include "ui/windows.h"

namespace dam {
namespace {

constexpr int kFirstRow = 8;
constexpr int kLastRow = 23;
constexpr char kBackspace = 8;
constexpr char kEsc = 27;
constexpr int kLeaveListColumn = 28;  // where the list of the leave question stands
constexpr uint8_t kF1Scan = 59;       // the scan code after the 0 of an extended key

struct Pos {
  int x = 1, y = 1;
};

// Asks on row 25 whether all results of the loaded sub-competition may go.
bool clearingConfirmed(App& app) {
  Console& con = app.ui.con;
  const Globals& g = app.g;
  con.GOTOXY(1, 25);
  con.CLREOL();
  con.write(app.VT[txt::CLEAR_RESULTS_OF] + g.A.SUBKOMP[realSubNumber(g)].NAAM.str() +
            app.VT[txt::CLEAR_RESULTS_END] + app.VT.yesNoSuffix());
  HelpTextScope help(app.ui.kit, txt::HELP_Q_CLEAR_RESULTS);
  const bool yes = confirmDestructive(app.ui, app.VT[txt::YES_LETTER], app.VT[txt::NO_LETTER]);
  con.GOTOXY(1, 25);
  con.CLREOL();
  return yes;
}

// Esc during the entry: what to do with the rows typed so far. Keep: the rows confirmed so far
// stay, the row being typed goes back to what it was before it; put back: the whole
// sub-competition as it was when the entry began. Go on (or Esc in the list): the entry goes
// on where it was.
enum class Leave { GoOn, Keep, PutBack };

Leave leaveQuestion(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const int x = con.WHEREX(), y = con.WHEREY();
  // The question on row 3, above the hints; the list beside it (the list's prompt is row 25).
  con.GOTOXY(1, 3);
  HVIN(ui);
  con.write(app.VT[txt::MATRIX_LEAVE_PROMPT].substr(0, kLeaveListColumn - 2));
  HVUIT(ui);
  setItems(ui.sel,
           {app.VT[txt::MATRIX_LEAVE_KEEP], app.VT[txt::MATRIX_LEAVE_PUT_BACK],
            app.VT[txt::MATRIX_LEAVE_GO_ON]},
           SELEKT_NUMMERS);
  const int c = DUWMENU(ui, kLeaveListColumn, 3, 0, 0);
  con.GOTOXY(1, 3);
  con.CLREOL();
  con.GOTOXY(x, y);
  if (c == 1) return Leave::Keep;
  if (c == 2) return Leave::PutBack;
  return Leave::GoOn;
}

}  // namespace

// Reads the cells themselves, not the stored counters, which are stale during entry. A row with a
// win, a draw and an empty cell gives 2 games and 3 points.
RowTotal rowTotal(const DAMKOMP60& b, bool totals, int i) {
  RowTotal t;
  for (int k = 1; k <= b.AANTAL_SPELERS; ++k) {
    if (!isGame(b, i, k, totals)) continue;
    ++t.games;
    t.points += b.SPELER[i].RESULT[k];
  }
  return t;
}

void setMatrixCell(DAMKOMP60& b, int i, int k, uint8_t code) {
  // VOERMATRIX relies on this: stepping back can put the cursor on the diagonal, and a result
  // typed there must store nothing.
  if (i == k) return;
  b.SPELER[i].RESULT[k] = code;
  b.SPELER[k].RESULT[i] = code <= RES_WINST ? static_cast<uint8_t>(RES_WINST - code) : RES_GEEN;
}

void WISMATRIX(App& app) {
  int x = 0, y = 0;
  WINFOIN(app.ui, app.VT[txt::MATRIX_ALL_CLEARED], x, y);
  // Runs over every player slot, also those above AANTAL_SPELERS, so no old result is left in an
  // unused slot.
  for (auto& s : app.g.B.SPELER) {
    s.RESULT.fill(RES_GEEN);
    s.KLEURVERH = 0;
  }
  INITTOT(app);
  WINFOUIT(app.ui);
}

void VOERMATRIX(App& app) {
  Ui& ui = app.ui;
  HelpScope help(ui.kit, HelpTopic::Matrix);
  Console& con = ui.con;
  DAMKOMP60& b = app.g.B;
  const int n = b.AANTAL_SPELERS;
  const bool totals = loadedIsTotals(app.g);

  con.CLRSCR();
  KOP(app, app.VT[txt::MATRIX_TITLE]);
  con.GOTOXY(1, 4);
  con.write(app.VT[txt::MATRIX_HINT]);
  con.writeln();
  con.write(app.VT[txt::MATRIX_KEYS_LABEL]);
  HVIN(ui);
  con.write(app.VT[txt::MATRIX_KEYS]);
  HVUIT(ui);
  con.writeln();
  con.write(app.VT[txt::MATRIX_KEYS_MEANING]);
  con.writeln();

  // Esc and the first byte of an extended key (F1) are read too.
  const KARSET keys = KARSET::of(std::string("012.*") + kBackspace + kEsc + '\0');
  std::vector<Pos> pos(n + 2);
  const DAMKOMP60 onEntry = b;
  for (int i = 1; i <= n; ++i) {
    SPELERREC60& me = b.SPELER[i];
    for (;;) {
      const DAMKOMP60 beforeRow = b;
      int row = con.WHEREY() + 1;
      if (row > kLastRow) {
        con.GOTOXY(1, kFirstRow);
        CLREOSC(ui);
        row = kFirstRow;
      }
      con.GOTOXY(1, row);
      con.CLREOL();
      con.write(me.NAAM.str());

      // The columns before the diagonal follow from the rows already entered.
      for (int k = 1; k < i; ++k) {
        pos[k] = {con.WHEREX(), con.WHEREY()};
        const uint8_t c = b.SPELER[k].RESULT[i];
        if (c <= RES_WINST) {
          me.RESULT[k] = static_cast<uint8_t>(RES_WINST - c);
          con.write(static_cast<char>('0' + (RES_WINST - c)));
        } else if (c == RES_GEEN) {
          me.RESULT[k] = RES_GEEN;
          con.write('.');
        } else {
          con.write(' ');  // a postponed game: nothing to show, the cell stays
        }
      }
      pos[i] = {con.WHEREX(), con.WHEREY()};
      con.write('*');
      me.RESULT[i] = RES_GEEN;
      me.KLEURVERH = 0;

      int k = i + 1;
      while (k <= n) {
        pos[k] = {con.WHEREX(), con.WHEREY()};
        const char c = INTOETS(ui, keys);
        if (c == '\0') {
          if (ui.con.READKEY() == kF1Scan) showHelpOf(ui.kit, HelpTopic::Matrix);
          continue;
        }
        if (c == kEsc) {
          const Leave leave = leaveQuestion(app);
          if (leave == Leave::GoOn) continue;
          if (leave == Leave::PutBack) {
            b = onEntry;
            return;
          }
          b = beforeRow;
          INITTOT(app);
          return;
        }
        if (c == kBackspace || c == '*') {
          if (c == '*') con.write('*');
          // Back one column without storing; before column 1 there is nothing, so the entry
          // goes on at column 2.
          k = k > 1 ? k - 1 : 2;
          if (k > n) break;
          con.GOTOXY(pos[k].x, pos[k].y);
          continue;
        }
        // The diagonal is never written (it keeps its mark); every other cell is written
        // together with its mirror.
        con.write(k == i ? '*' : c);
        setMatrixCell(b, i, k, c == '.' ? RES_GEEN : static_cast<uint8_t>(c - '0'));
        ++k;
      }

      BEEP(ui);
      const RowTotal t = rowTotal(b, totals, i);
      con.write(" " + rightAligned(t.games, 2) + "-" + rightAligned(t.points, 2) + " ");
      char answer = 'N';
      {
        HelpTextScope help(ui.kit, txt::HELP_Q_MATRIX_ROW);
        AKKOORD(ui, answer);
      }
      if (std::string(1, answer) == app.VT[txt::YES_LETTER]) {
        // The rows confirmed so far are kept by a hang-up, with the counters recounted as
        // leaving the matrix recounts them.
        auto counted = std::make_unique<DAMKOMP60>(b);
        recountGames(*counted, totals);
        commitState(app.g, *counted);
        break;
      }
    }
  }
  INITTOT(app);
}

void INVMATRIX(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  con.CLRSCR();
  KOP(app, app.VT[txt::MATRIX_TITLE]);
  con.GOTOXY(1, 20);
  INVIN(ui);
  STREEP(ui, ' ', 80);
  con.GOTOXY(1, 20);
  con.write(app.VT[txt::MATRIX_EXPLANATION_TITLE]);
  INVUIT(ui);
  con.GOTOXY(1, 21);
  con.write(app.VT[txt::MATRIX_EXPLAIN_ENTRY]);
  con.write(app.VT[txt::MATRIX_EXPLAIN_ENTRY_END]);
  con.writeln();
  con.write(app.VT[txt::MATRIX_EXPLAIN_CLEAR]);
  con.write(app.VT[txt::MATRIX_EXPLAIN_CLEAR_END]);

  setItems(
      ui.sel,
      {app.VT[txt::MATRIX_BACK_TO_MENU], app.VT[txt::MATRIX_CLEAR_ALL], app.VT[txt::MATRIX_ENTER]},
      SELEKT_LETTERS);
  switch (DUWMENU(ui, 2, 5, 0, 0)) {
    case 2:
      if (clearingConfirmed(app)) WISMATRIX(app);
      break;
    case 3:
      VOERMATRIX(app);
      break;
    // Both the back item and leaving the menu without a choice end here, with the results
    // unchanged.
    default:
      break;
  }
  VULDEF(ui);
}

}  // namespace dam
