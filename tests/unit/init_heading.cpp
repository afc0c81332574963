// INIT, the game counters, the empty state, the screen heading KOP and the standings sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/init.h"
#include "frame/heading.h"
#include "store/codec.h"
#include "store/games.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

using Bytes = std::vector<uint8_t>;

// --- INIT ------------------------------------------------------------------------------------

TEST(Init, EmptySubCompetitionAtTheStoredOffsets) {
  auto b = std::make_unique<DAMKOMP60>();
  // Leave traces everywhere INIT must clear, and in TABEL, which it must not touch.
  for (auto& s : b->SPELER) {
    // The traces are nonzero or non-blank values, so a field that INIT skipped would show up in
    // the encoded bytes below instead of passing as already empty.
    s.NAAM = "x";
    s.RESULT.fill(1);
    s.WEDSTR = 9;
    s.KEIZERTOT = 5;
    s.RESERVE = 3;
    s.VOR_PLAATS = 4;
  }
  b->SOORTKOMP = 3;
  b->AANTAL_SPELERS = 20;
  b->SORTGET.fill(7.5);
  b->SORTNR.fill(3);
  b->WEDSTRIJDSUB[4][2] = 9;
  b->DRUKVORNOT = false;
  b->TABELTELLER = 40;
  b->TABEL[5].WIT = "Wit";
  b->TABEL[5].RES = 2;
  bool pasvor = false;
  INIT(*b, pasvor);
  EXPECT_TRUE(pasvor);

  const Bytes bytes = encoded(*b);
  // A player takes 123 bytes, so player p + 1 starts at 123 * p and the 50 of them end at 6150,
  // where the settings begin. Within a record the three texts are a length byte followed by
  // blanks: 20 at offset 0, 10 at 21 and 2 at 32.
  for (std::size_t p = 0; p < 50; ++p) {
    const std::size_t o = 123 * p;
    Bytes expected(123, 0);
    expected[0] = 20;
    for (int i = 1; i <= 20; ++i) expected[i] = ' ';
    expected[21] = 10;
    for (int i = 22; i <= 31; ++i) expected[i] = ' ';
    expected[32] = 2;
    expected[33] = expected[34] = ' ';
    // The 50 result cells start as 99, which is no result. A 0 here would read as a lost game, and
    // two facing zeros count as a double loss.
    for (int j = 35; j < 85; ++j) expected[j] = 99;
    ASSERT_EQ(Bytes(bytes.begin() + o, bytes.begin() + o + 123), expected) << "player " << p + 1;
  }
  EXPECT_EQ(Bytes(bytes.begin() + 6150, bytes.begin() + 6167),
            (Bytes{0, 0, 0, 2, 1, 0, 0, 0, 1, 100, 50, 0, 33, 1, 1, 0, 0}));
  EXPECT_EQ(Bytes(bytes.begin() + 6167, bytes.begin() + 6473), Bytes(306, 0));
  // These are 51 two-byte numbers, low byte first, each equal to its own index: the sort order
  // starts as the identity. Index 50 lies at 6573 and 6574, just before the next block at 6575.
  for (int i = 0; i <= 50; ++i) {
    EXPECT_EQ(bytes[6473 + 2 * i], i);
    EXPECT_EQ(bytes[6474 + 2 * i], 0);
  }
  EXPECT_EQ(Bytes(bytes.begin() + 6575, bytes.begin() + 6675), Bytes(100, 0));
  EXPECT_EQ(Bytes(bytes.begin() + 6675, bytes.begin() + 6679), (Bytes{0, 1, 1, 0}));
  EXPECT_EQ(b->TABEL[5].WIT.str(), "Wit");
  EXPECT_EQ(b->TABEL[5].RES, 2);
  EXPECT_EQ(bytes[10979], 1);
  EXPECT_EQ(bytes[10980], 0);
}

// --- counting games --------------------------------------------------------------------------

