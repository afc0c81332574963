// The printed standings of small competitions worked out by hand: every line with its printer
// codes, the three forms, the width rules, shared and previous places and the cross-table cells.
#include "results/standings_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/init.h"
#include "standings/standings.h"

namespace dam {
namespace {

// The dot-matrix printer strings.
const std::string C = "\x0f";      // compressed
const std::string N = "\x12\x14";  // normal
const std::string W = "\x0e";      // wide

std::string nm(std::string s, std::size_t w = 20) { return s + std::string(w - s.size(), ' '); }
std::string sp(int n) { return std::string(n, ' '); }
std::string rep(int n, char c) { return std::string(n, c); }

struct Report {
  Globals g;
  Texts VT;

  Report(int n, int system) {
    INIT(g.B, g.PASVORNOTAAN);
    g.P_COMPR = C;
    g.P_NORM = N;
    g.P_BREED = W;
    g.SUBNR = 1;
    g.A.SUBKOMP[1].NAAM = "Groep A";
    g.A.SUBKOMP[1].INGEBRUIK = true;
    DAMKOMP60& b = g.B;
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    b.SOORTKOMP = static_cast<uint8_t>(system);
    b.GESORTEERD = true;
    b.SORTGET[0] = 100000000;
    for (int p = 1; p <= n; ++p) {
      b.SPELER[p].NAAM = nm("Speler " + std::to_string(p));
      b.SORTNR[p] = static_cast<int16_t>(p);
      b.SORTGET[p] = 1000 - p;
    }
    const std::pair<int, const char*> texts[] = {{194, "G-Pnt"},
                                                 {195, "Par  +  =  -  Pnt "},
                                                 {196, " SB"},
                                                 {197, "Tot. Wrd Kl"},
                                                 {198, " WP  SB Kl"},
                                                 {199, "  Moy. TgMoy.  Score"},
                                                 {200, "Moyenne"},
                                                 {201, "Oude ranglijst"},
                                                 {202, "Uitzonderingen"},
                                                 {203, "Stand per categorie"},
                                                 {204, "Categorie "}};
    for (auto [nr, t] : texts) VT.VT[nr] = t;
  }
  SPELERREC60& sp(int p) { return g.B.SPELER[p]; }
  void cells(int p, int q, uint8_t rp, uint8_t rq) {
    g.B.SPELER[p].RESULT[q] = rp;
    g.B.SPELER[q].RESULT[p] = rq;
  }
  // The printout cut into its lines; every line must end with CR LF.
  std::vector<std::string> lines(uint8_t lijst, uint8_t soort) {
    const std::string out = standingsReport(g, VT, lijst, soort);
    std::vector<std::string> v;
    std::size_t at = 0;
    while (at < out.size()) {
      const std::size_t end = out.find("\r\n", at);
      if (end == std::string::npos) {
        ADD_FAILURE() << "printout does not end with a line end: " << out.substr(at);
        break;
      }
      v.push_back(out.substr(at, end - at));
      at = end + 2;
    }
    for (const auto& l : v) EXPECT_EQ(l.find('\n'), std::string::npos) << l;
    return v;
  }
};

// Four players, points 2-1-0: 1 beat 2 and 3, 2 and 3 postponed their game, 4 played nobody.
// Standings: 1 (4 points), 4 (no games), 2 and 3 (one loss each, equal keys).
struct FourPlayers : Report {
  FourPlayers() : Report(4, 0) {
    DAMKOMP60& b = g.B;
    const char* names[] = {"Jansen", "Pietersen", "Klaassen", "Willems"};
    for (int p = 1; p <= 4; ++p) b.SPELER[p].NAAM = nm(names[p - 1]);
    cells(1, 2, 2, 0);
    cells(1, 3, 2, 0);
    cells(2, 3, 98, 98);
    sp(1).WEDSTR = 2, sp(1).GEW = 2, sp(1).WEDSTRPNT = 4;
    sp(2).WEDSTR = 1, sp(2).VERL = 1;
    sp(3).WEDSTR = 1, sp(3).VERL = 1;
    const int order[] = {0, 1, 4, 2, 3};
    const double keys[] = {100000000, 3980, 0, -10, -10};
    for (int i = 0; i <= 4; ++i) {
      b.SORTNR[i] = static_cast<int16_t>(order[i]);
      b.SORTGET[i] = keys[i];
    }
    sp(1).VOR_PLAATS = 2;
    sp(4).VOR_PLAATS = 0;
    sp(2).VOR_PLAATS = 1;
    sp(3).VOR_PLAATS = 3;
  }
};

const std::vector<std::string> kTitle = {C + W + "*******" + C, W + "Groep A", W + "*******"};

TEST(StandingsReport, FullStandingsOfFourPlayers) {
  FourPlayers r;
  const std::string score2 = W + " 2" + N + " " + N + " 2- 0- 0 " + W + " 4" + N + " " + N + "  0";
  const std::string score0 = W + " 0" + N + " " + N + " 0- 0- 0 " + W + " 0" + N + " " + N + "  0";
  const std::string scoreL = W + " 1" + N + " " + N + " 0- 0- 1 " + W + " 0" + N + " " + N + "  0";
  // W = 22 + 12 + 21 + 7 = 62: one table in normal print, three positions per column.
  const std::vector<std::string> want = {
      kTitle[0],
      kTitle[1],
      kTitle[2],
      N,
      sp(7) + sp(21) + "1  2  3  4 " + " Par  +  =  -  Pnt  SB",
      rep(62, '='),
      " 1( 2) " + nm("Jansen") + " *  .  2  2  " + score2,
      " 2(--) " + nm("Willems") + " .  *  .  .  " + score0,
      " 3( 1) " + nm("Pietersen") + " 0  .  *  A  " + scoreL,
      "  ( 3) " + nm("Klaassen") + " 0  .  A  *  " + scoreL,
      rep(62, '='),
      "",
      "",
      N,
  };
  EXPECT_EQ(r.lines(1, 80), want);
}

TEST(StandingsReport, APlayerAddedSinceTheLastStandingsHasNoPreviousPlace) {
  FourPlayers r;
  r.sp(4).VOR_PLAATS = 51;  // the mark of a player added after the last computation
  const auto l = r.lines(1, 81);
  ASSERT_GT(l.size(), 8u);
  EXPECT_EQ(l[8], " 2(--) " + nm("Willems") + "  0- 0   0");
}

TEST(StandingsReport, ShortList) {
  FourPlayers r;
  const std::vector<std::string> want = {
      "",
      kTitle[0],
      kTitle[1],
      kTitle[2],
      N,
      sp(7) + sp(21) + " G-Pnt SB",
      rep(37, '-'),
      " 1( 2) " + nm("Jansen") + "  2- 4   0",
      " 2(--) " + nm("Willems") + "  0- 0   0",
      " 3( 1) " + nm("Pietersen") + "  1- 0   0",
      "  ( 3) " + nm("Klaassen") + "  1- 0   0",
      rep(37, '-'),
      N,
  };
  EXPECT_EQ(r.lines(1, 81), want);
}

// Keizer players in a ring (each beat the next: 1-2, 2-3, 3-4, 4-1) end on equal totals that
// are sums in different orders; the short list prints them under one shared place, in
// player-number order.
TEST(StandingsReport, EqualKeizerTotalsShareThePlaceInTheShortList) {
  Report r(4, 1);
  DAMKOMP60& b = r.g.B;
  b.KEIZERBASIS = 12;
  b.KEIZERWRDWINST = 100;
  b.KEIZERWRDVERLIES = 2;
  for (int p = 1; p <= 4; ++p) {
    r.cells(p, p % 4 + 1, 2, 0);
    r.sp(p).WEDSTR = 2, r.sp(p).GEW = 1, r.sp(p).VERL = 1, r.sp(p).WEDSTRPNT = 2;
  }
  int16_t DELNR = 0;
  computeStandings(b, false, DELNR, {});
  const auto l = r.lines(1, 81);
  ASSERT_GT(l.size(), 10u);
  for (int i = 1; i <= 4; ++i) {
    const std::string& line = l[6 + static_cast<std::size_t>(i)];
    EXPECT_EQ(line.substr(0, 2), i == 1 ? " 1" : "  ") << line;
    EXPECT_EQ(line.substr(7, 20), nm("Speler " + std::to_string(i))) << line;
  }
}

TEST(StandingsReport, ShortCodesHeadTheColumnsAndTownsArePrinted) {
  FourPlayers r;
  r.sp(1).KORT = "JA";
  r.sp(2).KORT = "PI";
  r.sp(3).KORT = "K";   // one character: the second position stays blank
  r.sp(4).KORT = " W";  // starts with a blank: its place number instead
  r.g.B.DRUKPLAATS = true;
  r.g.B.DRUKVORNOT = false;
  r.sp(1).PLAATS = nm("Assen", 10);
  const auto l = r.lines(1, 80);
  // W = 22 + 12 + 32 + 3 = 69.
  ASSERT_EQ(l.size(), 14u);
  EXPECT_EQ(l[4], sp(3) + sp(32) + "JA  2 PI K  " + " Par  +  =  -  Pnt  SB");
  EXPECT_EQ(l[5], rep(69, '='));
  EXPECT_EQ(l[6].substr(0, 47), " 1 " + nm("Jansen") + " " + nm("Assen", 10) + " *  .  2  2  ");
  EXPECT_EQ(l[9].substr(0, 35), "   " + nm("Klaassen") + " " + sp(10) + " ");
}

TEST(StandingsReport, ExceptionsOnlyShowPostponedAndDoubleGames) {
  FourPlayers r;
  r.g.UITZONDERING = true;
  r.cells(1, 3, 3, 1);  // a win and a draw between 1 and 3: cells 3 and 1 add up to 4
  const auto l = r.lines(1, 80);
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[3], N + "Uitzonderingen");
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[7].substr(0, 40), " 1( 2) " + nm("Jansen") + " *  .  .  3  ");
  EXPECT_EQ(l[8].substr(0, 40), " 2(--) " + nm("Willems") + " .  *  .  .  ");
  EXPECT_EQ(l[9].substr(0, 40), " 3( 1) " + nm("Pietersen") + " .  .  *  A  ");
  EXPECT_EQ(l[10].substr(0, 40), "  ( 3) " + nm("Klaassen") + " 1  .  A  *  ");
}

