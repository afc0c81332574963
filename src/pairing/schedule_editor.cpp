/*
 * Edits a working copy of one round's pairs: run reads the round file, LAADPAREN copies
 * WEDSTRIJDSUB into PAREN and works out who is free, and BEWAARPAREN alone copies back. Two pane
 * loops, PARENPANEEL and SPELERPANEEL, take turns; F6 sets WISSEL and becomes ESC, the key that
 * ends either loop, so run can tell a change of pane from a real Esc. Keys act on screen rows,
 * which PAARRIJ and VRIJRIJ turn into list indexes. TOONPAREN and TOONVRIJ refill these maps while
 * drawing, so a changed list must be redrawn before the next key.
 */
#include "pairing/schedule_editor.h"

#include <algorithm>
#include <memory>
#include <string>

#include "competition/comp_files.h"
#include "frame/heading.h"
#include "pairing/pairing_input.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/printer_check.h"
#include "ui/screen.h"

namespace dam {
namespace {

// Both panes list their entries on rows 5 to 22, which makes a page of 18.
constexpr int FIRST_ROW = 5, LAST_ROW = 22, PAGE = LAST_ROW - FIRST_ROW + 1;

// Code page 437 box pieces.
constexpr char H_LINE = '\xC4', V_LINE = '\xB3', V_DOUBLE = '\xBA';
constexpr char TOP_LEFT_D = '\xD6', TOP_RIGHT = '\xBF', BOTTOM_LEFT_D = '\xD3',
               BOTTOM_RIGHT = '\xD9';
constexpr char TOP_LEFT = '\xDA', TOP_RIGHT_D = '\xB7', BOTTOM_LEFT = '\xC0',
               BOTTOM_RIGHT_D = '\xBD';

struct PairEditor {
  App& app;
  Ui& ui;
  Console& con;
  const Texts& VT;
  DAMKOMP60& b;
  // Capped at MAXSPEL, the upper bound of the arrays indexed by player number.
  int n;

  // Pairs 1..AANTPAREN without gaps, white on side 1 and black on side 2.
  Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL> PAREN;
  int16_t AANTPAREN = 0;
  // VRIJ is indexed by player number; VRIJLIJST holds the free players themselves in entries
  // 1..AANTVRIJ.
  Arr<bool, 1, MAXSPEL> VRIJ;
  Arr<uint8_t, 1, MAXSPEL> VRIJLIJST;
  int16_t AANTVRIJ = 0;
  // By screen row: the index in PAREN or VRIJLIJST shown there, 0 for an empty row.
  Arr<uint8_t, FIRST_ROW, LAST_ROW> PAARRIJ, VRIJRIJ;
  // The list index on the first row of each pane; it moves by whole pages, so 1, 19, 37 and so on.
  uint8_t PAARBOVEN = 1, VRIJBOVEN = 1;
  bool WISSEL = false;
  uint8_t round = 0;

  explicit PairEditor(App& a)
      : app(a),
        ui(a.ui),
        con(a.ui.con),
        VT(a.VT),
        b(a.g.B),
        n(std::min<int>(a.g.B.AANTAL_SPELERS, MAXSPEL)) {}

  KODETYPE kode() const { return ui.io.INVOER.KODE; }

  std::string naam(int p) const { return playerName(b, p); }
  bool isPlayer(int p) const { return p >= 1 && p <= n; }

  // Row 25 is written up to column 79: a character in its last cell would scroll the screen.
  void writeBottom(int x, const std::string& text) {
    con.GOTOXY(x, 25);
    // From column 50 this leaves 30 characters, columns 50 to 79.
    con.write(text.substr(0, static_cast<std::size_t>(std::max(0, 80 - x))));
  }

  std::string pairText(int i) const { return naam(PAREN[i][1]) + " - " + naam(PAREN[i][2]); }

  std::string freeText(int row) const {
    const int a = VRIJRIJ[row];
    // 24 blanks fill the pane's inner width, so an empty row can be highlighted and wiped like a
    // filled one.
    if (a == 0) return std::string(24, ' ');
    return rightAligned(VRIJLIJST[a], 3) + " " + naam(VRIJLIJST[a]);
  }

