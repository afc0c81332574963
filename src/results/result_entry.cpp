// The result entry screen: one game a line, 19 lines a page, the one-key results, the Esc menu
// and the loading of a round.
#include "results/result_entry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/number_format.h"
#include "competition/comp_files.h"
#include "frame/heading.h"
#include "standings/round_robin_pairs.h"
#include "store/games.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

constexpr int kFirstRow = 4;
constexpr int kLastRow = 22;
constexpr int kPage = 19;

const std::string kDouble(1, box::DOUBLE_RULE);
const std::string kBar(1, box::BAR);
const std::string kTopTee(1, box::TOP_TEE);
const std::string kBottomTee(1, box::FOOT_TEE);
constexpr int kBarColumns[] = {3, 24, 27, 50, 54};

std::string points(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }

void KADERHOEKEN(Console& con) {
  for (int x : kBarColumns) {
    con.putCell(x, 2, static_cast<uint8_t>(kTopTee[0]), con.TEXTATTR);
    con.putCell(x, 23, static_cast<uint8_t>(kBottomTee[0]), con.TEXTATTR);
  }
}

struct Entry {
  App& app;
  const EntryServices& svc;
  Ui& ui;
  Console& con;
  Globals& g;

  Arr<INVOERREGEL, 1, MAXREGELS> REGELS;
  int AANTALREGELS = 0;
  int HUIDIG = 1;
  int RIJ = kFirstRow;
  bool EINDE = false;
  INVOERREGEL WERKREGEL;

  Entry(App& a, const EntryServices& s) : app(a), svc(s), ui(a.ui), con(a.ui.con), g(a.g) {}

  DAMKOMP60& B() { return g.B; }
  bool totals() const { return loadedIsTotals(g); }
  bool storedLine() const { return HUIDIG <= AANTALREGELS; }
  KODETYPE& kode() { return ui.io.INVOER.KODE; }

  void at(int x, int y, std::string_view s) {
    con.GOTOXY(x, y);
    con.write(s);
  }

  void heading() {
    KOP(app, app.VT[txt::MENU_RESULTS_BY_ROUND]);
    KADERHOEKEN(con);
  }

  // The result of a line at its row: the points of the scoring system at column 51, or the
  // postponement in the remark column.
  void TOONUITSLAG(int row, const INVOERREGEL& line) {
    const DAMKOMP60& b = B();
    if (line.WITRES > RES_UITGESTELD) {
      at(51, row, " - ");
    } else if (line.WITRES == RES_UITGESTELD) {
      at(55, row, app.VT[txt::POSTPONED_REMARK]);
      return;
    } else if (line.WITRES <= RES_WINST) {
      con.GOTOXY(51, row);
      if (line.WITRES == RES_VERLIES) con.write(points(b.PUNTVERLIES, b.PUNTWINST));
      if (line.WITRES == RES_REMISE) con.write(points(b.PUNTREMISE, b.PUNTREMISE));
      if (line.WITRES == RES_WINST) con.write(points(b.PUNTWINST, b.PUNTVERLIES));
      if (line.WITRES + line.ZWARTRES == 0) at(51, row, points(b.PUNTVERLIES, b.PUNTVERLIES));
    } else {
      return;
    }
    // A game no longer postponed loses its remark.
    at(55, row, std::string(24, ' '));
  }

  void showLine(int row, const INVOERREGEL& line) {
    at(1, row, rightAligned(line.WITNR, 2));
    at(4, row, line.WITNAAM.str());
    at(25, row, rightAligned(line.ZWARTNR, 2));
    at(28, row, line.ZWARTNAAM.str());
    TOONUITSLAG(row, line);
  }

  void TOONBLAD() {
    for (int l = HUIDIG; l <= HUIDIG + kPage - 1 && l <= AANTALREGELS; ++l)
      showLine(kFirstRow + (l - HUIDIG), REGELS[l]);
  }

  void newPage() {
    con.CLRSCR();
    KADERINVWED(app);
  }

