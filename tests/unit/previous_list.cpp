// The standings after an earlier round: the view built from the round files, its printout, the
// missing round, the way back to the real sub-competition, and what is never written.
#include "results/previous_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "admin_fixture.h"
#include "competition/comp_files.h"
#include "conversion_refusing_os.h"
#include "frame/heading.h"
#include "reports/cross_table.h"
#include "results/standings_report.h"

namespace dam {
namespace {

using test::Bytes;
using test::pad;

struct PreviousList : ::testing::Test, test::AdminFixture {
  // Group 1 of CLUB, four players. Round 1: P1 beat P4, P2 and P3 drew. Round 2: P1 - P3
  // postponed, P4 beat P2. Round 3 was entered without a round file: P2 beat P1, P3 - P4 drew.
  PreviousList() {
    header("CLUB", {1});
    auto b = sub(4);
    for (int p = 1; p <= 4; ++p) b->SPELER[p].NAAM = pad("P" + std::to_string(p), 20);
    b->DRUKVORNOT = true;
    b->PUNTWINST = 3;
    game(*b, 1, 4, 2, 0);
    game(*b, 2, 3, 1, 1);
    game(*b, 1, 3, RES_UITGESTELD, RES_UITGESTELD);
    game(*b, 4, 2, 2, 0);
    game(*b, 2, 1, 2, 0);
    game(*b, 3, 4, 1, 1);
    recountGames(*b, false);
    b->WEDSTRIJDSUB[1][1] = 1, b->WEDSTRIJDSUB[1][2] = 2;  // the current round's pairing
    put("CLUB.1", encoded(*b));
    put("CLUB@1.1", {1, 4, 2, 3});
    put("CLUB@2.1", {1, 3, 4, 2});
    g.SUBNR = 1;
    EXPECT_TRUE(LAADSUB(app, 1));
  }
  static void game(DAMKOMP60& b, int p, int q, uint8_t rp, uint8_t rq) {
    b.SPELER[p].RESULT[q] = rp;
    b.SPELER[q].RESULT[p] = rq;
  }
  // OUDLIJST answering `keys` at the round question.
  bool oudlijst(const std::string& keys) {
    term.type(keys);
    return run([&] { OUDLIJST(app); });
  }
};

TEST_F(PreviousList, RoundsThatCanBeAsked) {
  const int cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {4, 3}, {6, 5}, {7, 7}, {50, 49}};
  for (const auto& c : cases) EXPECT_EQ(previousListRounds(c[0]), c[1]) << c[0];
}

TEST_F(PreviousList, TheStandingsAfterRoundTwoAndBack) {
  // The question offers one round more than the most games played, at most 3 for 4 players.
  EXPECT_FALSE(oudlijst(""));
  EXPECT_EQ(cells(1, 3, VT[txt::STANDINGS_AFTER_ROUND_PROMPT].size() + 2),
            VT[txt::STANDINGS_AFTER_ROUND_PROMPT] + "3_");

  // Round 3 has no round file: said so, the real one stays loaded with its pairing.
  EXPECT_FALSE(oudlijst("\r"));
  EXPECT_TRUE(shown(VT[txt::ROUND_PREFIX] + "3" + VT[txt::NO_ROUND_FILE_SUFFIX]));
  ASSERT_TRUE(oudlijst("\r "));  // the same, with a key for the window
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(g.B.SPELER[2].RESULT[1], 2);
  EXPECT_EQ(g.B.WEDSTRIJDSUB[1][2], 2);
  EXPECT_EQ(g.B.WEDSTRIJDSUB[2][1], 0);

  // After round 2. The real one is written first, with a change made since it was loaded.
  g.B.SPELER[4].PLAATS = "Lisse";
  ASSERT_TRUE(oudlijst("2\r"));
  EXPECT_EQ(g.SUBNR, 100);
  // Every screen's frame says which round the view shows.
  KOP(app, "X");
  EXPECT_EQ(cells(26, 1, 3), "100");
  EXPECT_EQ(cells(30, 1, VT[txt::TITLE_OLD_LIST].size() + VT[txt::TITLE_AFTER_ROUND].size() + 1),
            VT[txt::TITLE_OLD_LIST] + VT[txt::TITLE_AFTER_ROUND] + "2");
  auto real = std::make_unique<DAMKOMP60>();
  ASSERT_TRUE(decode(get("CLUB.1"), *real));
  EXPECT_EQ(real->SPELER[4].PLAATS, PString<10>("Lisse"));

  const DAMKOMP60& v = g.B;
  EXPECT_EQ(v.SPELER[1].RESULT[4], 2);
  EXPECT_EQ(v.SPELER[3].RESULT[2], 1);
  EXPECT_EQ(v.SPELER[1].RESULT[3], RES_UITGESTELD);
  EXPECT_EQ(v.SPELER[4].RESULT[2], 2);
  EXPECT_EQ(v.SPELER[1].RESULT[2], RES_GEEN);  // round 3
  EXPECT_EQ(v.SPELER[3].RESULT[4], RES_GEEN);
  EXPECT_EQ(v.SPELER[4].PLAATS, PString<10>("Lisse"));
  EXPECT_EQ(v.PUNTWINST, 3);
  EXPECT_FALSE(v.DRUKVORNOT);
  EXPECT_FALSE(v.GESORTEERD);
  // Counters recounted from the view's cells: the postponed game does not count.
  const int games[] = {0, 1, 2, 1, 2}, points[] = {0, 3, 1, 1, 3};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(v.SPELER[p].WEDSTR, games[p]) << p;
    EXPECT_EQ(v.SPELER[p].WEDSTRPNT, points[p]) << p;
  }