  // A one-character field showing `deflt` from (x, row): the answer of either pane, drawn
  // without the cursor mark.
  void field(int x, int row, const std::string& deflt) {
    ui.io.SHOW_EERSTE = false;
    question(x, row, deflt);
    ui.io.SHOW_EERSTE = true;
  }
  // A one-character answer with a default; x = row = 0 at the cursor.
  void question(int x, int row, const std::string& deflt) {
    VULDEF(ui);
    ui.io.DEFAULT.TEKST = deflt;
    INPUT(ui, static_cast<uint8_t>(row), static_cast<uint8_t>(x), 1, 0, 1);
  }

  // Drawn once per session: the panes later clear only the inside of the frames, columns 2 to 44
  // and 51 to 74. The widths 43 and 24 here must match those in TOONPAREN and TOONVRIJ.
  void ROOSTERKADER() {
    con.CLRSCR();
    KOP(app, VT[txt::EDIT_PAIRING_TITLE]);
    INVIN(ui);
    con.GOTOXY(1, 3);
    con.write(VT[txt::EDITOR_PAIRS]);
    con.GOTOXY(50, 3);
    con.write(VT[txt::EDITOR_UNPAIRED]);
    INVUIT(ui);
    con.GOTOXY(1, 4);
    con.write(TOP_LEFT_D + std::string(43, H_LINE) + TOP_RIGHT);
    con.GOTOXY(50, 4);
    con.write(TOP_LEFT + std::string(24, H_LINE) + TOP_RIGHT_D);
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
      con.GOTOXY(1, row);
      con.write(V_DOUBLE);
      con.GOTOXY(45, row);
      con.write(V_LINE);
      con.GOTOXY(50, row);
      con.write(V_LINE);
      con.GOTOXY(75, row);
      con.write(V_DOUBLE);
    }
    con.GOTOXY(1, 23);
    con.write(BOTTOM_LEFT_D + std::string(43, H_LINE) + BOTTOM_RIGHT);
    con.GOTOXY(50, 23);
    con.write(BOTTOM_LEFT + std::string(24, H_LINE) + BOTTOM_RIGHT_D);
  }

  // Going by player number puts the list back in number order. Entries beyond AANTVRIJ keep old
  // values, so readers must stop at that count.
  void rebuildFreeList() {
    AANTVRIJ = 0;
    for (int p = 1; p <= n; ++p)
      if (VRIJ[p]) VRIJLIJST[++AANTVRIJ] = static_cast<uint8_t>(p);
  }

  // Everybody starts as free and the players found in pairs are struck off. The first entry
  // without a first player ends the stored list.
  void LAADPAREN() {
    PAARRIJ.fill(0);
    VRIJRIJ.fill(0);
    for (auto& pair : PAREN) pair.fill(0);
    VRIJ.fill(true);
    VRIJLIJST.fill(0);
    AANTPAREN = 0;
    for (long i = 1; i <= MAXSPEL && b.WEDSTRIJDSUB[i][1] != 0; ++i) {
      PAREN[++AANTPAREN] = b.WEDSTRIJDSUB[i];
      for (int side = 1; side <= 2; ++side) {
        const int p = b.WEDSTRIJDSUB[i][side];
        // A number outside this range, such as a 0 on the second side, has no flag to clear; the
        // pair itself is kept.
        if (p >= 1 && p <= MAXSPEL) VRIJ[p] = false;
      }
    }
    rebuildFreeList();
  }

  void BEWAARPAREN() {
    for (long i = 1; i <= MAXSPEL; ++i) {
      if (i <= AANTPAREN) {
        b.WEDSTRIJDSUB[i] = PAREN[i];
      } else {
        // Clears what a longer earlier list left: with 8 pairs stored and 6 now, entries 7 and 8
        // become 0, the end mark LAADPAREN looks for.
        b.WEDSTRIJDSUB[i][1] = b.WEDSTRIJDSUB[i][2] = 0;
      }
    }
    SCHRIJFRONDEFILE(app, round);
    commitState(app.g);  // the round as stored is the loaded one for a hang-up too
  }