  // Saves the loaded sub-competition and loads `sub`. When the save fails nothing is switched;
  // when the load fails the record in memory (still the saved one) stays current.
  bool switchTo(uint8_t sub) {
    bool ok = SCHRIJFSUB(app);
    if (ok) ok = LAADSUB(app, sub);  // SUBNR becomes sub only with its record
    heading();
    return ok;
  }

  // After a move onto a stored line: that line's sub-competition becomes the loaded one.
  bool followLine() {
    if (!storedLine() || REGELS[HUIDIG].SUB == g.SUBNR) return true;
    return switchTo(REGELS[HUIDIG].SUB);
  }

  void clearWork() {
    WERKREGEL.WITNR = WERKREGEL.ZWARTNR = 0;
    WERKREGEL.WITRES = WERKREGEL.ZWARTRES = 0;
  }

  void VOLGENDEREGEL(bool follow = true) {
    if (HUIDIG <= AANTALREGELS) {
      ++HUIDIG;
      ++RIJ;
      if (follow && !followLine()) {
        --HUIDIG;
        --RIJ;
        clearWork();
        return;
      }
    }
    if (RIJ > kLastRow) {
      newPage();
      RIJ = kFirstRow;
      TOONBLAD();
    }
    clearWork();
  }

  void VORIGEREGEL() {
    if (HUIDIG > 1) {
      --HUIDIG;
      --RIJ;
      if (!followLine()) {
        ++HUIDIG;
        ++RIJ;
        clearWork();
        return;
      }
      if (HUIDIG % kPage == 0) {
        newPage();
        HUIDIG = HUIDIG > kPage - 1 ? HUIDIG - (kPage - 1) : 1;
        TOONBLAD();
        HUIDIG = std::min(HUIDIG + kPage - 1, AANTALREGELS + 1);
        RIJ = HUIDIG % kPage + 3;
        if (RIJ == 3) RIJ = kLastRow;
      }
    }
    clearWork();
  }

  void moves(int count, bool down) {
    for (int i = 0; i < count; ++i) down ? VOLGENDEREGEL() : VORIGEREGEL();
  }

  // To the new line after the last one, passing the lines on the way without editing them.
  void toNewLine() {
    while (HUIDIG != AANTALREGELS + 1) VOLGENDEREGEL(false);
  }

  void startLine() {
    WERKREGEL = INVOERREGEL{};
    // A stored line is only edited with its own sub-competition loaded.
    if (storedLine() && REGELS[HUIDIG].SUB != g.SUBNR && !followLine()) toNewLine();
    if (storedLine()) {
      WERKREGEL = REGELS[HUIDIG];
      return;
    }
    at(1, RIJ, "  ");
    at(4, RIJ, std::string(20, ' '));
    at(25, RIJ, "  ");
    at(28, RIJ, std::string(20, ' '));
    at(51, RIJ, " - ");
    at(55, RIJ, std::string(24, ' '));
  }

  // The player of one side of the line. False when the line was left (moved, the menu used,
  // or the entry ended); the line then starts again from what is current.
  bool HAALSPELER(int column) {
    const bool white = column == 1;
    if (storedLine()) {
      const INVOERREGEL& line = REGELS[HUIDIG];
      if (white) {
        WERKREGEL.WITNR = line.WITNR;
      } else {
        WERKREGEL.ZWARTNR = line.ZWARTNR;
      }
      return true;
    }
    if (svc.HAALNAAM == nullptr) {
      EINDE = true;
      return false;
    }
    for (;;) {
      do {
        svc.HAALNAAM(app, static_cast<uint8_t>(column), static_cast<uint8_t>(RIJ));
      } while (g.NRSPELER == 0 && kode() == KODETYPE::NORM);
      const KODETYPE k = kode();
      switch (k) {
        case KODETYPE::NORM: {
          const uint8_t p = g.NRSPELER;
          at(column, RIJ, rightAligned(p, 2));
          at(column + 3, RIJ, B().SPELER[p].NAAM.str());
          if (white) {
            WERKREGEL.WITNR = p;
            WERKREGEL.WITNAAM = B().SPELER[p].NAAM;
            WERKREGEL.SUB = g.SUBNR;
          } else {
            WERKREGEL.ZWARTNR = p;
            WERKREGEL.ZWARTNAAM = B().SPELER[p].NAAM;
          }
          return true;
        }
        case KODETYPE::PLUS:
          break;  // cursor down on the new line: ask again
        case KODETYPE::PAGEDOWN:
          moves(kPage, true);
          return false;
        case KODETYPE::MIN:
          VORIGEREGEL();
          return false;
        case KODETYPE::PAGEUP:
          moves(kPage, false);
          return false;
        case KODETYPE::ESC:
          INVWEDMENU();
          EINDE = kode() == KODETYPE::F10;
          return false;
        case KODETYPE::F10:
          VULDEF(ui);
          EINDE = true;
          return false;
        default:
          break;  // function keys and the like: ask again
      }
    }
  }

