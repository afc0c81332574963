// The progress chart: running totals per round from the stored pairings, the printed chart, and
// the questions with their limits.
#include "reports/progress_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "round_report_fixture.h"

namespace dam {
namespace {

using test::name20;

// Checks the progress chart from stored round files to printed bytes. Results are kept per pair of
// players and pairings per round, so a test records games, stores rounds that refer to them,
// queues the answers for first and last round, and calls run(). Tests that need to see a prompt or
// a window leave out the key it waits for and look at the screen through untilWaiting; others
// build the table or the text directly.
class Progress : public test::RoundReportFixture {
 protected:
  Progress() {
    Texts& VT = t.app.VT;
    VT.VT[txt::PROGRESS_CHART_TITLE] = "Voortgangsgrafiek";
    VT.VT[txt::CHART_FIRST_ROUND_PROMPT] = "Eerste ronde: ";
    VT.VT[txt::CHART_LAST_ROUND_PROMPT] = "Laatste ronde: ";
    VT.VT[txt::CHART_ROUND] = "Ronde ";
    VT.VT[txt::CHART_ROUND_MISSING] = " ontbreekt";
    VT.VT[txt::CHART_NAME_HEADING] = "Naam                 ";
    VT.VT[txt::CHART_TOO_MANY_ROUNDS] = "Hoogstens 40 ronden per grafiek";
    g.P_COMPR = "\x0f";
  }