  // Shows the pairs from index f on. With f = 19 and 20 pairs, rows 5 and 6 get 19 and 20 and the
  // other rows map to 0.
  void TOONPAREN(int f) {
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
      con.GOTOXY(2, row);
      STREEP(ui, ' ', 43);
    }
    int i = std::max(f, 1);
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
      if (i <= AANTPAREN) {
        con.GOTOXY(2, row);
        con.write(pairText(i));
        PAARRIJ[row] = static_cast<uint8_t>(i++);
      } else {
        PAARRIJ[row] = 0;
      }
    }
  }

  // A pane whose first shown entry is `top` paged one page back, or on within `count` entries,
  // and redrawn by `show`; false when there is no page that way.
  bool pageBack(uint8_t& top, void (PairEditor::*show)(int)) {
    if (top <= PAGE) return false;
    top -= PAGE;
    (this->*show)(top);
    return true;
  }
  bool pageOn(uint8_t& top, int count, void (PairEditor::*show)(int)) {
    // With 18 entries and top 1 there is no next page (1 >= 1); with 19 there is, and top becomes
    // 19.
    if (top >= count - (PAGE - 1)) return false;
    top += PAGE;
    (this->*show)(top);
    return true;
  }

  void TOONVRIJ(int f) {
    // The whole width of an entry: a short name must not leave the end of a longer one behind.
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
      con.GOTOXY(51, row);
      STREEP(ui, ' ', 24);
    }
    int a = f;
    for (int row = FIRST_ROW; row <= LAST_ROW; ++row, ++a) {
      con.GOTOXY(51, row);
      if (a >= 1 && a <= AANTVRIJ && isPlayer(VRIJLIJST[a])) {
        VRIJRIJ[row] = static_cast<uint8_t>(a);
      } else {
        VRIJRIJ[row] = 0;
      }
      // freeText looks the entry up through VRIJRIJ, so the row must be mapped before this.
      con.write(freeText(row));
    }
  }

  void printPairs() {
    if (!PRINTERKLAAR(ui)) return;
    // The list is gathered as player numbers, a line such as 3-12 for each pair, and sent in one
    // write.
    std::string out = VT[txt::NUMBER_OF_PAIRS] + std::to_string(AANTPAREN) + "\r\n";
    for (int i = 1; i <= AANTPAREN; ++i)
      out += std::to_string(PAREN[i][1]) + "-" + std::to_string(PAREN[i][2]) + "\r\n";
    out += "\r\n";
    printerWrite(ui, out);
  }

  // Needs i in 1..AANTPAREN. The freed players go to the end of the free list, out of number order
  // until formPair rebuilds it.
  void breakPair(int i) {
    for (int side = 1; side <= 2; ++side) {
      const int p = PAREN[i][side];
      if (p < 1 || p > MAXSPEL || AANTVRIJ >= MAXSPEL) continue;
      VRIJLIJST[++AANTVRIJ] = static_cast<uint8_t>(p);
      VRIJ[p] = true;
    }
    // The last pair fills the gap: breaking pair 2 of 5 moves pair 5 to place 2, which keeps PAREN
    // dense.
    if (i != AANTPAREN) PAREN[i] = PAREN[AANTPAREN];
    PAREN[AANTPAREN].fill(0);
    --AANTPAREN;
    TOONVRIJ(VRIJBOVEN);
    TOONPAREN(PAARBOVEN);
  }

  void PARENPANEEL() {
    TOONPAREN(PAARBOVEN);
    int row = FIRST_ROW;
    do {
      con.GOTOXY(1, 25);
      con.CLREOL();
      HVIN(ui);
      writeBottom(1, VT[txt::EDITOR_KEYS]);
      HVUIT(ui);
      const int i = PAARRIJ[row];
      if (AANTPAREN > 0 && i != 0) {
        INVIN(ui);
        con.GOTOXY(2, row);
        con.write(pairText(i));
        INVUIT(ui);
      }
      field(2, row, AANTPAREN > 0 && i != 0 ? naam(PAREN[i][1]) : std::string());
      // Written again without the highlight before the key is handled, since the key may move to
      // another row.
      if (i != 0) {
        con.GOTOXY(2, row);
        con.write(pairText(i));
      }

      switch (kode()) {
        case KODETYPE::PLUS:
          // Empty rows are skipped, so going on from the last pair runs past LAST_ROW and asks for
          // the next page below.
          ++row;
          while (row <= LAST_ROW && PAARRIJ[row] == 0) ++row;
          break;
        case KODETYPE::MIN:
          --row;
          break;
        case KODETYPE::F10:
          printPairs();
          break;
        case KODETYPE::PAGEUP:
          if (pageBack(PAARBOVEN, &PairEditor::TOONPAREN)) row = FIRST_ROW;
          break;
        case KODETYPE::PAGEDOWN:
          if (pageOn(PAARBOVEN, AANTPAREN, &PairEditor::TOONPAREN)) row = FIRST_ROW;
          break;
        case KODETYPE::F6:
          WISSEL = true;
          ui.io.INVOER.KODE = KODETYPE::ESC;
          break;
        case KODETYPE::NORM:
          if (i != 0) breakPair(i);
          break;
        default:
          break;
      }

      // Without a next page the row drops to LAST_ROW and then climbs to the last filled one: with
      // 3 pairs, plus on row 7 ends on row 7 again. The same climb finds a row after a pair is
      // broken up.
      if (row > LAST_ROW)
        row = pageOn(PAARBOVEN, AANTPAREN, &PairEditor::TOONPAREN) ? FIRST_ROW : LAST_ROW;
      if (row < FIRST_ROW) {
        pageBack(PAARBOVEN, &PairEditor::TOONPAREN);
        row = FIRST_ROW;
      }
      while (PAARRIJ[row] == 0 && row > FIRST_ROW) --row;
    } while (kode() != KODETYPE::ESC);
  }

  // The two players chosen for a new pair, 0 while not chosen.
  int wit = 0, zwart = 0;

  // Whether the chosen pair is to be formed: the confirmation answers with the yes and no
  // letters of the language texts.
  bool confirmPair() {
    // Looks only at wit's result against zwart: none gives the plain confirmation, anything else
    // the question about having played before.
    if (b.SPELER[wit].RESULT[zwart] == RES_GEEN) {
      char antwoord = 'N';
      AKKOORD(ui, antwoord);
      return antwoord == ui.texts.yes;
    }
    con.GOTOXY(1, 25);
    con.write(VT[txt::PLAYED_BEFORE_PROMPT]);
    HelpTextScope help(ui.kit, txt::HELP_Q_PLAYED_BEFORE);
    yesNoAnswer(ui, VT[txt::NO_LETTER], VT[txt::YES_LETTER], VT[txt::NO_LETTER]);
    // Here only the no letter refuses the pair, whereas the confirmation above needs the yes
    // letter.
    return !typedAnswer(ui, VT[txt::NO_LETTER]);
  }

  // The caller has checked that both players are chosen and that PAREN has room.
  void formPair() {
    ++AANTPAREN;
    PAREN[AANTPAREN][1] = static_cast<uint8_t>(wit);
    PAREN[AANTPAREN][2] = static_cast<uint8_t>(zwart);
    VRIJ[wit] = VRIJ[zwart] = false;
    rebuildFreeList();
    TOONVRIJ(VRIJBOVEN);
    TOONPAREN(PAARBOVEN);
  }

  // Enter on a player chooses him, first as white, then as black; Enter on a chosen player drops
  // him again. Once both are chosen the pair is put to the operator, and the choice is cleared
  // whatever the answer.
  void SPELERPANEEL() {
    TOONVRIJ(VRIJBOVEN);
    wit = zwart = 0;
    int row = FIRST_ROW;
    do {
      con.GOTOXY(50, 25);
      con.CLREOL();
      HVIN(ui);
      writeBottom(50, VT[txt::EDITOR_KEYS]);
      HVUIT(ui);
      INVIN(ui);
      con.GOTOXY(51, row);
      con.write(freeText(row));
      INVUIT(ui);
      const int a = VRIJRIJ[row];
      const int p = a != 0 ? VRIJLIJST[a] : 0;
      // The name starts at column 55, after a number of three positions and a space from column
      // 51.
      field(55, row, naam(p));
      con.GOTOXY(51, row);
      con.write(freeText(row));

      switch (kode()) {
        case KODETYPE::PLUS:
          ++row;
          break;
        case KODETYPE::MIN:
          --row;
          break;
        case KODETYPE::PAGEUP:
          if (pageBack(VRIJBOVEN, &PairEditor::TOONVRIJ)) row = FIRST_ROW;
          break;
        case KODETYPE::PAGEDOWN:
          if (pageOn(VRIJBOVEN, n, &PairEditor::TOONVRIJ)) row = FIRST_ROW;
          break;
        case KODETYPE::F6:
          WISSEL = true;
          ui.io.INVOER.KODE = KODETYPE::ESC;
          break;
        case KODETYPE::NORM:
          // Must precede the comparisons: the 0 of an empty row would equal a wit not yet chosen.
          if (p == 0) break;
          if (p == wit) {
            wit = 0;
          } else if (p == zwart) {
            zwart = 0;
          } else if (wit == 0) {
            wit = p;
          } else if (zwart == 0) {
            zwart = p;
          }
          break;
        default:
          break;
      }

      // Unlike the pairs pane, paging back by moving up lands on the last row, next to where the
      // mark was.
      if (row < FIRST_ROW) row = pageBack(VRIJBOVEN, &PairEditor::TOONVRIJ) ? LAST_ROW : FIRST_ROW;
      if (row > LAST_ROW) row = pageOn(VRIJBOVEN, n, &PairEditor::TOONVRIJ) ? FIRST_ROW : LAST_ROW;
      while (VRIJRIJ[row] == 0 && row > FIRST_ROW) --row;

      const KODETYPE key = kode();  // the pane's key, whatever the questions below leave
      con.GOTOXY(1, 25);
      con.CLREOL();
      if (wit != 0) writeBottom(1, naam(wit));
      if (zwart != 0) writeBottom(22, naam(zwart));
      if (wit != 0 && zwart != 0) {
        const bool yes = confirmPair();
        if (yes && AANTPAREN < MAXSPEL) formPair();
        wit = zwart = 0;
        con.GOTOXY(1, 25);
        con.CLREOL();
      }
      // Otherwise an Esc left by one of the questions would end the pane as well.
      ui.io.INVOER.KODE = key;
    } while (kode() != KODETYPE::ESC);
  }

  void run() {
    con.CLRSCR();
    KOP(app, VT[txt::MENU_EDIT_SCHEDULE]);
    int played = 0;
    for (int p = 1; p <= n; ++p) played = std::max<int>(played, b.SPELER[p].WEDSTR);
    // A full round robin: 7 players need 7 rounds, 8 players also 7; at least 1, so that the
    // prompt below can be satisfied.
    const int rounds = std::max(n % 2 == 1 ? n : n - 1, 1);
    const int proposed = std::min(played + 1, rounds);

    int value = 0;
    do {
      con.GOTOXY(1, 3);
      con.CLREOL();
      con.write(VT[txt::WHICH_ROUND_PROMPT]);
      VULDEF(ui);
      ui.io.DEFAULT.TEKST = std::to_string(proposed);
      ui.io.SHOW_EERSTE = false;
      INPUT(ui, 0, 0, 2, 1, 0);
      ui.io.SHOW_EERSTE = true;
      // A number above the last round is cut to it; anything below 1 is asked again.
      value = std::min<int>(ui.io.INVOER.WRDB, rounds);
    } while (value < 1);
    round = static_cast<uint8_t>(value);

    LEESRONDEFILE(app, round);
    ROOSTERKADER();
    LAADPAREN();
    TOONPAREN(1);
    TOONVRIJ(1);
    PAARBOVEN = VRIJBOVEN = 1;

    do {
      // F6 in the free pane leaves WISSEL set and returns to the pairs; Esc in either pane leaves
      // it false and ends the loop.
      WISSEL = false;
      PARENPANEEL();
      if (WISSEL) {
        WISSEL = false;
        SPELERPANEEL();
      }
    } while (WISSEL);

    con.GOTOXY(1, 25);
    con.CLREOL();
    con.write(VT[txt::SAVE_PAIRING_PROMPT]);
    HelpTextScope help(ui.kit, txt::HELP_Q_SAVE_PAIRING);
    yesNoAnswer(ui, VT[txt::YES_LETTER], VT[txt::YES_LETTER], VT[txt::NO_LETTER]);
    // Any other answer drops the edits, which so far exist only in PAREN.
    if (typedAnswer(ui, VT[txt::YES_LETTER])) BEWAARPAREN();
    VULDEF(ui);
  }
};

}  // namespace

void MUTEERROOSTER(App& app) {
  HelpScope help(app.ui.kit, HelpTopic::ScheduleEditor);
  auto editor = std::make_unique<PairEditor>(app);
  editor->run();
}

}  // namespace dam