  void CONTROLEERUITSLAG() {
    const DAMKOMP60& b = B();
    const int w = WERKREGEL.WITNR, z = WERKREGEL.ZWARTNR;
    WERKREGEL.WITRES = b.SPELER[w].RESULT[z];
    WERKREGEL.ZWARTRES = b.SPELER[z].RESULT[w];
    TOONUITSLAG(RIJ, WERKREGEL);
    if (WERKREGEL.WITRES < RES_UITGESTELD && !storedLine()) {
      BEEP(ui);
      con.GOTOXY(55, RIJ);
      setItems(ui.sel, {app.VT[txt::ENTRY_KEEP], app.VT[txt::ENTRY_OVERWRITE]}, SELEKT_NUMMERS);
      if (DUWMENU(ui, 55, static_cast<uint8_t>(RIJ), 0, 0) == 2) {
        undoGame(B(), totals(), w, z);
        at(51, RIJ, "   ");
      } else {
        WERKREGEL.WITNR = WERKREGEL.ZWARTNR = 0;
      }
    }
  }

  void setResult(uint8_t witres, uint8_t zwartres) {
    WERKREGEL.WITRES = witres;
    WERKREGEL.ZWARTRES = zwartres;
  }

  void VRAAGUITSLAG() {
    const DAMKOMP60& b = B();
    con.GOTOXY(1, 25);
    con.CLREOL();
    HVIN(ui);
    con.write(std::to_string(b.PUNTWINST) + " " + std::to_string(b.PUNTREMISE) + " " +
              std::to_string(b.PUNTVERLIES) + " * ");
    HVUIT(ui);
    con.write(app.VT[txt::LEGEND_BOTH_LOST]);
    HVIN(ui);
    con.write("- ");
    HVUIT(ui);
    con.write(app.VT[txt::LEGEND_POSTPONED]);
    HVIN(ui);
    con.write(" . ");
    HVUIT(ui);
    con.write(app.VT[txt::LEGEND_CLEAR]);

    VULDEF(ui);
    ui.io.SHOWCURSOR = false;
    INPUT(ui, static_cast<uint8_t>(RIJ), 51, 1, 0, 1);
    ui.io.SHOWCURSOR = true;

    switch (kode()) {
      case KODETYPE::NORM: {
        at(51, RIJ, " - ");
        const char c = ui.io.INVOER.TEKEN;
        if (c == '-') {
          at(51, RIJ, app.VT[txt::RESULT_POSTPONED_MARK]);
          setResult(RES_UITGESTELD, RES_UITGESTELD);
        } else if (c == '*') {
          at(51, RIJ, points(b.PUNTVERLIES, b.PUNTVERLIES));
          setResult(RES_VERLIES, RES_VERLIES);
        } else if (c == '.') {
          setResult(RES_GEENINVOER, RES_GEENINVOER);
        } else {
          // Compared in this order, a later match winning. A digit that is none of the
          // points is taken as no key: the result shown stays.
          const uint8_t v = ui.io.INVOER.WRDB;
          if (v == b.PUNTVERLIES) setResult(RES_VERLIES, RES_WINST);
          if (v == b.PUNTREMISE) setResult(RES_REMISE, RES_REMISE);
          if (v == b.PUNTWINST) setResult(RES_WINST, RES_VERLIES);
          TOONUITSLAG(RIJ, WERKREGEL);
        }
        break;
      }
      case KODETYPE::PLUS:
      case KODETYPE::PAGEDOWN: {
        TOONUITSLAG(RIJ, WERKREGEL);
        moves(kode() == KODETYPE::PLUS ? 1 : kPage, true);
        break;
      }
      case KODETYPE::MIN:
      case KODETYPE::PAGEUP: {
        TOONUITSLAG(RIJ, WERKREGEL);
        moves(kode() == KODETYPE::MIN ? 1 : kPage, false);
        break;
      }
      case KODETYPE::ESC:
        WERKREGEL.WITNR = WERKREGEL.ZWARTNR = 0;
        INVWEDMENU();
        break;
      default:
        // F10 and the keys without a meaning here: the line keeps the result it showed.
        TOONUITSLAG(RIJ, WERKREGEL);
        break;
    }
    if (kode() == KODETYPE::F10) EINDE = true;
    VULDEF(ui);
  }