TEST(StandingsReport, CellsInPointsOrAsStoredInATotalsCompetition) {
  struct Case {
    bool totals;
    uint8_t win, draw, loss;
    std::string row1;  // the cross table of the leader: own, vs 4, vs 2, vs 3
  };
  const Case cases[] = {
      {false, 3, 1, 0, "*  .  3  3  "},   // a win shows the points of a win
      {false, 12, 1, 0, "*  .  +  +  "},  // points 10 to 20 print as "+"
      {true, 3, 1, 0, "*  .  +  5  "},    // the stored sums themselves
  };
  for (const Case& c : cases) {
    FourPlayers r;
    r.g.A.SUBKOMP[1].TELKOMP = c.totals;
    r.g.B.PUNTWINST = c.win;
    r.g.B.PUNTREMISE = c.draw;
    r.g.B.PUNTVERLIES = c.loss;
    if (c.totals) {
      r.cells(1, 2, 12, 4);
      r.cells(1, 3, 5, 1);
    }
    const auto l = r.lines(1, 80);
    ASSERT_GE(l.size(), 7u);
    EXPECT_EQ(l[6].substr(0, 40), " 1( 2) " + nm("Jansen") + " " + c.row1) << c.win;
  }
  // A cell without a symbol (here 40) keeps its place as a blank.
  FourPlayers r;
  r.g.A.SUBKOMP[1].TELKOMP = true;
  r.cells(1, 2, 40, 0);
  EXPECT_EQ(r.lines(1, 80)[6].substr(0, 40), " 1( 2) " + nm("Jansen") + " *  .     2  ");
}