// A sub-competition of n players without games.
std::unique_ptr<DAMKOMP60> fresh(int n) {
  // The player count goes in after INIT so that INIT cannot overwrite it. The cells are all 99 at
  // this point, so a test only has to enter the games it wants.
  auto b = std::make_unique<DAMKOMP60>();
  bool pasvor = false;
  INIT(*b, pasvor);
  b->AANTAL_SPELERS = static_cast<uint8_t>(n);
  return b;
}
// Stores p's result against q and q's result against p, because a game is judged from both cells
// together. The values are not checked, which lets the tests enter half a game or a damaged cell.
void game(DAMKOMP60& b, int p, int q, uint8_t rp, uint8_t rq) {
  b.SPELER[p].RESULT[q] = rp;
  b.SPELER[q].RESULT[p] = rq;
}

// Pins down which pairs isGame accepts, with its last argument false for an ordinary
// sub-competition and true for a totals one. An ordinary game needs both cells filled and a sum of
// at most 2, so 2-0, 1-1 and the double loss 0-0 all count.
TEST(Games, OneDefinitionOfAGame) {
  auto b = fresh(12);
  game(*b, 1, 2, 2, 0);        // won
  game(*b, 3, 4, 1, 1);        // draw
  game(*b, 5, 6, 2, 99);       // half entered
  game(*b, 7, 8, 98, 98);      // postponed
  game(*b, 9, 10, 0, 0);       // double loss
  game(*b, 11, 12, 2, 255);    // damaged cell: would wrap to 1 in byte arithmetic
  // A 0 facing itself would look like a double loss, so a player's own cell has to be ruled out
  // apart from its value.
  b->SPELER[3].RESULT[3] = 0;  // damaged own cell
  struct Case {
    int p, q;
    bool normal, totals;
  };
  // The pair 1-2 is asked both ways round because the answer must not depend on the order of the
  // players. Pair 1-3 was never entered and still holds 99 on both sides.
  const Case cases[] = {{1, 2, true, true},     {2, 1, true, true},   {3, 4, true, true},
                        {5, 6, false, false},   {7, 8, false, false}, {9, 10, true, true},
                        {11, 12, false, false}, {3, 3, false, false}, {1, 3, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(isGame(*b, c.p, c.q, false), c.normal) << c.p << "-" << c.q;
    EXPECT_EQ(isGame(*b, c.p, c.q, true), c.totals) << c.p << "-" << c.q;
  }
  // In a totals sub-competition summed cells count; sums above 2 are not a fault there.
  game(*b, 1, 2, 4, 2);
  EXPECT_FALSE(isGame(*b, 1, 2, false));
  EXPECT_TRUE(isGame(*b, 1, 2, true));
  // With 0 on the other side, 89 is the last value that counts in a totals sub-competition and 90
  // the first that does not, which also keeps the markers 98 and 99 out.
  game(*b, 1, 2, 89, 0);
  EXPECT_TRUE(isGame(*b, 1, 2, true));
  game(*b, 1, 2, 90, 0);
  EXPECT_FALSE(isGame(*b, 1, 2, true));
}

// Checks that the counters are rebuilt from the result cells alone. Pairs that isGame rejects,
// such as 2-99, 98-98 and 2-255, must leave both players at zero.
TEST(Games, RecountFromTheResults) {
  auto b = fresh(12);
  game(*b, 1, 2, 2, 0);
  game(*b, 3, 4, 1, 1);
  game(*b, 5, 6, 2, 99);
  game(*b, 7, 8, 98, 98);
  game(*b, 11, 12, 2, 255);
  b->SPELER[9].RESULT[9] = 0;
  b->SPELER[10].WEDSTR = 7;  // stale counters are replaced
  b->SPELER[10].VERL = 7;
  // Set beforehand so that the check at the end can see the recount clear it: once points are
  // recounted, an earlier sort order may no longer hold.
  b->GESORTEERD = true;
  recountGames(*b, false);
  struct Want {
    int p, wedstr, gew, rem, verl, pnt;
  };
  // The points follow from the values INIT leaves in the settings: 2 for a win, 1 for a draw and 0
  // for a loss. Player 9 stays at zero although his own cell holds 0.
  const Want want[] = {{1, 1, 1, 0, 0, 2},  {2, 1, 0, 0, 1, 0}, {3, 1, 0, 1, 0, 1},
                       {4, 1, 0, 1, 0, 1},  {5, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0},
                       {7, 0, 0, 0, 0, 0},  {9, 0, 0, 0, 0, 0}, {10, 0, 0, 0, 0, 0},
                       {11, 0, 0, 0, 0, 0}, {12, 0, 0, 0, 0, 0}};
  for (const auto& w : want) {
    const auto& s = b->SPELER[w.p];
    EXPECT_EQ(s.WEDSTR, w.wedstr) << w.p;
    EXPECT_EQ(s.GEW, w.gew) << w.p;
    EXPECT_EQ(s.REM, w.rem) << w.p;
    EXPECT_EQ(s.VERL, w.verl) << w.p;
    EXPECT_EQ(s.WEDSTRPNT, w.pnt) << w.p;
  }
  EXPECT_FALSE(b->GESORTEERD);
}

// Player 1 has four wins, two draws and one loss, so with 3, 1 and 0 points he gets 4 * 3 + 2 * 1
// + 0 = 14 from 7 games.
TEST(Games, PointsFromTheSettings) {
  auto b = fresh(8);
  b->PUNTWINST = 3;
  b->PUNTREMISE = 1;
  b->PUNTVERLIES = 0;
  game(*b, 1, 2, 2, 0);
  game(*b, 1, 3, 2, 0);
  game(*b, 1, 4, 2, 0);
  game(*b, 1, 5, 2, 0);
  game(*b, 1, 6, 1, 1);
  game(*b, 1, 7, 1, 1);
  game(*b, 1, 8, 0, 2);
  recountGames(*b, false);
  EXPECT_EQ(b->SPELER[1].WEDSTR, 7);
  EXPECT_EQ(b->SPELER[1].WEDSTRPNT, 14);
  // A sum above 255 keeps its low eight bits, as the file does.
  b->PUNTWINST = 200;
  // The second recount starts from zero and does not add to the 14 already there: 4 * 200 + 2 =
  // 802, of which the low eight bits are 34.
  recountGames(*b, false);
  EXPECT_EQ(b->SPELER[1].WEDSTRPNT, (200 * 4 + 2) & 0xFF);
}

// A summed cell no longer tells wins from draws: 4 can be two wins or one win and two draws. For a
// totals sub-competition INITTOT therefore keeps the stored counts and derives only the points
// from them, here 2 * 2 + 1 = 5.
TEST(Games, TotalsKeepTheirCountsAndRecomputePoints) {
  test::TestApp t;
  auto& g = t.app.g;
  g.B.AANTAL_SPELERS = 2;
  game(g.B, 1, 2, 4, 0);  // two wins, summed
  auto& s = g.B.SPELER[1];
  s.GEW = 2;
  s.REM = 1;
  s.VERL = 0;
  s.WEDSTR = 3;
  s.WEDSTRPNT = 0;
  g.SUBNR = 99;
  g.A.SUBKOMP[99].TELKOMP = true;
  g.B.GESORTEERD = true;
  INITTOT(t.app);
  EXPECT_EQ(s.GEW, 2);
  EXPECT_EQ(s.REM, 1);
  EXPECT_EQ(s.WEDSTR, 3);
  EXPECT_EQ(s.WEDSTRPNT, 2 * 2 + 1);
  EXPECT_FALSE(g.B.GESORTEERD);

  // The same record shown as a previous ranking list (106) is recounted as an ordinary one.
  g.SUBNR = 106;
  // A totals flag on sub-competition 7 must not make list 106 count as totals. Recounted as an
  // ordinary one, 4-0 sums to more than 2 and is no game, so the counts drop to zero.
  g.A.SUBKOMP[7].TELKOMP = true;
  INITTOT(t.app);
  EXPECT_EQ(s.GEW, 0);
  EXPECT_EQ(s.WEDSTR, 0);
}

// Cells 1-2 hold a valid 2-0 and player 1 a stale counter, yet with a player count of 0 neither
// may be used or reset. Comparing the whole encoded record shows that only byte 6150, the sorted
// flag, changes.
TEST(Games, NoPlayersChangesOnlyTheSortedFlag) {
  auto b = fresh(0);
  b->SPELER[1].WEDSTR = 5;
  b->SPELER[1].RESULT[2] = 2;
  b->SPELER[2].RESULT[1] = 0;
  b->GESORTEERD = true;
  Bytes before = encoded(*b);
  recountGames(*b, false);
  Bytes after = encoded(*b);
  EXPECT_EQ(after[6150], 0);
  before[6150] = 0;
  EXPECT_EQ(after, before);
}

// --- empty state -----------------------------------------------------------------------------

TEST(EmptyState, HeaderAndSettingsOfNoCompetition) {
  test::TestApp t;
  App& app = t.app;
  app.VT.VT[txt::PLACEHOLDER_NAME] = "GEEN NAAM GEGEVEN";
  auto& g = app.g;
  g.A.AANTAL_VELDORANS = 4;
  g.A.SUBKOMP[3].NAAM = "Groep";
  g.A.SUBKOMP[3].INGEBRUIK = g.A.SUBKOMP[3].TELKOMP = true;
  g.A.SUBKOMP[3].TELVAN = 1;
  g.A.SUBKOMP[3].TELTOT = 2;
  g.A.WEDSTRIJDHOOFD[2][1] = 5;
  g.A.LSUB = 3;
  g.B.SPELER[1].NAAM = "Jansen";
  g.B.SORTNR[1] = 4;
  g.B.AANTAL_SPELERS = 9;
  g.B.SOORTKOMP = 2;
  g.B.TABELTELLER = 8;
  g.SUBNR = 3;
  g.DELNR = 2;
  g.PASVORNOTAAN = false;
  emptyState(app);

  // The header must be all zeros except for the name, a length byte at 1 and its characters from
  // 2. The placeholder text is longer than the field and is cut to its first 8 characters, "GEEN
  // NAA".
  Bytes expected(2586, 0);
  const std::string name = "GEEN NAA";
  expected[1] = 8;
  for (std::size_t i = 0; i < 8; ++i) expected[2 + i] = static_cast<uint8_t>(name[i]);
  EXPECT_EQ(encoded(g.A), expected);
  EXPECT_EQ(g.B.AANTAL_SPELERS, 0);
  EXPECT_EQ(g.B.SOORTKOMP, 0);
  // The table counter restarts at 1, not 0.
  EXPECT_EQ(g.B.TABELTELLER, 1);
  EXPECT_EQ(g.B.SPELER[1].NAAM.str(), "Jansen");  // players are not touched
  EXPECT_EQ(g.B.SORTNR[1], 4);
  EXPECT_EQ(g.SUBNR, 0);
  EXPECT_EQ(g.DELNR, 0);
  EXPECT_TRUE(g.PASVORNOTAAN);
}

// --- KOP -------------------------------------------------------------------------------------

const std::string kBar = "\u258C";  // character 221

std::string spaces(std::size_t n) { return std::string(n, ' '); }
std::string doubleLine() {
  std::string s;
  // The character takes several bytes in UTF-8, so the row is built by appending 80 strings; the
  // fill constructor of std::string repeats a single char only.
  for (int i = 0; i < 80; ++i) s += "\u2550";  // character 205
  return s;
}

struct KopApp {
  test::TestApp t;
  KopApp() {
    initIolib(t.app.ui);
    auto& VT = t.app.VT.VT;
    VT[txt::STATUS_BAR_COMPETITION] = "Komp: ";
    VT[txt::STATUS_BAR_IN_USE] = "Sub ";
    VT[txt::STATUS_BAR_SUBS] = " st";
    VT[txt::STATUS_BAR_PLAYERS] = "Sp ";
    auto& g = t.app.g;
    g.A.NAAM_VELDORAN = "CLUB92";
    g.A.AANTAL_VELDORANS = 3;
    g.B.AANTAL_SPELERS = 12;
    g.A.SUBKOMP[7].NAAM = "A";
  }
  App& app() { return t.app; }
  std::string row(int y) {
    // Flushed first so that everything written so far has reached the terminal before its row is
    // read.
    t.con.flush();
    return t.term.row(y);
  }
};

// The status bar of the fixture: Komp: CLUB92 from column 1, the counts from column 30.
const std::string kStatusBar =
    "Komp: CLUB92" + spaces(17) + kBar + " Sub 3 st  " + kBar + " Sp 12" + spaces(80 - 48);

TEST(Kop, NoSubCompetitionLoaded) {
  KopApp k;
  KOP(k.app(), "Hoofdmenu");
  // The title is padded to column 69, the separator stands on 70, the clock on 71 to 78, and two
  // blanks fill the row to 80.
  EXPECT_EQ(k.row(1), "Hoofdmenu" + spaces(60) + kBar + " 9:05:07" + spaces(2));
  EXPECT_EQ(k.row(2), doubleLine());
  EXPECT_EQ(k.row(24), kStatusBar);
  for (int x = 1; x <= 80; ++x) {
    // In PC text attributes the high digit is the background and the low one the foreground: 0x71
    // is blue on light grey, 0x1E yellow on blue.
    EXPECT_EQ(k.t.term.attrAt(x, 1), 0x71) << x;
    EXPECT_EQ(k.t.term.attrAt(x, 2), 0x1E) << x;
    EXPECT_EQ(k.t.term.attrAt(x, 24), 0x71) << x;
  }
  EXPECT_EQ(k.app().ui.con.WHEREX(), 1);
  EXPECT_EQ(k.app().ui.con.WHEREY(), 25);
  EXPECT_FALSE(k.app().ui.io.INVERSE);
}

TEST(Kop, SubCompetitionAndPreviousList) {
  KopApp k;
  k.app().g.SUBNR = 7;
  KOP(k.app(), "Hoofdmenu");
  // The number is right-aligned in two places on columns 26 and 27. The three digits of 106 push
  // the separator behind it from column 28 to 29, while the one before the clock stays on 70.
  EXPECT_EQ(k.row(1), "Hoofdmenu" + spaces(15) + kBar + " 7" + kBar + "A" + spaces(40) + kBar +
                          " 9:05:07" + spaces(2));
  // A previous ranking list says after which round it stands.
  k.app().g.SUBNR = 106;
  k.app().g.previousListRound = 12;
  k.app().VT.VT[txt::TITLE_AFTER_ROUND] = " na ronde ";
  KOP(k.app(), "X");
  EXPECT_EQ(k.row(1), "X" + spaces(23) + kBar + "106" + kBar + "Oude ranglijst na ronde 12" +
                          spaces(14) + kBar + " 9:05:07" + spaces(2));
}

// In normal mode KOP leaves the cursor at column 1 of row 25. Called in inverse mode it leaves
// both the mode and the cursor on the status bar, so a caller can go on writing there.
TEST(Kop, CalledInInverseModeStaysInverseOnTheStatusBar) {
  KopApp k;
  INVIN(k.app().ui);
  KOP(k.app(), "T");
  EXPECT_TRUE(k.app().ui.io.INVERSE);
  EXPECT_EQ(k.app().ui.con.WHEREY(), 24);
  EXPECT_EQ(k.app().ui.con.WHEREX(), 49);  // right after "Sp 12" (columns 44..48)
  EXPECT_EQ(k.row(24), kStatusBar);
}

TEST(Kop, TheFrameRowsEndAtColumn80) {
  KopApp k;
  auto& VT = k.app().VT.VT;
  VT[txt::STATUS_BAR_IN_USE] =
      std::string(39, 'a') + "b";  // texts of the longest length a language file holds
  VT[txt::STATUS_BAR_SUBS] = std::string(39, 'c') + "d";
  VT[txt::STATUS_BAR_PLAYERS] = std::string(39, 'e') + "f";
  k.app().ui.con.GOTOXY(1, 25);
  // This text is a witness: output running past column 80 of row 24 would wrap onto row 25 or
  // scroll the screen, and so disturb it.
  k.app().ui.con.write("onder");
  KOP(k.app(), std::string(79, 't') + "ux");  // one character more than the row
  // From column 30: the bar, a blank and text 81 (40 characters) up to column 71, the count 3 on
  // column 72, then the first eight characters of text 82.
  EXPECT_EQ(k.row(24),
            "Komp: CLUB92" + spaces(17) + kBar + " " + std::string(39, 'a') + "b3" + "cccccccc");
  EXPECT_EQ(k.row(25).substr(0, 5), "onder");  // row 25 neither written nor scrolled
  // The title's 80th character is the row's last; the separator and the clock stand over it.
  EXPECT_EQ(k.row(1), std::string(69, 't') + kBar + " 9:05:07tu");
  EXPECT_EQ(k.row(2), doubleLine());

  INVIN(k.app().ui);  // called in inverse mode the cursor stays on the status bar
  KOP(k.app(), "T");
  EXPECT_EQ(k.app().ui.con.WHEREY(), 24);
  EXPECT_EQ(k.row(25).substr(0, 5), "onder");
}

// --- SORTEREN --------------------------------------------------------------------------------

struct SortCase {
  std::vector<double> keys;
  bool afronding;
  // The original 1-based positions in their sorted order, as SORTNR must hold them; sortedKeys is
  // what SORTGET must hold beside them, after any rounding.
  std::vector<int> order;
  std::vector<double> sortedKeys;
};

TEST(Sort, StableDescendingThenRounded) {
  // Equal keys keep their order: in the first case both fives come out as 2 before 3. Rounding
  // acts as adding 0.5 and dropping the fraction, so 2.49 gives 2, 2.5 gives 3, and -2.7 becomes
  // -2.2 and then -2.
  const SortCase cases[] = {
      {{3, 5, 5, 1}, false, {2, 3, 1, 4}, {5, 5, 3, 1}},
      {{1, 2, 1, 2, 1}, true, {2, 4, 1, 3, 5}, {2, 2, 1, 1, 1}},
      {{2.4, 2.6}, true, {2, 1}, {3, 2}},
      {{2.5, 2.49}, true, {1, 2}, {3, 2}},
      {{2.49, 2.5}, false, {2, 1}, {2.5, 2.49}},
      {{-2.7, 0.2}, true, {2, 1}, {0, -2}},  // the integer part is taken towards zero
      {{2.5}, true, {1}, {3}},
      {{}, true, {}, {}},
  };
  for (const auto& c : cases) {
    auto b = std::make_unique<DAMKOMP60>();
    b->AANTAL_SPELERS = static_cast<uint8_t>(c.keys.size());
    b->AFRONDING = c.afronding;
    b->SORTGET[1] = 9.75;  // untouched when there are no players
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      // Both arrays are filled from index 1, and SORTNR starts as the identity so that afterwards
      // it shows where each key came from.
      b->SORTGET[static_cast<long>(i + 1)] = c.keys[i];
      b->SORTNR[static_cast<long>(i + 1)] = static_cast<int16_t>(i + 1);
    }
    sortStandings(*b);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(b->SORTNR[static_cast<long>(i + 1)], c.order[i]) << "position " << i + 1;
      EXPECT_EQ(b->SORTGET[static_cast<long>(i + 1)], c.sortedKeys[i]) << "position " << i + 1;
    }
    if (c.keys.empty()) {
      EXPECT_EQ(b->SORTGET[1], 9.75);
    }
  }
}

TEST(Sort, SorterenSortsTheLoadedRecord) {
  test::TestApp t;
  auto& b = t.app.g.B;
  b.AANTAL_SPELERS = 3;
  b.AFRONDING = false;
  // Sorted downward these are 4, 2 and 1.5, which came from positions 2, 3 and 1. Rounding is off,
  // so the last key must still be exactly 1.5.
  const double keys[] = {1.5, 4, 2};
  for (int i = 1; i <= 3; ++i) {
    b.SORTGET[i] = keys[i - 1];
    b.SORTNR[i] = static_cast<int16_t>(i);
  }
  SORTEREN(t.app);
  EXPECT_EQ(b.SORTNR[1], 2);
  EXPECT_EQ(b.SORTNR[2], 3);
  EXPECT_EQ(b.SORTNR[3], 1);
  EXPECT_EQ(b.SORTGET[3], 1.5);
}

}  // namespace
}  // namespace dam