  void BEWAARUITSLAG() {
    if (storedLine()) {
      const INVOERREGEL& old = REGELS[HUIDIG];
      undoGame(B(), totals(), old.WITNR, old.ZWARTNR);
      REGELS[HUIDIG] = WERKREGEL;
    } else {
      const bool full = AANTALREGELS == MAXREGELS;
      if (!full) ++AANTALREGELS;
      REGELS[AANTALREGELS] = WERKREGEL;
      // The list is full: the last line was replaced; it stands just above the new line.
      if (full && RIJ > kFirstRow) showLine(RIJ - 1, REGELS[AANTALREGELS]);
    }
    storeGame(B(), totals(), WERKREGEL.WITNR, WERKREGEL.ZWARTNR, WERKREGEL.WITRES,
              WERKREGEL.ZWARTRES);
  }

  // Steps to the next or previous sub-competition in use, wrapping around.
  void neighbour(int step) {
    int x = 0, y = 0;
    WINFOIN(ui, app.VT[txt::ENTRY_SWITCH_SUB], x, y);
    int sub = g.SUBNR;
    for (int i = 0; i < AANTAL_SUB; ++i) {
      sub += step;
      if (sub > AANTAL_SUB) sub = 1;
      if (sub < 1) sub = AANTAL_SUB;
      if (g.A.SUBKOMP[sub].INGEBRUIK) break;
    }
    switchTo(static_cast<uint8_t>(sub));
    WINFOUIT(ui);
    heading();
    VULDEF(ui);
  }

  void INVWEDMENU() {
    setItems(ui.sel,
             {app.VT[txt::ENTRY_STOP], app.VT[txt::ENTRY_NEXT_SUB], app.VT[txt::ENTRY_PREVIOUS_SUB],
              app.VT[txt::ENTRY_SWITCH_SUB], app.VT[txt::ENTRY_LOAD_ROUND]},
             {app.VT[txt::ENTRY_STOP_TAG], "+", "-", app.VT[txt::ENTRY_SWITCH_SUB_TAG],
              app.VT[txt::ENTRY_LOAD_ROUND_TAG]});
    switch (DUWMENU(ui, 10, 10, 0, 0)) {
      case 2:
        neighbour(1);
        break;
      case 3:
        neighbour(-1);
        break;
      case 4:
        STORESCREEN(ui);
        WISSELKOMP(app, svc.INVOERKOMP);
        RESTORESCREEN(ui);
        heading();
        VULDEF(ui);
        break;
      case 5:
        LEESRONDE();
        return;
      default:  // Esc or the stop item
        kode() = KODETYPE::F10;
        return;
    }
    // After a switch from a stored line of the group left, the games that follow are those of
    // the group chosen: on to the new line.
    if (storedLine() && REGELS[HUIDIG].SUB != g.SUBNR) toNewLine();
  }

  bool validPair(int w, int z) const {
    const int n = g.B.AANTAL_SPELERS;
    return w >= 1 && w <= n && z >= 1 && z <= n && w != z;
  }