TEST(StandingsReport, ScoreColumnsOfEachSystem) {
  struct Case {
    uint8_t system, moyTeg;
    bool tegWegen;
    std::string head, tail;
  };
  const Case cases[] = {
      {1, 1, false, "Tot. Wrd Kl", " 124  12  2"},
      {2, 1, false, " WP  SB Kl", " 15   7 -1"},
      {3, 2, false, "  Moy. TgMoy.  Score", "1.2500 0.7500 2.7500"},
      {3, 0, false, "Moyenne", "1.25000"},  // shown as the plain moyenne
      {3, 0, true, "Moyenne", "  3.750"},   // shown as the moyenne times the points
  };
  for (const Case& c : cases) {
    FourPlayers r;
    DAMKOMP60& b = r.g.B;
    b.SOORTKOMP = c.system;
    b.MOYWRDTEG = c.moyTeg;
    b.MOYWRDEIGEN = 1;
    b.MOYTEGWEGEN = c.tegWegen;
    r.sp(1).WEDSTRPNT = 3;
    r.sp(1).KEIZERTOT = 123.5;
    r.sp(1).KEIZERPNT = 12;
    r.sp(1).WP = 15;
    r.sp(1).SB = 7;
    r.sp(1).KLEURVERH = c.system == 2 ? -13 : 21;
    r.sp(1).MOYENNE = 1.25;
    r.sp(1).TEGMOYENNE = 0.75;
    const auto l = r.lines(1, 81);
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(l[5], sp(28) + " G-Pnt" + c.head) << int(c.system);
    EXPECT_EQ(l[7], " 1( 2) " + nm("Jansen") + "  2- 3 " + c.tail) << int(c.system);
    EXPECT_EQ(b.SOORTKOMP, c.system);  // the display variant leaves the record alone
  }
}