  // Players count from 1, and SORTNR starts as the plain order 1..n; a test that wants another row
  // order overwrites it afterwards.
  void players(int n) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    for (int p = 1; p <= n; ++p) {
      b.SPELER[p].NAAM = name20("Speler " + std::to_string(p));
      b.SORTNR[p] = static_cast<int16_t>(p);
    }
  }
  // Five rounds: player 1 wins rounds 1 and 2, sits out round 3, draws in round 4 and loses in
  // round 5; in round 5 players 6 and 2 are paired without a recorded result.
  void fiveRounds() {
    players(6);
    game(1, 2, 2, 0);
    game(1, 3, 2, 0);
    game(2, 3, 1, 1);
    game(1, 4, 1, 1);
    game(5, 1, 2, 0);
    storeRound(1, {{1, 2}});
    storeRound(2, {{3, 1}});
    storeRound(3, {{2, 3}});
    storeRound(4, {{1, 4}});
    storeRound(5, {{5, 1}, {6, 2}});
    // Differs from the player numbers, so the printed rows show whether the chart follows SORTNR.
    const int order[] = {1, 5, 2, 3, 4, 6};
    for (int i = 1; i <= 6; ++i) b.SORTNR[i] = static_cast<int16_t>(order[i - 1]);
  }
  // Searches all 25 rows, so a window may move without breaking the tests that use this.
  bool windowShows(const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (term.row(y).find(text) != std::string::npos) return true;
    return false;
  }
  void run() { VOORTSCHRIJDING(t.app); }
};

TEST_F(Progress, RoundsThreeToFive) {
  fiveRounds();
  term.type("3").enter().type("5").enter();
  run();
  const std::string rule(29, '-');
  // Totals include the rounds before the first column. Player 1 has 2 + 2 from rounds 1 and 2,
  // nothing in round 3 ("--"), 4 + 1 = 5 after the draw in round 4, and still 5 after the loss in
  // round 5. The rule is 20 characters for the name plus 3 per round: 20 + 3 * 3 = 29.
  EXPECT_EQ(printed(),
            "\x0e"
            "Voortgangsgrafiek\r\n"
            "\x12\x14"
            "Naam                  3  4  5 \r\n" +
                rule + "\r\n" + name20("Speler 1") + " --  5  5 \r\n" + name20("Speler 5") +
                " -- --  2 \r\n" + name20("Speler 2") + "  1 -- -- \r\n" + name20("Speler 3") +
                "  1 -- -- \r\n" + name20("Speler 4") + " --  1 -- \r\n" + name20("Speler 6") +
                " -- -- -- \r\n" + rule +
                "\x12\x14"
                "\r\n\r\n");
  // The chart leaves the pairing of the last round read in memory.
  EXPECT_EQ(b.WEDSTRIJDSUB[1][1], 5);
  EXPECT_EQ(b.WEDSTRIJDSUB[2][1], 6);
}

TEST_F(Progress, TableCells) {
  fiveRounds();
  ProgressTable t5;
  // Rounds 1..5 charted from round 1: each round its own column.
  for (int r = 1; r <= 5; ++r) {
    // Each round's pairing must be in b before it is added, and the rounds go in ascending order
    // because the cells are running totals.
    ASSERT_TRUE(LEESRONDEFILE(t.app, static_cast<uint8_t>(r)));
    addRoundToProgress(t5, b, r);
  }
  // -1 means no result in that round, while 0 is a real total: player 2 lost round 1 and has 0
  // there. Column 0 stays 0 when the chart starts at round 1.
  const int16_t expected[7][6] = {
      {},
      {0, 2, 4, -1, 5, 5},      // player 1
      {0, 0, -1, 1, -1, -1},    // player 2: no result against 6 in round 5
      {0, -1, 0, 1, -1, -1},    // player 3
      {0, -1, -1, -1, 1, -1},   // player 4
      {0, -1, -1, -1, -1, 2},   // player 5
      {0, -1, -1, -1, -1, -1},  // player 6
  };
  for (int p = 1; p <= 6; ++p)
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(t5.cell[p][k], expected[p][k]) << p << "/" << k;
}

// Only one result exists per pair, so both rounds find the same 2-0, also with the sides swapped:
// player 1 goes from 2 to 4, player 2 stays at 0.
TEST_F(Progress, PlayersWhoMetTwiceCountTheirOneResultTwice) {
  players(2);
  game(1, 2, 2, 0);
  storeRound(1, {{1, 2}});
  storeRound(2, {{2, 1}});
  term.type("1").enter().type("2").enter();
  run();
  EXPECT_NE(printed().find(name20("Speler 1") + "  2  4 \r\n"), std::string::npos);
  EXPECT_NE(printed().find(name20("Speler 2") + "  0  0 \r\n"), std::string::npos);
}

TEST_F(Progress, CondensedFromTwentyRounds) {
  players(1);
  ProgressTable empty;
  const std::string normal = progressChartText(g, t.app.VT, empty, 1, 19);
  const std::string condensed = progressChartText(g, t.app.VT, empty, 1, 20);
  EXPECT_TRUE(
      normal.starts_with("\x0e"
                         "Voortgangsgrafiek\r\n"
                         "\x12\x14"
                         "Naam                  1  2 "))
      << normal;
  EXPECT_TRUE(
      condensed.starts_with("\x0e"
                            "Voortgangsgrafiek\r\n"
                            "\x12\x14"
                            "\x0f"
                            "\r\n"
                            "Naam                  1  2 "))
      << condensed;
  // Rule lengths on both sides of the switch: 20 + 19 * 3 = 77 and 20 + 20 * 3 = 80.
  EXPECT_NE(normal.find("\r\n" + std::string(77, '-') + "\r\n"), std::string::npos);
  EXPECT_NE(condensed.find("\r\n" + std::string(80, '-') + "\r\n"), std::string::npos);
}

// No file is stored for round 0, yet the chart does not stop with the window for a missing round.
TEST_F(Progress, RoundZeroIsAnEmptyColumn) {
  players(2);
  game(1, 2, 1, 1);
  storeRound(1, {{1, 2}});
  term.type("0").enter().type("1").enter();
  run();
  EXPECT_NE(printed().find("Naam                  0  1 \r\n"), std::string::npos);
  EXPECT_NE(printed().find(name20("Speler 1") + " --  1 \r\n"), std::string::npos);
}

// The highest WEDSTR belongs to the middle player, so neither the first nor the last one can
// supply the 7 by accident.
TEST_F(Progress, DefaultLastRoundIsTheMostGamesPlayed) {
  players(3);
  b.SPELER[2].WEDSTR = 7;
  b.SPELER[3].WEDSTR = 4;
  term.enter();
  untilWaiting([&] { run(); });
  EXPECT_EQ(at(1, 3, 17), "Eerste ronde: 1  ");
  EXPECT_EQ(at(1, 4, 18), "Laatste ronde: 7__");
}

TEST_F(Progress, MissingRoundFileStopsBeforePrinting) {
  fiveRounds();
  // Round 2 lies before the charted rounds 3 to 5 but is still needed for their totals, so its
  // absence stops the chart.
  ASSERT_TRUE(t.os.removeFile(roundFileName(g, 2)));
  term.type("3").enter().type("5").enter();
  untilWaiting([&] { run(); });
  EXPECT_TRUE(windowShows("Ronde  2 ontbreekt"));

  // The run that was cut short left its window open; clear it before running again, this time with
  // a key to close the window.
  ui.popup.SCHERMPTR.clear();
  term.type("3").enter().type("5").enter().type(" ");
  run();
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
}

TEST_F(Progress, MoreThanFortyRoundsAreRefused) {
  players(2);
  term.type("1").enter().type("41").enter();
  untilWaiting([&] { run(); });
  EXPECT_TRUE(windowShows("Hoogstens 40 ronden per grafiek"));

  // After the window the question stands again; Esc leaves without printing.
  ui.popup.SCHERMPTR.clear();
  term.type("1").enter().type("41").enter().type(" ").esc();
  run();
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(term.pending(), 0u);

  // Forty rounds are taken: the chart goes on to read them (there are no round files).
  term.type("2").enter().type("41").enter();
  // The limit is on the number of rounds, not on the last round's number: 1 to 41 is 41 rounds, 2
  // to 41 is 40. The window names round 1 because reading starts before the first charted round.
  untilWaiting([&] { run(); });
  EXPECT_TRUE(windowShows("Ronde  1 ontbreekt"));
}

TEST_F(Progress, EscInTheQuestionsPrintsNothing) {
  fiveRounds();
  // Esc at the first question, then Esc at the second after a valid answer to the first. In both
  // cases KODE must be back at NORM afterwards.
  for (const char* keys : {"\x1b", "3\r\x1b"}) {
    SCOPED_TRACE(keys);
    term.type(keys);
    run();
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
  }
}

}  // namespace
}  // namespace dam