  void LEESRONDE() {
    DAMKOMP60& b = B();
    const int n = b.AANTAL_SPELERS;
    int m = 0;
    for (int p = 1; p <= n; ++p) m = std::max<int>(m, b.SPELER[p].WEDSTR);
    const int rounds = n % 2 == 1 ? n : n - 1;
    con.GOTOXY(1, 25);
    con.CLREOL();
    con.write(app.VT[txt::WHICH_ROUND_PROMPT]);
    VULDEF(ui);
    ui.io.DEFAULT.TEKST = std::to_string(std::min(m + 1, rounds));
    INPUT(ui, 0, 0, 2, 1, 0);
    const int r = std::min<int>(ui.io.INVOER.WRDB, rounds);
    con.GOTOXY(1, 25);
    con.CLREOL();
    // Round 0 is no round: nothing is loaded.
    if (r < 1) return;
    addRound(r);
  }

  // The newest stored round of the loaded sub-competition with a game that has no result yet
  // (the one just paired, as a rule); 0 when every stored round is complete.
  int newestOpenRound() {
    const DAMKOMP60& b = B();
    const int n = std::min<int>(b.AANTAL_SPELERS, MAXSPEL);
    int m = 0;
    for (int p = 1; p <= n; ++p) m = std::max<int>(m, b.SPELER[p].WEDSTR);
    for (int r = std::min(m + 1, 255); r >= 1; --r) {
      const std::string file = roundFileName(g, r);
      std::vector<uint8_t> bytes;
      if (!safeFileStem(file) || readRoundFile(ui.os, file, bytes) != StoreStatus::Ok) continue;
      for (std::size_t i = 0; i + 1 < bytes.size() && bytes[i] != 0; i += 2) {
        const int w = bytes[i], z = bytes[i + 1];
        if (validPair(w, z) && b.SPELER[w].RESULT[z] == RES_GEEN) return r;
      }
    }
    return 0;
  }

  // The line of the list that is the game of the loaded sub-competition between w and z; 0 for
  // none.
  int listedAt(int w, int z) const {
    for (int i = 1; i <= AANTALREGELS; ++i) {
      const INVOERREGEL& l = REGELS[i];
      if (l.SUB == g.SUBNR &&
          ((l.WITNR == w && l.ZWARTNR == z) || (l.WITNR == z && l.ZWARTNR == w)))
        return i;
    }
    return 0;
  }

  // To stored line i of the loaded sub-competition, its page shown.
  void toLine(int i) {
    if ((i - 1) / kPage != (HUIDIG - 1) / kPage) {
      newPage();
      HUIDIG = (i - 1) / kPage * kPage + 1;
      TOONBLAD();
    }
    HUIDIG = i;
    RIJ = kFirstRow + (i - 1) % kPage;
    clearWork();
  }

  // The games of round r added to the list from the current line on: the stored round or, for
  // the points and moyenne systems, the round-robin schedule when none is stored.
  void addRound(int r) {
    DAMKOMP60& b = B();
    bool used = LEESRONDEFILE(app, static_cast<uint8_t>(r));
    const std::optional<ScoringSystem> system = scoringSystem(b.SOORTKOMP);
    if (!used && (system == ScoringSystem::Points || system == ScoringSystem::Moyenne)) {
      fillRoundRobinPairs(b, r);
      used = true;
    }
    if (!used || b.WEDSTRIJDSUB[1][1] == 0) return;

    // To the new line at the end; the lines passed on the way are not edited, so the loaded
    // sub-competition (the one whose round this is) stays.
    toNewLine();
    const int first = HUIDIG;
    int row = RIJ;
    int listed = 0;  // the line of the round's first game that the list held already
    for (long k = 1; k <= MAXSPEL && b.WEDSTRIJDSUB[k][1] != 0 && AANTALREGELS < MAXREGELS; ++k) {
      const int w = b.WEDSTRIJDSUB[k][1], z = b.WEDSTRIJDSUB[k][2];
      // The bye of an odd all-play-all names a player slot that is not in use; a game the list
      // holds already (the round the entry opened with, loaded again) is not listed twice.
      if (!validPair(w, z)) continue;
      if (const int at = listedAt(w, z); at > 0) {
        if (listed == 0) listed = at;
        continue;
      }
      INVOERREGEL line;
      line.SUB = g.SUBNR;
      line.WITNR = static_cast<uint8_t>(w);
      line.WITNAAM = b.SPELER[w].NAAM;
      line.WITRES = b.SPELER[w].RESULT[z];
      line.ZWARTNR = static_cast<uint8_t>(z);
      line.ZWARTNAAM = b.SPELER[z].NAAM;
      line.ZWARTRES = b.SPELER[z].RESULT[w];
      REGELS[++AANTALREGELS] = line;
      if (row < 23) showLine(row, line);
      ++row;
    }
    // The work goes on at the first game added; when the list held every game already, at the
    // round's first game where it stands.
    if (AANTALREGELS < first && listed > 0)
      toLine(listed);
    else
      HUIDIG = first;
  }