TEST(StandingsReport, DrawNumbersBeforeTheNamesOfASwissCompetition) {
  FourPlayers r;
  r.g.B.SOORTKOMP = 2;
  r.g.KON.LOTING = true;
  const auto l = r.lines(1, 81);
  // The name column is 3 wider: w = (6 + 10) + 24 + 7 = 47.
  EXPECT_EQ(l[5], sp(7) + sp(3) + sp(21) + " G-Pnt WP  SB Kl");
  EXPECT_EQ(l[6], rep(47, '-'));
  EXPECT_EQ(l[8], " 2(--)  4 " + nm("Willems") + "  0- 0   0   0  0");
}

TEST(StandingsReport, PreviousRankingListTitle) {
  FourPlayers r;
  r.g.SUBNR = 100;
  r.g.A.SUBKOMP[1].TELKOMP = true;  // the view is no totals competition: points are mapped
  r.g.B.PUNTWINST = 3;
  const auto l = r.lines(1, 80);
  EXPECT_EQ(l[0], rep(14, '*') + C);
  EXPECT_EQ(l[1], W + "Oude ranglijst");
  EXPECT_EQ(l[2], W + rep(14, '*'));
  EXPECT_EQ(l[6].substr(0, 40), " 1( 2) " + nm("Jansen") + " *  .  3  3  ");
}

TEST(StandingsReport, CategoryLists) {
  Report r(2, 0);
  r.sp(1).PLAATS = nm("JS", 10);
  r.sp(2).PLAATS = nm("S Zwolle", 10);  // only the first word names categories
  r.sp(1).WEDSTR = 1, r.sp(1).GEW = 1, r.sp(1).WEDSTRPNT = 2;
  r.sp(2).WEDSTR = 1, r.sp(2).VERL = 1;
  r.cells(1, 2, 2, 0);
  const std::string head = "     " + sp(21) + " Par  +  =  -  Pnt  SB";
  const std::string p1 =
      nm("Speler 1") + " " + W + " 1" + N + " " + N + " 1- 0- 0 " + W + " 2" + N + " " + N + "  0";
  const std::string p2 =
      nm("Speler 2") + " " + W + " 1" + N + " " + N + " 0- 0- 1 " + W + " 0" + N + " " + N + "  0";
  // w = 22 + 21 + 5 = 48.
  const std::vector<std::string> want = {
      "Stand per categorie",
      "",
      "",
      "",
      W + "Categorie J",
      N,
      head,
      rep(48, '-'),
      "  1. " + p1,
      rep(48, '-'),
      "",
      "",
      W + "Categorie S",
      N,
      head,
      rep(48, '-'),
      "  1. " + p1,
      "  2. " + p2,
      rep(48, '-'),
      N,
  };
  EXPECT_EQ(r.lines(0, 75), want);
}

