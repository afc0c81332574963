// The cross table on the scripted console: frame, rows, colours, paging and scrolling, the
// display variants and the cells of the result grid. Expected rows are laid out column by column
// from the table's layout.
#include "reports/cross_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/init.h"
#include "results/standings_dialog.h"
#include "store/codec.h"
#include "windows_helpers.h"

namespace dam {
namespace {

// One expected screen row, put together cell by cell (text given as UTF-8).
struct Line {
  std::vector<std::string> cells = std::vector<std::string>(80, " ");
  Line& put(int x, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      cells[static_cast<std::size_t>(x - 1)] = std::string(s.substr(i, len));
      ++x;
      i += len;
    }
    return *this;
  }
  Line& fill(int x, int n, std::string_view s) {
    for (int i = 0; i < n; ++i) put(x + i, s);
    return *this;
  }
  std::string str(int n = 80) const {
    std::string r;
    for (int i = 0; i < n; ++i) r += cells[static_cast<std::size_t>(i)];
    return r;
  }
};

// A data row of the frame with no data: the separators of the standard columns and those of the
// variant (closing double line at `closing`, extra thin lines at `thin`).
Line frameRow(int closing = 67, std::vector<int> thin = {}) {
  Line l;
  for (int x : {3, 6, 27, 54, 57}) l.put(x, "│");
  for (int x : {48, 51, 60, 63}) l.put(x, "║");
  for (int x : thin) l.put(x, "│");
  l.put(closing, "║");
  return l;
}

class CrossTable : public test::UiFixture {
 protected:
  explicit CrossTable(int mode = 3) : UiFixture(mode) {
    bool pas = true;
    INIT(b, pas);
    Texts& VT = t.app.VT;
    VT.VT[txt::CROSS_TABLE_TITLE] = "Kruistabel";
    VT.VT[txt::CROSS_NAME] = "Naam";
    VT.VT[txt::CROSS_PLACE] = "Plaats";
    VT.VT[txt::CROSS_GAMES] = "Pa";
    VT.VT[txt::CROSS_POINTS] = "Pt";
    VT.VT[txt::CROSS_SB] = " SB";
    VT.VT[txt::CROSS_WP] = " WP";
    VT.VT[txt::CROSS_AVERAGE] = " Moy.";
    VT.VT[txt::CROSS_OPPONENTS_AVERAGE] = "TgMoy";
    VT.VT[txt::CROSS_KEIZER_COLUMNS] = "Tot.\xB3Wrd";  // code page 437: the thin line
    VT.VT[txt::CROSS_TOTAL] = "Tot.";
    VT.VT[txt::CROSS_AVERAGE_ONLY] = "Moyenne";
    g.SUBNR = 1;
    g.A.SUBKOMP[1].INGEBRUIK = true;
    g.A.SUBKOMP[1].NAAM = "Groep A";
  }

  Globals& g = t.app.g;
  DAMKOMP60& b = t.app.g.B;

  void game(int p, int q, uint8_t rp, uint8_t rq) {
    b.SPELER[p].RESULT[q] = rp;
    b.SPELER[q].RESULT[p] = rq;
  }
  void counters(int p, uint8_t wedstr, uint8_t gew, uint8_t rem, uint8_t verl, uint8_t pnt,
                int16_t sb) {
    SPELERREC60& s = b.SPELER[p];
    s.WEDSTR = wedstr;
    s.GEW = gew;
    s.REM = rem;
    s.VERL = verl;
    s.WEDSTRPNT = pnt;
    s.SB = sb;
  }
  // Standings given as (player, key) from place 1 down.
  void standings(std::vector<std::pair<int, double>> order) {
    int i = 1;
    for (auto [p, key] : order) {
      b.SORTNR[i] = static_cast<int16_t>(p);
      b.SORTGET[i] = key;
      ++i;
    }
    b.GESORTEERD = true;
  }
  // n players named "Speler 01".., standings in player order without ties.
  void numbered(int n) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    std::vector<std::pair<int, double>> order;
    for (int p = 1; p <= n; ++p) {
      b.SPELER[p].NAAM = std::string("Speler ") + (p < 10 ? "0" : "") + std::to_string(p);
      order.push_back({p, 100.0 - p});
    }
    standings(order);
  }

