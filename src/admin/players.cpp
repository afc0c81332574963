/*
 * Shows the players on a form of two columns of twenty lines, where they are entered, listed,
 * looked up and deleted. The form edits the records in app.g.B directly; the page editor hands
 * player and page start back by reference to a loop that calls it again until Esc. Input results
 * come back through the shared ui.io.INVOER, which the next field overwrites, so a key code needed
 * later is copied first. A lookup leaves its answer in app.g.NRSPELER, which deletion reads next.
 * commitState follows each finished line and each deletion.
 */
#include "admin/players.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "core/init.h"
#include "core/players.h"
#include "frame/heading.h"
#include "store/store.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/toolkit/getkey.h"
#include "ui/windows.h"

namespace dam {
namespace {

constexpr uint8_t kColumnMark = static_cast<uint8_t>(box::TOP_TEE);
constexpr uint8_t kDoubleBar = static_cast<uint8_t>(box::DOUBLE_BAR);
constexpr uint8_t kBar = static_cast<uint8_t>(box::BAR);
constexpr int kPage = 40;       // players on one page of the form
constexpr int kHalf = 20;       // players in one column
constexpr int kRightHalf = 39;  // column offset of the right half

// Puts a text into the cells in the current attribute, as it stands (a byte of a name read from
// a file never moves the cursor), and leaves the cursor behind it.
void putText(Ui& ui, int x, int y, std::string_view s) {
  Console& con = ui.con;
  int col = x;
  for (char c : s) {
    if (col > SCREEN_COLS) break;
    con.putCell(col++, y, static_cast<uint8_t>(c), con.TEXTATTR);
  }
  // After a text that reaches the right edge col is SCREEN_COLS + 1, so the cursor is held on the
  // last column.
  con.GOTOXY(std::min(col, SCREEN_COLS), y);
}

// Where player p of the page starting at t stands: the column offset and the row.
void place(int p, int t, int& offset, int& row) {
  // With t = 41, player 41 gives k = 0 and row 4 on the left, player 60 row 23; player 61 gives k
  // = 20 and starts again at row 4, 39 columns to the right.
  const int k = p - t;
  offset = k < kHalf ? 0 : kRightHalf;
  row = k < kHalf ? k + 4 : k - 16;
}

void drawTexts(App& app, const SPELERREC60& s, int offset, int row) {
  // The widths 20, 10 and 2 fill the space between the bars that KADERVOERNAAM draws; change them
  // together with its columns and the field lengths in VOERPAGINA.
  putText(app.ui, offset + 5, row, fitted(s.NAAM.str(), 20));
  putText(app.ui, offset + 26, row, fitted(s.PLAATS.str(), 10));
  putText(app.ui, offset + 37, row, fitted(s.KORT.str(), 2));
}

// An existing player's line in normal video, its number in high video.
void drawPlayer(App& app, int p, int offset, int row) {
  HVIN(app.ui);
  putText(app.ui, offset + 1, row, rightAligned(p, 3));
  HVUIT(app.ui);
  drawTexts(app, app.g.B.SPELER[p], offset, row);
}

// The text field of the form at (x, row) with `current` as default; stores only on Enter.
template <std::size_t N>
bool editText(Ui& ui, int x, int row, uint8_t length, PString<N>& current) {
  VULDEF(ui);
  ui.io.DEFAULT.TEKST = current.str();
  // INPUT takes the row before the column, the reverse of putText and GOTOXY. The key code stays
  // in INVOER.KODE for the caller.
  INPUT(ui, static_cast<uint8_t>(row), static_cast<uint8_t>(x), length, 0, 0);
  if (ui.io.INVOER.KODE != KODETYPE::NORM) return false;
  current = ui.io.INVOER.TEKST.str();
  return true;
}

}  // namespace

void KADERVOERNAAM(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  con.CLRSCR();
  KOP(app, app.VT[txt::ENTER_PLAYERS_TITLE]);
  // The last three columns are the first three moved by kRightHalf: 4, 25, 36 become 43, 64, 75.
  for (int col : {4, 25, 36, 43, 64, 75}) con.putCell(col, 2, kColumnMark, con.TEXTATTR);
  INVIN(ui);
  HVIN(ui);
  for (int base : {0, kRightHalf}) {
    putText(ui, base + 1, 3, app.VT[txt::COLUMN_NUMBER]);
    putText(ui, base + 5, 3, app.VT[txt::COLUMN_NAME]);
    putText(ui, base + 26, 3, app.VT[txt::COLUMN_PLACE]);
    putText(ui, base + 37, 3, app.VT[txt::COLUMN_CODE]);
  }
  HVUIT(ui);
  INVUIT(ui);
  for (int row = 3; row <= 23; ++row) {
    con.putCell(39, row, kDoubleBar, con.TEXTATTR);
    for (int col : {4, 25, 36, 43, 64, 75}) con.putCell(col, row, kBar, con.TEXTATTR);
  }
}

void TOONSPELERS(App& app, int t) {
  KADERVOERNAAM(app);
  const int n = app.g.B.AANTAL_SPELERS;
  for (int k = 0; k < kPage; ++k) {
    const int p = t + k;
    if (p < 1 || p > n || p > MAXSPEL) continue;
    int offset = 0, row = 0;
    place(p, t, offset, row);
    drawPlayer(app, p, offset, row);
  }
}

void VOERPAGINA(App& app, int& p, int& t) {
  Ui& ui = app.ui;
  DAMKOMP60& b = app.g.B;
  KODETYPE& last = ui.io.INVOER.KODE;
  // Esc makes the loop in VOERNAAM stop; with another code it would call again with the same bad
  // values. A distance of exactly kPage passes and is put on the first line below.
  if (p - t < 0 || p - t > kPage || t < 1 || t > MAXSPEL) {
    last = KODETYPE::ESC;
    return;
  }
  TOONSPELERS(app, t);
  KODETYPE kode = KODETYPE::NORM;
  do {
    const int n = b.AANTAL_SPELERS;
    // One line past the last player is allowed, for adding. Anything further returns to the top of
    // the page: with 5 players and t = 1, RECHTS from player 3 gives 23, which becomes 1.
    if (p > n + 1 || p > MAXSPEL || p - t >= kPage) p = t;
    int offset = 0, row = 0;
    place(p, t, offset, row);
    SPELERREC60& s = b.SPELER[p];

    INVIN(ui);
    putText(ui, offset + 1, row, rightAligned(p, 3));
    drawTexts(app, s, offset, row);
    const bool entered = editText(ui, offset + 5, row, 20, s.NAAM);
    // Copied because the place and code fields overwrite INVOER.KODE; Esc in one of those ends
    // that line only, not the form.
    kode = ui.io.INVOER.KODE;
    INVUIT(ui);
    if (p <= n) {
      drawPlayer(app, p, offset, row);
    } else {
      // The line was only offered for a new player, so it is wiped again; if a name was entered,
      // the block below redraws it.
      putText(ui, offset + 1, row, "   ");
      putText(ui, offset + 5, row, std::string(20, ' '));
      putText(ui, offset + 26, row, std::string(10, ' '));
      putText(ui, offset + 37, row, "  ");
    }

    if (entered) {
      // editText has already put the name in SPELER[p] at this point.
      if (p > n) addPlayerAtEnd(b);  // a name on the empty line adds a player at the end
      HVIN(ui);
      putText(ui, offset + 1, row, rightAligned(p, 3));
      HVUIT(ui);
      putText(ui, offset + 5, row, fitted(s.NAAM.str(), 20));
      // Place and short code are stored only on Enter; any other key keeps both and goes on
      // with the next player.
      if (editText(ui, offset + 26, row, 10, s.PLAATS)) editText(ui, offset + 37, row, 2, s.KORT);
      putText(ui, offset + 26, row, fitted(s.PLAATS.str(), 10));
      putText(ui, offset + 37, row, fitted(s.KORT.str(), 2));
      ++p;
      // The line is done: a hang-up from here on keeps it.
      commitState(app.g);
    } else {
      switch (kode) {
        case KODETYPE::MIN:
          --p;
          break;
        case KODETYPE::PLUS:
          ++p;
          break;
        case KODETYPE::RECHTS:
          p += kHalf;
          break;
        case KODETYPE::LINKS:
          p -= kHalf;
          break;
        case KODETYPE::PAGEDOWN:
          p += kPage;
          break;
        case KODETYPE::PAGEUP:
          p -= kPage;
          break;
        default:
          break;
      }
    }

    // Read again, as a player may just have been added: entering number 40 on page 1 makes p 41,
    // and only the new count of 40 lets the page turn to t = 41.
    const int players = b.AANTAL_SPELERS;
    if (p - t > kPage - 1 && t + kPage - 1 <= players) {
      t += kPage;
      p = t;
      if (kode != KODETYPE::ESC) kode = KODETYPE::F9;
    } else if (p - t < 0) {
      // Going back from t = 41 gives t = 1 and p = 40. Before the first line of page 1, t stays 1
      // and p becomes the last player shown, 30 if there are 30.
      t = std::max(t - kPage, 1);
      // The last player of the page; on a page without players its first line.
      p = std::max(std::min(t + kPage - 1, players), t);
      if (kode != KODETYPE::ESC) kode = KODETYPE::F9;
    }
  } while (kode != KODETYPE::ESC && kode != KODETYPE::F9);
  // Puts back the code of the name field, or F9 for a changed page, since VOERNAAM tests
  // INVOER.KODE.
  last = kode;
}

void VOERNAAM(App& app, int p, int t) {
  do {
    VOERPAGINA(app, p, t);
  } while (app.ui.io.INVOER.KODE != KODETYPE::ESC);
  VULDEF(app.ui);
}

void DRUKSPELERSAF(App& app, int f, int t) {
  Ui& ui = app.ui;
  KADERVOERNAAM(app);
  const DAMKOMP60& b = app.g.B;
  const std::string bar(1, static_cast<char>(kBar));
  for (int i = f; i <= t && i - f < kPage; ++i) {
    const int k = i - f;
    const int col = k < kHalf ? 1 : 40;
    const int row = k < kHalf ? k + 4 : k - 16;
    // Number, bar, name, bar, place, bar and code take 3+1+20+1+10+1+2 = 38 cells, so the bars
    // land on columns 4, 25 and 36 of the frame. A line without a player still shows its number.
    std::string line = rightAligned(i, 3) + bar;
    if (i >= 1 && i <= b.AANTAL_SPELERS && i <= MAXSPEL) {
      const SPELERREC60& s = b.SPELER[i];
      line += fitted(s.NAAM.str(), 20) + bar + fitted(s.PLAATS.str(), 10) + bar +
              fitted(s.KORT.str(), 2);
    }
    putText(ui, col, row, line);
  }
}

void HAALNAAM(App& app, uint8_t c, uint8_t r) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const DAMKOMP60& b = g.B;
  // Cleared first, so that every early return below means no player.
  g.NRSPELER = 0;
  VULDEF(ui);
  INPUT(ui, r, c, 2, 0, 1);
  if (ui.io.INVOER.KODE != KODETYPE::NORM) return;
  const int n = std::min<int>(b.AANTAL_SPELERS, MAXSPEL);
  const int nr = ui.io.INVOER.WRDB;
  // A valid number wins over a code with the same digits; a number out of range is still tried as
  // a code.
  if (nr >= 1 && nr <= n) {
    g.NRSPELER = static_cast<uint8_t>(nr);
    return;
  }
  // By short code, compared exactly, case included; a single character is followed by a blank.
  const std::string code = fitted(ui.io.INVOER.TEKST.str(), 2);
  std::vector<int> hits;
  for (int p = 1; p <= n; ++p)
    if (fitted(b.SPELER[p].KORT.str(), 2) == code) hits.push_back(p);
  if (hits.empty()) return;
  if (hits.size() == 1) {
    g.NRSPELER = static_cast<uint8_t>(hits.front());
    return;
  }
  int x = 0, y = 0;
  WINFOIN(ui, app.VT[txt::CODE_NOT_UNIQUE], x, y);
  std::vector<std::string> names;
  for (int p : hits) names.push_back(b.SPELER[p].NAAM.str());
  setItems(ui.sel, names, SELEKT_NUMMERS);
  const int chosen = DUWMENU(ui, c, r, 0, 0);
  // The menu counts from 1 within the hits, not by player number: for hits 3 and 17, choice 2
  // gives player 17.
  g.NRSPELER = chosen >= 1 && chosen <= static_cast<int>(hits.size())
                   ? static_cast<uint8_t>(hits[static_cast<std::size_t>(chosen - 1)])
                   : 0;
  VULDEF(ui);
  WINFOUIT(ui);
}