// A competition of n players in which player 1 beat player 2 and nobody else played.
struct Wide : Report {
  Wide(int n, int system, bool town, bool previous) : Report(n, system) {
    g.B.DRUKPLAATS = town;
    g.B.DRUKVORNOT = previous;
    for (int p = 1; p <= n; ++p) {
      sp(p).PLAATS = nm("Stad", 10);
      sp(p).VOR_PLAATS = static_cast<uint8_t>(p);
    }
    cells(1, 2, 2, 0);
    sp(1).WEDSTR = 1, sp(1).GEW = 1, sp(1).WEDSTRPNT = 2;
    sp(2).WEDSTR = 1, sp(2).VERL = 1;
    sp(1).MOYENNE = 1.5;
    sp(1).TEGMOYENNE = 0.25;
  }
};

TEST(StandingsReport, TenPlayersFitOneNormalTable) {
  Wide r(10, 0, false, false);
  const StandingsLayout lay = fullStandingsLayout(r.g.B, false);
  EXPECT_EQ(lay.W, 76);
  EXPECT_FALSE(lay.SPLITS || lay.SMAL || lay.COMPRIMEER);
  const auto l = r.lines(1, 80);
  ASSERT_EQ(l.size(), 4u + 2 + 10 + 4);
  EXPECT_EQ(l[3], N);
  EXPECT_EQ(l[4], sp(24) + "1  2  3  4  5  6  7  8  9 10 " + " Par  +  =  -  Pnt  SB");
  EXPECT_EQ(l[5], rep(76, '='));
  EXPECT_EQ(l[6], " 1 " + nm("Speler 1") + " *  2  .  .  .  .  .  .  .  .  " + W + " 1" + N + " " +
                      N + " 1- 0- 0 " + W + " 2" + N + " " + N + "  0");
  EXPECT_EQ(l[7].substr(0, 54), " 2 " + nm("Speler 2") + " 0  *  .  .  .  .  .  .  .  .  ");
  EXPECT_EQ(l[16], rep(76, '='));
}

TEST(StandingsReport, TwentyPlayersCompressedAndNarrow) {
  Wide r(20, 3, true, true);
  // W = 39 + 60 + 32 + 7 = 138 > 132, but W - n = 118: one table, compressed, narrow.
  const StandingsLayout lay = fullStandingsLayout(r.g.B, false);
  EXPECT_EQ(lay.W, 118);
  EXPECT_TRUE(lay.SMAL && lay.COMPRIMEER);
  EXPECT_FALSE(lay.SPLITS);
  const auto l = r.lines(1, 80);
  ASSERT_EQ(l.size(), 4u + 2 + 20 + 4);
  EXPECT_EQ(l[3], C);
  EXPECT_EQ(l[4], C + sp(7) + sp(32) + "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 " + " " +
                      " Par  +  =  -  Pnt " + "  Moy. TgMoy.  Score");
  EXPECT_EQ(l[5], rep(119, '='));  // one more for the blank of compressed print
  std::string cross = "* 2 ";
  for (int c = 3; c <= 20; ++c) cross += ". ";
  EXPECT_EQ(l[6], " 1( 1) " + nm("Speler 1") + " " + nm("Stad", 10) + " " + cross + W + " 1" + N +
                      " " + C + " 1- 0- 0 " + W + " 2" + N + " " + C + "1.5000 0.2500 1.7500");
  EXPECT_EQ(l[26], rep(119, '='));
}