  // Eight players: 3 beat 1 and 4 and drew with 2, 1 beat 2, 4 against 5 postponed.
  void eight() {
    const char* names[] = {"Anna", "Bert", "Cor", "Dirk", "Els", "Frank", "Gea", "Henk"};
    b.AANTAL_SPELERS = 8;
    for (int p = 1; p <= 8; ++p) b.SPELER[p].NAAM = names[p - 1];
    game(3, 1, 2, 0);
    game(3, 2, 1, 1);
    game(1, 2, 2, 0);
    game(3, 4, 2, 0);
    game(4, 5, 98, 98);
    counters(3, 3, 2, 1, 0, 5, 7);
    counters(1, 2, 1, 0, 1, 2, 4);
    counters(2, 2, 0, 1, 1, 1, 5);
    counters(4, 1, 0, 0, 1, 0, 0);
    b.SPELER[3].VOR_PLAATS = 2;
    b.SPELER[1].VOR_PLAATS = 1;
    standings({{3, 5}, {1, 2}, {2, 1}, {4, 0.5}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
  }

  void run(bool interactive = true) { BEELDPRINT(t.app, interactive, 66); }
  void runUntilWaiting() {
    untilWaiting([&] { run(); });
  }
  // Keys given by their scan codes, 13 standing for Enter.
  void press(const std::vector<uint8_t>& keys) {
    for (uint8_t k : keys) {
      if (k == 13)
        term.enter();
      else
        term.ext(k);
    }
  }
  // The name column of screen row y.
  std::string nameAt(int y) { return at(7, y, 20); }
};

TEST_F(CrossTable, EightPlayersFirstPage) {
  eight();
  runUntilWaiting();

  EXPECT_EQ(at(1, 1, 10), "Kruistabel");
  Line top;
  top.fill(1, 67, "═");
  for (int x : {3, 6, 27, 54, 57}) top.put(x, "╤");
  for (int x : {48, 51, 60, 63}) top.put(x, "╦");
  top.put(67, "╗");
  EXPECT_EQ(term.row(2), top.str());

  Line head = frameRow();
  head.put(7, "Naam").put(28, "12345678").put(49, "Pa").put(52, " +").put(55, " =");
  head.put(58, " -").put(61, "Pt").put(64, " SB");
  EXPECT_EQ(term.row(3), head.str());

  const std::vector<Line> rows = {
      frameRow()
          .put(1, " 1")
          .put(4, " 2")
          .put(7, "Cor")
          .put(28, "*212....")
          .put(49, " 3")
          .put(52, " 2")
          .put(55, " 1")
          .put(58, " 0")
          .put(61, " 5")
          .put(64, "  7"),
      frameRow()
          .put(1, " 2")
          .put(4, " 1")
          .put(7, "Anna")
          .put(28, "0*2.....")
          .put(49, " 2")
          .put(52, " 1")
          .put(55, " 0")
          .put(58, " 1")
          .put(61, " 2")
          .put(64, "  4"),
      frameRow()
          .put(1, " 3")
          .put(4, "--")
          .put(7, "Bert")
          .put(28, "10*.....")
          .put(49, " 2")
          .put(52, " 0")
          .put(55, " 1")
          .put(58, " 1")
          .put(61, " 1")
          .put(64, "  5"),
      frameRow()
          .put(1, " 4")
          .put(4, "--")
          .put(7, "Dirk")
          .put(28, "0..*A...")
          .put(49, " 1")
          .put(52, " 0")
          .put(55, " 0")
          .put(58, " 1")
          .put(61, " 0")
          .put(64, "  0"),
      // Places 5 to 8 share the key 0: only the first shows its number.
      frameRow()
          .put(1, " 5")
          .put(4, "--")
          .put(7, "Els")
          .put(28, "...A*...")
          .put(49, " 0")
          .put(52, " 0")
          .put(55, " 0")
          .put(58, " 0")
          .put(61, " 0")
          .put(64, "  0"),
      frameRow()
          .put(4, "--")
          .put(7, "Frank")
          .put(28, ".....*..")
          .put(49, " 0")
          .put(52, " 0")
          .put(55, " 0")
          .put(58, " 0")
          .put(61, " 0")
          .put(64, "  0"),
  };
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(term.row(4 + static_cast<int>(i)), rows[i].str()) << "row " << 4 + i;
  EXPECT_EQ(at(1, 11, 2), "  ");
  EXPECT_EQ(nameAt(11), "Henk                ");
  for (int y = 12; y <= 23; ++y) EXPECT_EQ(term.row(y), frameRow().str()) << "row " << y;

  Line foot;
  foot.fill(1, 67, "═");
  for (int x : {3, 6, 27, 54, 57}) foot.put(x, "╧");
  for (int x : {48, 51, 60, 63}) foot.put(x, "╩");
  foot.put(67, "╝");
  EXPECT_EQ(term.row(24), foot.str());  // nothing of the status bar stays right of the frame
  EXPECT_EQ(term.row(25), Line().put(1, "<ESC> <ENTER> <PgDn> <PgUp> ↑ ↓ → ←").str());

  // Colours: place light red, previous place cyan, name and results yellow, counts red/cyan,
  // system column cyan; the header texts inverse with the lines between them normal.
  EXPECT_EQ(term.attrAt(1, 4), 0x1C);
  EXPECT_EQ(term.attrAt(4, 4), 0x13);
  EXPECT_EQ(term.attrAt(7, 4), 0x1E);
  EXPECT_EQ(term.attrAt(28, 4), 0x1E);
  EXPECT_EQ(term.attrAt(49, 4), 0x1C);
  EXPECT_EQ(term.attrAt(52, 4), 0x13);
  EXPECT_EQ(term.attrAt(58, 4), 0x13);
  EXPECT_EQ(term.attrAt(61, 4), 0x1C);
  EXPECT_EQ(term.attrAt(66, 4), 0x13);
  EXPECT_EQ(term.attrAt(7, 3), 0x71);
  EXPECT_EQ(term.attrAt(28, 3), 0x71);
  EXPECT_EQ(term.attrAt(64, 3), 0x71);
  EXPECT_EQ(term.attrAt(27, 3), 0x1E);
  EXPECT_EQ(term.attrAt(48, 3), 0x1E);
}

TEST_F(CrossTable, EightPlayersPagingAndScrolling) {
  eight();
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;  // scan codes; 13 stands for Enter
    const char* row4name;
    const char* header;     // the column digits from column 28
    const char* row4cells;  // place 1 or the first place shown, from column 28
  };
  const uint8_t down = 80, up = 72, right = 77, left = 75, pgdn = 81, pgup = 73;
  const std::vector<Case> cases = {
      {"Enter is taken back", {13}, "Cor", "12345678", "*212...."},
      {"PgDn is taken back", {pgdn}, "Cor", "12345678", "*212...."},
      {"PgUp stays on place 1", {pgup}, "Cor", "12345678", "*212...."},
      {"down starts at place 2", {down}, "Anna", "12345678", "0*2....."},
      {"down and up", {down, up}, "Cor", "12345678", "*212...."},
      {"up on place 1 stays", {up}, "Cor", "12345678", "*212...."},
      {"right", {right}, "Cor", "2345678", "212...."},
      {"right to place 8", {right, right, right, right, right, right, right}, "Cor", "8", "."},
      {"right stops at place 8",
       {right, right, right, right, right, right, right, right, right},
       "Cor",
       "8",
       "."},
      {"right twice and left", {right, right, left}, "Cor", "2345678", "212...."},
      {"left on column 1 stays", {left}, "Cor", "12345678", "*212...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press(c.keys);
    runUntilWaiting();
    EXPECT_EQ(nameAt(4).substr(0, std::string(c.row4name).size()), c.row4name);
    // The header digits, then blanks up to the double line at 48.
    std::string header = c.header;
    header.resize(20, ' ');
    EXPECT_EQ(at(28, 3, 20), header);
    std::string cells = c.row4cells;
    cells.resize(20, ' ');
    EXPECT_EQ(at(28, 4, 20), cells);
  }
}

TEST_F(CrossTable, DownBlanksTheRowThatEmptied) {
  eight();
  term.ext(80);
  runUntilWaiting();
  EXPECT_EQ(nameAt(10), "Henk                ");
  EXPECT_EQ(term.row(11), frameRow().str());
}

TEST_F(CrossTable, FortyFivePlayersPageByTwenty) {
  numbered(45);
  struct Case {
    const char* what;
    std::vector<uint8_t> keys;
    int first;  // place on row 4
    int last;   // place on the last row with a player
  };
  const uint8_t pgdn = 81, pgup = 73, down = 80;
  const std::vector<Case> cases = {
      {"first page", {}, 1, 20},
      {"PgDn", {pgdn}, 21, 40},
      {"PgDn twice", {pgdn, pgdn}, 41, 45},
      {"a third PgDn is taken back", {pgdn, pgdn, pgdn}, 41, 45},
      {"Enter pages as PgDn", {13, 13}, 41, 45},
      {"PgUp from 41", {pgdn, pgdn, pgup}, 21, 40},
      {"PgUp from 21 goes to 1", {pgdn, pgup}, 1, 20},
      {"down from 41", {pgdn, pgdn, down}, 42, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press(c.keys);
    runUntilWaiting();
    for (int i = c.first; i <= c.last; ++i) {
      const int y = 4 + i - c.first;
      char place[3];
      std::snprintf(place, sizeof place, "%2d", i);
      EXPECT_EQ(at(1, y, 2), place) << "row " << y;
      EXPECT_EQ(nameAt(y), "Speler " + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                               std::string(11, ' '))
          << "row " << y;
    }
    for (int y = 4 + c.last - c.first + 1; y <= 23; ++y)
      EXPECT_EQ(term.row(y), frameRow().str()) << "row " << y;
    EXPECT_EQ(at(28, 3, 20), "12345678901234567890");
  }
}

TEST_F(CrossTable, FortyFivePlayersRowsInFull) {
  numbered(45);
  game(21, 3, 1, 1);
  auto row = [](const char* place, const char* name, const char* cells) {
    return frameRow()
        .put(1, place)
        .put(4, "--")
        .put(7, name)
        .put(28, cells)
        .put(49, " 0")
        .put(52, " 0")
        .put(55, " 0")
        .put(58, " 0")
        .put(61, " 0")
        .put(64, "  0")
        .str();
  };
  runUntilWaiting();
  // Place 20 on the last row: its own cell in the last column.
  EXPECT_EQ(term.row(23), row("20", "Speler 20", "...................*"));

  term.ext(81);
  runUntilWaiting();
  // Place 21 against the places 1..20 of the columns: the draw with place 3.
  EXPECT_EQ(term.row(4), row("21", "Speler 21", "..1................."));
  EXPECT_EQ(term.row(23), row("40", "Speler 40", "...................."));
}

TEST_F(CrossTable, FortyFivePlayersScrollTheColumns) {
  numbered(45);
  game(1, 21, 2, 0);
  term.ext(77);
  runUntilWaiting();
  // Columns of places 2..21: the result against place 21 stands in the last column.
  EXPECT_EQ(at(28, 3, 20), "23456789012345678901");
  EXPECT_EQ(at(28, 4, 20), "...................2");
  EXPECT_EQ(at(28, 5, 20), "*...................");
}

TEST_F(CrossTable, EscLeavesWithTheKeyCodeReset) {
  eight();
  term.esc();
  run();
  EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(CrossTable, WithoutInteractionOnePageIsDrawn) {
  eight();
  run(false);
  EXPECT_EQ(nameAt(4), "Cor                 ");
  EXPECT_EQ(term.row(25), Line().str());
}

TEST_F(CrossTable, CellsByPointsAndTotals) {
  struct Case {
    const char* what;
    uint8_t win, draw, loss;
    bool totals;
    uint8_t r12, r21;  // the cells between players 1 and 2
    const char* row4;  // player 1's cells from column 28
  };
  const std::vector<Case> cases = {
      {"points 3/1/0: a win shows 3", 3, 1, 0, false, 2, 0, "*3"},
      {"points 3/1/0: a loss shows 0", 3, 1, 0, false, 0, 2, "*0"},
      {"points 2/1/0: a draw shows 1", 2, 1, 0, false, 1, 1, "*1"},
      {"postponed", 3, 1, 0, false, 98, 98, "*A"},
      {"no game", 3, 1, 0, false, 99, 99, "*."},
      {"totals: the sum of game codes as it stands", 3, 1, 0, true, 2, 0, "*2"},
      {"totals: a sum of 7", 3, 1, 0, true, 7, 1, "*7"},
      {"totals: sums of 10 to 20 show +", 3, 1, 0, true, 12, 4, "*+"},
      {"totals: 20 still +", 3, 1, 0, true, 20, 0, "*+"},
      {"a value without a symbol shows a blank", 3, 1, 0, true, 40, 0, "* "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    numbered(2);
    b.PUNTWINST = c.win;
    b.PUNTREMISE = c.draw;
    b.PUNTVERLIES = c.loss;
    g.A.SUBKOMP[1].TELKOMP = c.totals;
    game(1, 2, c.r12, c.r21);
    run(false);
    EXPECT_EQ(at(28, 4, 2), c.row4);
  }
}

TEST_F(CrossTable, TownsInPlaceOfResults) {
  eight();
  b.DRUKPLAATS = true;
  b.SPELER[3].PLAATS = "Zwolle";
  run(false);
  EXPECT_EQ(at(28, 3, 10), "Plaats    ");
  EXPECT_EQ(at(28, 4, 20), "Zwolle              ");
}

TEST_F(CrossTable, NoPreviousPlacesColumn) {
  eight();
  b.DRUKVORNOT = false;
  run(false);
  EXPECT_EQ(at(1, 4, 7), " 1│  │C");
}

TEST_F(CrossTable, ScoringSystemColumns) {
  struct Case {
    const char* what;
    uint8_t system, moyTeg;
    bool weigh;
    int closing;
    std::vector<int> thin;
    const char* header;  // from column 64 up to the closing line
    const char* values;  // player 1's values from column 64 up to the closing line
    uint8_t after;       // SOORTKOMP after the call
  };
  const std::vector<Case> cases = {
      {"standings by points", 0, 1, false, 67, {}, " SB", "  9", 0},
      {"Keizer", 1, 1, false, 72, {68}, "Tot.│Wrd", " 123│ 45", 1},
      {"Swiss", 2, 1, false, 71, {67}, " WP│ SB", " 11│  9", 2},
      {"moyenne", 3, 1, false, 80, {69, 75}, " Moy.│TgMoy│Tot.", "1.500│0.750│2.25", 3},
      {"moyenne without opponents' weight", 3, 0, false, 71, {}, "Moyenne", "1.50000", 3},
      {"moyenne without opponents' weight, weighted", 3, 0, true, 71, {}, "Moyenne", "  6.000", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    numbered(2);
    b.SOORTKOMP = c.system;
    b.MOYWRDEIGEN = 1;
    b.MOYWRDTEG = c.moyTeg;
    b.MOYTEGWEGEN = c.weigh;
    SPELERREC60& s = b.SPELER[1];
    s.SB = 9;
    s.WP = 11;
    s.KEIZERTOT = 123.4;
    s.KEIZERPNT = 45;
    s.MOYENNE = 1.5;
    s.TEGMOYENNE = 0.75;
    s.WEDSTRPNT = 4;
    term.esc();
    run();
    EXPECT_EQ(b.SOORTKOMP, c.after);
  }
  // The screens themselves: run each without interaction.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    numbered(2);
    b.SOORTKOMP = c.system;
    b.MOYWRDTEG = c.moyTeg;
    b.MOYTEGWEGEN = c.weigh;
    run(false);
    const int n = c.closing - 64;
    EXPECT_EQ(at(64, 3, n), c.header);
    EXPECT_EQ(at(64, 4, n), c.values);
    EXPECT_EQ(at(c.closing, 4, 1), "║");
    EXPECT_EQ(at(c.closing, 2, 1), "╗");
    EXPECT_EQ(at(c.closing, 24, 1), "╝");
    for (int x : c.thin) {
      EXPECT_EQ(at(x, 2, 1), "╤");
      EXPECT_EQ(at(x, 4, 1), "│");
      EXPECT_EQ(at(x, 24, 1), "╧");
    }
    EXPECT_EQ(b.SOORTKOMP, c.after);
  }
}

// The variant is the table's own: while it is shown, and however it is left (here the run ends
// at the key wait, as a hang-up unwinds it), the record is what it was.
TEST_F(CrossTable, TheDisplayVariantNeverReachesTheRecord) {
  for (bool weigh : {false, true}) {
    numbered(2);
    b.SOORTKOMP = 3;
    b.MOYWRDTEG = 0;
    b.MOYTEGWEGEN = weigh;
    SORTVOORB(t.app, 0);
    const std::vector<uint8_t> before = encoded(b);
    runUntilWaiting();
    EXPECT_EQ(at(64, 3, 7), "Moyenne") << weigh;
    EXPECT_EQ(b.SOORTKOMP, 3) << weigh;
    EXPECT_EQ(encoded(b), before) << weigh;
  }
}

TEST_F(CrossTable, MoyennePageChangeKeepsTheSeparators) {
  numbered(2);
  b.SOORTKOMP = 3;
  b.SPELER[2].MOYENNE = 1.5;
  b.SPELER[2].TEGMOYENNE = 0.75;
  term.ext(80);  // down: place 2 on row 4, row 5 empties
  runUntilWaiting();
  EXPECT_EQ(at(64, 4, 17), "1.500│0.750│2.25║");
  EXPECT_EQ(at(64, 5, 17), "     │     │    ║");
}

TEST_F(CrossTable, UnsortedStandingsAreComputedFirst) {
  numbered(3);
  b.DRUKVORNOT = false;  // no question about the previous places
  game(2, 1, 2, 0);
  game(2, 3, 2, 0);
  game(3, 1, 2, 0);
  b.GESORTEERD = false;
  run(false);
  EXPECT_TRUE(b.GESORTEERD);
  EXPECT_EQ(nameAt(4), "Speler 02           ");
  EXPECT_EQ(nameAt(5), "Speler 03           ");
  EXPECT_EQ(nameAt(6), "Speler 01           ");
  EXPECT_EQ(at(49, 4, 14), " 2║ 2│ 0│ 0║ 4");
}

class MonoCrossTable : public CrossTable {
 protected:
  MonoCrossTable() : CrossTable(7) {}
};

TEST_F(MonoCrossTable, NoColoursOnAMonochromeScreen) {
  eight();
  run(false);
  EXPECT_EQ(at(1, 4, 7), " 1│ 2│C");
  for (int x : {1, 4, 7, 28, 49, 52, 61, 64}) EXPECT_EQ(term.attrAt(x, 4), 0x07) << x;
  EXPECT_EQ(term.attrAt(7, 3), 0x70);
}

}  // namespace
}  // namespace dam