void INVOEGNAAM(App& app) {
  const int n = app.g.B.AANTAL_SPELERS;
  if (n >= MAXSPEL) return;
  // The page starts at a multiple of 20 plus 1, which puts the new line in the left column: 45
  // players give t = 41 and p = 46, 40 players give 41 for both.
  VOERNAAM(app, n + 1, n - n % kHalf + 1);
}

void DELNAAM(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  DAMKOMP60& b = g.B;
  KOP(app, app.VT[txt::MENU_DELETE_PLAYER]);
  DRUKSPELERSAF(app, 1, kPage);
  int p = 1;
  for (;;) {
    ui.con.GOTOXY(1, 25);
    ui.con.write(app.VT[txt::DELETE_WHICH_PLAYER_PROMPT]);
    HAALNAAM(app, 45, 25);
    const KODETYPE kode = ui.io.INVOER.KODE;
    // Only Enter leaves the loop; other keys ask again, the paging keys after redrawing the list.
    if (kode == KODETYPE::NORM) break;
    if (kode == KODETYPE::PAGEDOWN) {
      p += kPage;
      // The last page is kept full: with 50 players, 41 + 40 = 81 is too far and becomes 11,
      // showing 11 to 50. With fewer than 40 the next line brings it back to 1.
      if (p > b.AANTAL_SPELERS) p = b.AANTAL_SPELERS - (kPage - 1);
      p = std::max(p, 1);
      DRUKSPELERSAF(app, p, p + kPage - 1);
    } else if (kode == KODETYPE::PAGEUP) {
      p = std::max(p - kPage, 1);
      DRUKSPELERSAF(app, p, p + kPage - 1);
    }
  }
  if (g.NRSPELER == 0) {
    WFOUT(ui, app.VT[txt::NO_PLAYER_CHOSEN]);
    return;
  }
  const int d = g.NRSPELER;
  // Copied before the deletion, because the record at d may then hold another player while the
  // messages still need this name.
  const std::string name = trimRight(b.SPELER[d].NAAM.str());
  ui.con.GOTOXY(1, 25);
  ui.con.CLREOL();
  ui.con.write(app.VT[txt::PLAYER_WORD] + " " + std::to_string(d) + " " + name +
               app.VT[txt::DELETE_WITH_RESULTS] + app.VT.yesNoSuffix());
  HelpTextScope help(ui.kit, txt::HELP_Q_DELETE_PLAYER);
  if (!confirmDestructive(ui, app.VT[txt::YES_LETTER], app.VT[txt::NO_LETTER])) {
    ui.con.GOTOXY(1, 25);
    ui.con.CLREOL();
    return;
  }
  ui.con.GOTOXY(1, 25);
  BEEP(ui);
  ui.con.CLREOL();
  putText(ui, 1, 25, name + app.VT[txt::BEING_DELETED_SUFFIX]);

  // deletePlayer gets DELNR before it is raised. commitState comes last, so that it follows the
  // deletion, the new DELNR and INITTOT together.
  deletePlayer(b, d, g.DELNR);
  ++g.DELNR;
  INITTOT(app);
  commitState(g);

  int x = 0, y = 0;
  WINFOIN(ui, app.VT[txt::DELETED_PLAYER_PREFIX] + name + app.VT[txt::DELETED_SUFFIX], x, y);
  // Waits for one key, then reads away those still queued so they do not reach the next screen.
  GETKEY(ui);
  while (ui.con.KEYPRESSED()) ui.con.READKEY();
  WINFOUIT(ui);
}

}  // namespace dam