  void run() {
    con.CLRSCR();
    KADERINVWED(app);
    RIJ = kFirstRow;
    AANTALREGELS = 0;
    HUIDIG = 1;
    EINDE = false;
    // The round still being played is there at once, ready for its results.
    if (const int r = newestOpenRound(); r > 0) addRound(r);
    for (;;) {
      startLine();
      bool ok = HAALSPELER(1);
      if (ok && !EINDE) ok = HAALSPELER(25);
      if (ok && !EINDE && WERKREGEL.WITNR != WERKREGEL.ZWARTNR) CONTROLEERUITSLAG();
      if (ok && !EINDE && WERKREGEL.WITNR != WERKREGEL.ZWARTNR) {
        INVIN(ui);
        TOONUITSLAG(RIJ, WERKREGEL);
        INVUIT(ui);
        VRAAGUITSLAG();
        if (WERKREGEL.WITNR != WERKREGEL.ZWARTNR) {
          BEWAARUITSLAG();
          // The result is in the record, its counters with it: a hang-up keeps it.
          commitState(g);
          VOLGENDEREGEL();
        }
      }
      con.GOTOXY(1, 25);
      con.CLREOL();
      if (EINDE) {
        VULDEF(ui);
        return;
      }
    }
  }
};

}  // namespace

void KADERINVWED(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  KOP(app, app.VT[txt::MENU_RESULTS_BY_ROUND]);
  con.GOTOXY(1, 2);
  for (int i = 0; i < 80; ++i) con.write(kDouble);
  std::string empty(54, ' ');
  for (int x : kBarColumns) empty[x - 1] = kBar[0];
  for (int y = 3; y <= kLastRow; ++y) {
    con.GOTOXY(1, y);
    con.write(empty);
  }
  con.GOTOXY(1, 3);
  HVIN(ui);
  con.write(app.VT[txt::COLUMN_NUMBER]);
  HVUIT(ui);
  con.write(kBar);
  HVIN(ui);
  con.write(app.VT[txt::ENTRY_WHITE]);
  HVUIT(ui);
  con.GOTOXY(24, 3);
  con.write(kBar);
  HVIN(ui);
  con.write(app.VT[txt::COLUMN_NUMBER]);
  HVUIT(ui);
  con.write(kBar);
  HVIN(ui);
  con.write(app.VT[txt::ENTRY_BLACK]);
  con.GOTOXY(51, 3);
  con.write(app.VT[txt::ENTRY_RESULT]);
  con.GOTOXY(55, 3);
  con.write(app.VT[txt::ENTRY_REMARK]);
  HVUIT(ui);
  con.GOTOXY(1, 23);
  for (int i = 0; i < 80; ++i) con.write(kDouble);
  KADERHOEKEN(con);
}

void INVWED(App& app, const EntryServices& services) {
  HelpScope help(app.ui.kit, HelpTopic::ResultEntry);
  Entry entry(app, services);
  entry.run();
}

}  // namespace dam
