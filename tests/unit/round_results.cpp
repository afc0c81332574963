// The round results printout: the lines of one round from its stored pairs, and the questions,
// round files and printer handling of the whole print.
#include "reports/round_results.h"

#include <gtest/gtest.h>

#include <string>

#include "round_report_fixture.h"

namespace dam {
namespace {

using test::name20;

class RoundResults : public test::RoundReportFixture {
 protected:
  RoundResults() {
    Texts& VT = t.app.VT;
    VT.VT[txt::ROUND_RESULTS_TITLE] = "Afdrukken uitslagen";
    VT.VT[txt::FIRST_ROUND_PROMPT] = "Eerste ronde: ";
    VT.VT[txt::LAST_ROUND_PROMPT] = "Laatste ronde: ";
    VT.VT[txt::ROUND_RESULTS_HEADING] = "Uitslagen ronde ";
    VT.VT[txt::GAME_LABEL] = "Partij ";
    VT.VT[txt::PRINTED_POSTPONED] = "uitgesteld";
  }

  void players(int n) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    for (int p = 1; p <= n; ++p)
      b.SPELER[p].NAAM = name20(std::string("Speler ") + (p < 10 ? "0" : "") + std::to_string(p));
  }
  void run() { PRINTRONDES(t.app); }
};

TEST_F(RoundResults, TwelvePlayersRoundFourFromGameNineteen) {
  players(12);
  game(1, 2, 2, 0);
  game(3, 4, 1, 1);
  game(5, 6, 0, 2);
  game(7, 8, 0, 0);
  game(9, 10, 98, 98);
  pairs({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}});
  const std::string expected =
      "\x0e"
      "Uitslagen ronde 4\r\n"
      "\x12\x14"
      "\r\n"
      "Partij  19:     1 Speler 01            -   2 Speler 02            2 - 0\r\n"
      "Partij  20:     3 Speler 03            -   4 Speler 04            1 - 1\r\n"
      "Partij  21:     5 Speler 05            -   6 Speler 06            0 - 2\r\n"
      "Partij  22:     7 Speler 07            -   8 Speler 08            0 - 0\r\n"
      "Partij  23:     9 Speler 09            -  10 Speler 10            uitgesteld\r\n"
      "Partij  24:    11 Speler 11            -  12 Speler 12              -\r\n"
      "\r\n"
      "\r\n";
  EXPECT_EQ(roundResultsText(g, t.app.VT, 4), expected);
}

TEST_F(RoundResults, ResultsAreGameCodesWhateverThePoints) {
  players(4);
  b.PUNTWINST = 3;
  game(2, 1, 2, 0);
  pairs({{1, 2}});
  EXPECT_EQ(roundResultsText(g, t.app.VT, 1),
            "\x0e"
            "Uitslagen ronde 1\r\n"
            "\x12\x14"
            "\r\n"
            "Partij   1:     1 Speler 01            -   2 Speler 02            0 - 2\r\n"
            "\r\n\r\n");
}

TEST_F(RoundResults, PrintsTheStoredRoundsOfTheRange) {
  players(4);
  for (int p = 1; p <= 4; ++p) b.SPELER[p].WEDSTR = 3;
  game(1, 2, 2, 0);
  game(3, 4, 1, 1);
  game(4, 1, 99, 99);
  storeRound(1, {{1, 2}, {3, 4}});
  storeRound(3, {{4, 1}});  // round 2 was never stored
  pairs({});
  term.type("1").enter().enter();  // first 1, last the default 3
  run();
  EXPECT_EQ(printed(),
            "\x0e"
            "Uitslagen ronde 1\r\n"
            "\x12\x14"
            "\r\n"
            "Partij   1:     1 Speler 01            -   2 Speler 02            2 - 0\r\n"
            "Partij   2:     3 Speler 03            -   4 Speler 04            1 - 1\r\n"
            "\r\n\r\n"
            "\x0e"
            "Uitslagen ronde 3\r\n"
            "\x12\x14"
            "\r\n"
            "Partij   5:     4 Speler 04            -   1 Speler 01              -\r\n"
            "\r\n\r\n");
  EXPECT_EQ(at(1, 3, 17), "Eerste ronde: 1  ");
  // The pairs of the last round printed stay in memory.
  EXPECT_EQ(b.WEDSTRIJDSUB[1][1], 4);
  EXPECT_EQ(b.WEDSTRIJDSUB[2][1], 0);
  EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
}

TEST_F(RoundResults, LastBeforeFirstIsAskedAgain) {
  players(4);
  storeRound(2, {{1, 2}});
  storeRound(3, {{3, 4}});
  term.type("3").enter().type("2").enter();
  untilWaiting([&] { run(); });  // still asking
  EXPECT_EQ(printed(), "");
  // The question stands again right after the refused answer, with its default.
  EXPECT_EQ(at(1, 4, 20), "Laatste ronde: 20__ ");

  term.type("3").enter().type("2").enter().type("3").enter();
  run();
  EXPECT_NE(printed().find("Uitslagen ronde 3"), std::string::npos);
  EXPECT_EQ(printed().find("Uitslagen ronde 2"), std::string::npos);
}

TEST_F(RoundResults, EscInEitherQuestionPrintsNothing) {
  players(4);
  storeRound(1, {{1, 2}});
  for (const char* keys : {"\x1b", "1\r\x1b"}) {
    SCOPED_TRACE(keys);
    term.type(keys);
    run();
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
    EXPECT_EQ(term.pending(), 0u);
  }
}

TEST_F(RoundResults, PrinterTroubleSkipsOrEnds) {
  players(4);
  storeRound(1, {{1, 2}});
  storeRound(2, {{3, 4}});

  // Not ready: each round's check shows its window (a key each) and the round is left out.
  t.os.memPrinter().online = false;
  term.type("1").enter().type("2").enter().type(" ").type(" ");
  run();
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(term.pending(), 0u);

  // A failing write ends the printout after one error window: round 2 is not tried.
  t.os.memPrinter().online = true;
  t.os.memPrinter().failWrites = true;
  term.type("1").enter().type("2").enter().type(" ");
  run();
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
}

}  // namespace
}  // namespace dam