  // The short list of the view, system 0: key 1000 * points - 10 * games + SB / 1000, SB the
  // opponents' points times the own cell: P1 beat P4 (3 points), 2990.006; P4 beat P2 (1 point)
  // and lost to P1, 2980.002; P3 drew P2, 990.001; P2 drew P3 and lost to P4, 980.001.
  PRINTERSTAND(app, 1, 81);
  const std::string out = t.os.memPrinter().bytes;
  const std::string stars(14, '*');
  const std::string title =
      "\r\n" + stars + "\r\n" + VT[txt::REPORT_OLD_LIST_NAME] + "\r\n" + stars + "\r\n\r\n";
  EXPECT_EQ(out.substr(0, title.size()), title);
  const std::string rows = " 1 " + pad("P1", 20) + "  1- 3   6\r\n" +  //
                           " 2 " + pad("P4", 20) + "  2- 3   2\r\n" +  //
                           " 3 " + pad("P3", 20) + "  1- 1   1\r\n" +  //
                           " 4 " + pad("P2", 20) + "  2- 1   1\r\n";
  EXPECT_NE(out.find(rows), std::string::npos) << out;

  // The view is never written, whatever asks.
  const Bytes before = get("CLUB.1");
  EXPECT_FALSE(SCHRIJFSUB(app));
  EXPECT_EQ(get("CLUB.1"), before);
  EXPECT_FALSE(onDisk("CLUB.100"));

  // Back: OUDLIJST again loads the real one; Esc at the question keeps it.
  ASSERT_TRUE(oudlijst("\x1b"));
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(g.B.SPELER[2].RESULT[1], 2);
  EXPECT_EQ(g.B.SPELER[2].WEDSTR, 3);
  EXPECT_EQ(g.B.PUNTWINST, 3);
  EXPECT_TRUE(g.B.DRUKVORNOT);
}