TEST(StandingsReport, ThirtyPlayersInTwoTables) {
  Wide r(30, 3, true, true);
  // W = 39 + 90 + 32 + 7 = 168 and W - n = 138, both above 132: two tables. The cross table
  // alone is W2 = 90 + 21 + 7 = 118 wide: compressed, three positions per column.
  const StandingsLayout lay = fullStandingsLayout(r.g.B, false);
  EXPECT_TRUE(lay.SPLITS);
  EXPECT_EQ(lay.W2, 118);
  EXPECT_TRUE(lay.COMPRIMEER);
  EXPECT_FALSE(lay.SMAL);
  const auto l = r.lines(1, 80);
  ASSERT_EQ(l.size(), 4u + 2 + 30 + 1 + 2 + 2 + 30 + 3 + 1);
  EXPECT_EQ(l[3], C);
  std::string heads = "1 ";
  for (int c = 2; c <= 30; ++c) heads += (c < 10 ? " " : "") + std::to_string(c) + " ";
  EXPECT_EQ(l[4], C + sp(7) + sp(21) + heads);
  EXPECT_EQ(l[5], rep(118, '='));
  std::string cross = "*  2  ";
  for (int c = 3; c <= 30; ++c) cross += ".  ";
  EXPECT_EQ(l[6], " 1( 1) " + nm("Speler 1") + " " + cross);
  EXPECT_EQ(l[36], rep(118, '='));
  EXPECT_EQ(l[37], N);
  EXPECT_EQ(l[38], "");
  EXPECT_EQ(l[39], sp(7) + sp(32) + " Par  +  =  -  Pnt " + "  Moy. TgMoy.  Score");
  EXPECT_EQ(l[40], rep(78, '='));  // 39 + 32 + 7
  EXPECT_EQ(l[41], " 1( 1) " + nm("Speler 1") + " " + nm("Stad", 10) + " " + W + " 1" + N + " " +
                       N + " 1- 0- 0 " + W + " 2" + N + " " + N + "1.5000 0.2500 1.7500");
  EXPECT_EQ(l[71], rep(78, '='));
  EXPECT_EQ(l[74], N);
}

TEST(StandingsReport, LayoutWidthRules) {
  struct Case {
    int n;
    uint8_t system;
    bool town, previous;
    int W;
    bool smal, compr, splits;
  };
  const Case cases[] = {
      // 13 players system 0: W = 22 + 39 + 21 + 3 = 85 > 80 and W - n = 72 < 80: narrow, normal.
      {13, 0, false, false, 72, true, false, false},
      // 16 players system 1: W = 30 + 48 + 21 + 3 = 102, W - n = 86: compressed, wide columns.
      {16, 1, false, false, 102, false, true, false},
      // 50 players: W = 39 + 150 + 32 + 7 = 228: split.
      {50, 3, true, true, 178, true, true, true},
  };
  for (const Case& c : cases) {
    Wide r(c.n, c.system, c.town, c.previous);
    const StandingsLayout lay = fullStandingsLayout(r.g.B, false);
    EXPECT_EQ(lay.W, c.W) << c.n;
    EXPECT_EQ(lay.SPLITS, c.splits) << c.n;
    if (!c.splits) {
      EXPECT_EQ(lay.SMAL, c.smal) << c.n;
      EXPECT_EQ(lay.COMPRIMEER, c.compr) << c.n;
    }
  }
  // 50 players split: the cross table W2 = 150 + 21 + 7 = 178 > 132: compressed and narrow.
  Wide r(50, 3, true, true);
  const StandingsLayout lay = fullStandingsLayout(r.g.B, false);
  EXPECT_EQ(lay.W2, 128);
  EXPECT_TRUE(lay.SMAL && lay.COMPRIMEER);
  const auto l = r.lines(1, 80);
  EXPECT_EQ(l[5], rep(128, '='));
  EXPECT_EQ(l[6].substr(0, 32), " 1( 1) " + nm("Speler 1") + " * 2 ");
}

}  // namespace
}  // namespace dam