TEST_F(PreviousList, TheCrossTableShowsTheView) {
  ASSERT_TRUE(oudlijst("2\r"));
  BEELDPRINT(app, false, 66);
  // Heading: the view's number and what it is.
  EXPECT_NE(row(1).find("100"), std::string::npos);
  EXPECT_TRUE(shown(VT[txt::REPORT_OLD_LIST_NAME]));
  // Places P1, P4, P3, P2; cells against the same order, wins shown as the view's 3 points.
  // P2 beat P1 in round 3, which the view does not hold: "." where the real one shows "3".
  const char* rows[][2] = {{"P1", "*3A."}, {"P4", "0*.3"}, {"P3", "A.*1"}, {"P2", ".01*"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cells(7, 4 + i, 2), rows[i][0]) << i;
    EXPECT_EQ(cells(28, 4 + i, 4), rows[i][1]) << i;
  }
  EXPECT_EQ(cells(49, 4, 2), " 1");  // P1's games after round 2
}

TEST_F(PreviousList, RoundZeroIsAViewWithoutResults) {
  ASSERT_TRUE(oudlijst("0\r"));
  EXPECT_EQ(g.SUBNR, 100);
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(g.B.SPELER[p].WEDSTR, 0);
    for (int q = 1; q <= MAXSPEL; ++q) EXPECT_EQ(g.B.SPELER[p].RESULT[q], RES_GEEN);
    EXPECT_EQ(g.B.SORTNR[p], p);
  }
  // A second view goes through the real one: round 1 of it, not of the empty view.
  ASSERT_TRUE(oudlijst("1\r"));
  EXPECT_EQ(g.SUBNR, 100);
  EXPECT_EQ(g.B.SPELER[1].RESULT[4], 2);
  EXPECT_EQ(g.B.SPELER[4].RESULT[2], RES_GEEN);
}

TEST_F(PreviousList, ANumberAboveTheRoundsIsCutAndPairsOutsideThePlayersArePassedOver) {
  // A round file naming a player since deleted, one paired with itself and a bye (0).
  put("CLUB@1.1", {1, 4, 5, 2, 3, 3, 2, 0, 2, 3});
  put("CLUB@3.1", {1, 2, 3, 4});
  ASSERT_TRUE(oudlijst("9\r"));  // 3 rounds at most
  EXPECT_EQ(g.SUBNR, 100);
  EXPECT_EQ(g.B.SPELER[1].RESULT[4], 2);
  EXPECT_EQ(g.B.SPELER[2].RESULT[3], 1);
  EXPECT_EQ(g.B.SPELER[3].RESULT[3], RES_GEEN);
  EXPECT_EQ(g.B.SPELER[2].RESULT[1], 2);  // round 3
  EXPECT_EQ(g.B.SPELER[1].WEDSTR, 2);
}

TEST_F(PreviousList, AViewIsOfferedAsRealOnlyThroughItsNumber) {
  ASSERT_TRUE(oudlijst("1\r"));
  EXPECT_TRUE(isPreviousListView(g));
  EXPECT_EQ(realSubNumber(g), 1);
  g.SUBNR = 198;
  EXPECT_EQ(realSubNumber(g), 99);
  g.SUBNR = 99;
  EXPECT_FALSE(isPreviousListView(g));
  EXPECT_EQ(realSubNumber(g), 99);
}

TEST(PreviousListWrites, NoViewWhenTheRealOneCannotBeWritten) {
  test::RefusingApp r;
  r.g.A.NAAM_VELDORAN = "CLUB";
  r.g.A.SUBKOMP[1].INGEBRUIK = true;
  r.g.SUBNR = 1;
  r.g.B.AANTAL_SPELERS = 2;
  r.g.B.SPELER[1].RESULT[2] = 2;
  r.g.B.SPELER[2].RESULT[1] = 0;
  r.put("CLUB@1.1", {1, 2});
  r.os.refused = {"CLUB.1"};
  r.term.type("1\r").type(" ");  // round 1, then the write's error window
  ASSERT_TRUE(r.run([&] { OUDLIJST(r.app); }));
  EXPECT_EQ(r.term.pending(), 0u);
  EXPECT_EQ(r.g.SUBNR, 1);  // the real one, with its changes, stays in memory
  EXPECT_EQ(r.g.B.SPELER[1].RESULT[2], 2);
}

}  // namespace
}  // namespace dam
