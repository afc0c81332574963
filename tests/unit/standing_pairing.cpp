// The pairing by standing through its dialogue on the scripted console: the worked examples
// shown, printed and stored; absent players; the odd-number and unequal-games messages; the
// colour rule and game numbers of the presentation; the stop question during a long search.
#include "pairing/standing_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "standing_pairing_fixture.h"

namespace dam {
namespace {

using test::CRLF;
using test::num;
using test::PairingClub;

// The line of a game of this pairing, worked out from its parts: "Partij", the game number in
// 3, ":   ", white's number in 3 and name, "  - ", black's, "     - ".
std::string line(const PairingClub& c, int game, int white, int black) {
  return c.VT[txt::GAME_LABEL] + num(game, 3) + ":   " + num(white, 3) + " " +
         PairingClub::name(white) + "  - " + num(black, 3) + " " + PairingClub::name(black) +
         "     - ";
}

std::string printout(const PairingClub& c, int round, int firstGame,
                     const std::vector<std::pair<int, int>>& pairs) {
  std::string s = std::string(CRLF) + c.VT[txt::PAIRING_ROUND_HEADING] + num(round, 2) +
                  "     Groep A" + CRLF + CRLF;
  int g = firstGame;
  for (auto [w, b] : pairs) s += line(c, g++, w, b) + CRLF;
  return s + CRLF + CRLF;
}

std::vector<int> flat(const std::vector<std::pair<int, int>>& pairs) {
  std::vector<int> v;
  for (auto [w, b] : pairs) {
    v.push_back(w);
    v.push_back(b);
  }
  return v;
}

// The pairing shown, printed and stored: the screen lines from row 3, the printout, the round
// file, WEDSTRIJDSUB and the header's WEDSTRIJDHOOFD.
void expectPaired(PairingClub& c, int round, int firstGame,
                  const std::vector<std::pair<int, int>>& pairs, bool printed = true) {
  int row = 3, g = firstGame;
  for (auto [w, b] : pairs) EXPECT_TRUE(c.shows(1, row++, line(c, g++, w, b))) << "row " << row;
  EXPECT_TRUE(c.shows(1, 25, c.VT[txt::PRESS_A_KEY]));
  EXPECT_EQ(c.printed(), printed ? printout(c, round, firstGame, pairs) : "");
  EXPECT_EQ(c.roundFile(round), flat(pairs));
  EXPECT_EQ(PairingClub::listed(c.b.WEDSTRIJDSUB), flat(pairs));
  EXPECT_EQ(PairingClub::listed(c.g.A.WEDSTRIJDHOOFD), flat(pairs));
  EXPECT_EQ(c.b.WEDSTRIJDSUB[static_cast<long>(pairs.size()) + 1][2], 0);
}

TEST(PairingByStandingDialogue, KeizerFirstRoundOfEight) {
  for (const char* print : {"J", "j"}) {  // the yes letter in either case prints
    SCOPED_TRACE(print);
    PairingClub c(8, 1);
    c.term.type("n");  // nobody absent
    c.term.type(print);
    c.term.enter();  // the key after the list
    ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
    // Neighbours meet; all colour histories 0 and odd sums: the lower number has white.
    expectPaired(c, 1, 1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    EXPECT_EQ(c.term.pending(), 0u);
  }
}

TEST(PairingByStandingDialogue, TwelveAfterRoundOneMeetTwoPlacesApart) {
  PairingClub c(12, 1);
  for (int p = 1; p <= 11; p += 2) c.game(p, p + 1, 1);
  c.standings();
  c.term.type("N").enter().enter();  // nobody absent, print (the default), a key
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
  // Places 1-3, 2-4, ...: equal histories (white 12, black -12) and even sums give the higher
  // number white. Round 2 of 12 players starts at game 7.
  expectPaired(c, 2, 7, {{3, 1}, {4, 2}, {7, 5}, {8, 6}, {11, 9}, {12, 10}});
}

TEST(PairingByStandingDialogue, MatchPointGroupsMeetFromTheirBottom) {
  PairingClub c(8, 3);
  for (int p = 1; p <= 8; ++p) {
    c.b.SPELER[p].WEDSTR = 2;
    c.b.SPELER[p].WEDSTRPNT = p <= 4 ? 4 : 2;
  }
  c.term.type("N").type("N").enter();  // nobody absent, no printout, a key
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
  expectPaired(c, 3, 9, {{1, 4}, {2, 3}, {5, 8}, {6, 7}}, false);
}

TEST(PairingByStandingDialogue, AbsentPlayersAreLeftOut) {
  PairingClub c(8, 1);
  // Player 1 and player 8 absent; each name is asked with the list of players on the screen.
  c.term.type("J").type("1").enter().type("J").type("8").enter().type("N");
  c.term.type("N").enter();
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
  expectPaired(c, 1, 1, {{2, 3}, {4, 5}, {6, 7}}, false);
}

TEST(PairingByStandingDialogue, OddNumberPresentPairsNothing) {
  PairingClub c(8, 1);
  // The same player named twice counts once: seven present; no bye.
  c.term.type("J").type("3").enter().type("J").type("3").enter().type("N").type("N");
  ASSERT_FALSE(c.run([&] { MAAKROOSTER(c.app, c.players); }));  // waits for Enter
  EXPECT_TRUE(c.shows(1, 3, c.VT[txt::ODD_PRESENT] + c.VT[txt::ODD_PRESENT_END]));
  EXPECT_TRUE(c.shows(1, 4, c.VT[txt::ODD_ADVICE] + c.VT[txt::ODD_ADVICE_END]));
  EXPECT_TRUE(c.shows(1, 5, std::string(40, ' ')));
  EXPECT_TRUE(c.shows(1, 6, c.VT[txt::PRESS_ENTER]));
  EXPECT_EQ(c.roundFile(1), std::vector<int>{255});
  EXPECT_EQ(c.b.WEDSTRIJDSUB[1][1], 0);
  EXPECT_EQ(c.printed(), "");
}

TEST(PairingByStandingDialogue, OddMessageEndsOnEnterOnly) {
  PairingClub c(3, 1);
  c.term.type("N").type("n").type("x").type(" ").enter();  // no bye, then the message
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.roundFile(1), std::vector<int>{255});
}

TEST(PairingByStandingDialogue, EverybodyAbsentEndsQuietly) {
  PairingClub c(2, 1);
  c.term.type("J").type("1").enter().type("J").type("2").enter().type("J");
  // With nobody left the names are not asked again, nothing is shown and nothing waits.
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.roundFile(1), std::vector<int>{255});
  EXPECT_EQ(c.printed(), "");
}

TEST(PairingByStandingDialogue, NobodyToPairIsNoCompletePairing) {
  for (int players : {0, 1}) {
    SCOPED_TRACE(players);
    PairingClub c(players, 1);
    if (players == 1)
      c.term.type("J").type("1").enter().type("N");  // the only player absent
    else
      c.term.type("N");
    ASSERT_FALSE(c.run([&] { MAAKROOSTER(c.app, c.players); }));  // the error window waits
    bool found = false;
    for (const std::string& r : c.term.rows())
      found |= r.find(c.VT[txt::NO_COMPLETE_PAIRING]) != std::string::npos;
    EXPECT_TRUE(found);
    EXPECT_EQ(c.roundFile(1), std::vector<int>{255});
  }
}

TEST(PairingByStandingDialogue, UnequalGamesWarnOnceAndNoReturns) {
  for (bool go : {false, true}) {
    SCOPED_TRACE(go);
    PairingClub c(4, 3);
    c.game(1, 2, 2);  // players 3 and 4 have not played yet
    c.standings({1, 3, 4, 2});
    c.term.type("N").type(go ? "J" : "N");
    if (go) c.term.type("N").enter();
    ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
    EXPECT_EQ(c.term.pending(), 0u);
    if (!go) {
      EXPECT_TRUE(c.shows(1, 3, c.VT[txt::UNEQUAL_GAMES] + c.VT[txt::UNEQUAL_GAMES_END]));
      EXPECT_TRUE(c.shows(1, 4, c.VT[txt::RESULTS_MISSING] + c.VT[txt::RESULTS_MISSING_END]));
      EXPECT_TRUE(
          c.shows(1, 5, c.VT[txt::INCOMPLETE_STANDING] + c.VT[txt::INCOMPLETE_STANDING_END]));
      EXPECT_TRUE(c.shows(1, 7, c.VT[txt::PAIR_ANYWAY_PROMPT]));
      EXPECT_EQ(c.roundFile(2), std::vector<int>{255});
    } else {
      // Player 1 alone at 2 points, then a group of three at 0 (places 2 to 4, its opponents
      // from the bottom). 1 has met 2 (place 4), so with window 2 he meets 4 (place 3); 3 then
      // meets 2. 1 (12) against 4 (0): 4 has white; 3 (0) against 2 (-12): 2 has white.
      EXPECT_EQ(c.roundFile(2), (std::vector<int>{4, 1, 2, 3}));
    }
  }
}

// The colour rule: the lower colour history has white; equal histories give white to the lower
// number when the numbers add up to an odd sum, else to the higher.
TEST(PairingByStandingDialogue, ColourRuleOfThePresentation) {
  struct Case {
    int a, b;
    int16_t ka, kb;
    int white, black;
  } cases[] = {{3, 6, 0, 0, 3, 6},    {4, 6, 0, 0, 6, 4},    {6, 3, 11, 11, 3, 6},
               {1, 2, 12, -12, 2, 1}, {2, 1, -12, 12, 2, 1}, {5, 7, -21, -11, 5, 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.a) + "-" + std::to_string(k.b));
    PairingClub c(8, 1);
    c.b.SPELER[k.a].KLEURVERH = k.ka;
    c.b.SPELER[k.b].KLEURVERH = k.kb;
    std::vector<int> order = {k.a, k.b};  // the pair at places 1 and 2
    for (int p = 1; p <= 8; ++p)
      if (p != k.a && p != k.b) order.push_back(p);
    c.standings(order);
    Arr<uint8_t, 1, MAXSPEL> gekoppeld;
    gekoppeld.fill(0);
    gekoppeld[1] = 2;
    gekoppeld[2] = 1;
    for (int i = 3; i <= 8; ++i) gekoppeld[i] = 255;
    c.term.type("N").enter();
    ASSERT_TRUE(c.run([&] { DRUKINDELING(c.app, gekoppeld); }));
    EXPECT_EQ(c.roundFile(1), (std::vector<int>{k.white, k.black}));
  }
}

TEST(PairingByStandingDialogue, FiftyPlayersRoundThreeStartAtGameFiftyOne) {
  PairingClub c(50, 1);
  Arr<uint8_t, 1, MAXSPEL> gekoppeld;
  for (int i = 1; i <= 50; ++i) {
    c.b.SPELER[i].WEDSTR = 2;
    gekoppeld[i] = static_cast<uint8_t>(i % 2 != 0 ? i + 1 : i - 1);
  }
  c.term.type("J").enter();
  ASSERT_TRUE(c.run([&] { DRUKINDELING(c.app, gekoppeld); }));
  std::vector<std::pair<int, int>> pairs;
  for (int p = 1; p < 50; p += 2) pairs.emplace_back(p, p + 1);
  EXPECT_EQ(c.printed(), printout(c, 3, 51, pairs));
  EXPECT_EQ(c.roundFile(3), flat(pairs));
  EXPECT_EQ(PairingClub::listed(c.g.A.WEDSTRIJDHOOFD).size(), 50u);
}

TEST(PairingByStandingDialogue, PrinterTroubleLeavesThePrintoutOnly) {
  PairingClub c(4, 1);
  c.t.os.memPrinter().failWrites = true;
  c.term.type("N").type("J");
  c.term.enter();  // the printer error window, once
  c.term.enter();  // the key after the list
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.printed(), "");
  EXPECT_TRUE(c.shows(1, 3, line(c, 1, 1, 2)));
  EXPECT_TRUE(c.shows(1, 4, line(c, 2, 3, 4)));
  EXPECT_EQ(c.roundFile(1), (std::vector<int>{1, 2, 3, 4}));
}

TEST(PairingByStandingDialogue, SwissSystemGoesToTheSwissPairing) {
  {
    PairingClub c(4, 2);
    ASSERT_FALSE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
    EXPECT_EQ(c.term.row(1).substr(0, c.VT[txt::SWISS_PAIRING_TITLE].size()),
              c.VT[txt::SWISS_PAIRING_TITLE]);
  }
  {
    // More than 20 games: the operator chooses; the second item pairs by standing.
    PairingClub c(4, 2);
    for (int p = 1; p <= 4; ++p) c.b.SPELER[p].WEDSTR = 21;
    c.term.ext(test::kDown).enter();
    ASSERT_FALSE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
    EXPECT_EQ(c.term.row(1).substr(0, c.VT[txt::MENU_MAKE_PAIRING].size()),
              c.VT[txt::MENU_MAKE_PAIRING]);
    EXPECT_TRUE(c.shows(1, 3, c.VT[txt::ANY_ABSENT_PROMPT]));
  }
}

// Players at the bottom of the standings who can only meet each other: the plain search tries
// the rest in every way before it can tell. Esc asks whether to stop; no goes on, yes stops
// with nothing stored and no message.
TEST(PairingByStandingDialogue, EscDuringTheSearchAsksToStop) {
  PairingClub c(20, 1);
  for (int a : {18, 19, 20})
    for (int q = 1; q <= 17; ++q) {
      c.b.SPELER[a].RESULT[q] = 1;
      c.b.SPELER[q].RESULT[a] = 1;
    }
  c.term.type("N");
  c.term.esc().type("N").esc().type("J");
  SearchPace pace;
  pace.interval = std::chrono::milliseconds(0);
  pace.plain = true;
  pace.maxSteps = 5'000'000;
  ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players, pace); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.roundFile(1), std::vector<int>{255});
  EXPECT_EQ(c.b.WEDSTRIJDSUB[1][1], 0);
  // The search screen: heading, the double rule and the window figure.
  EXPECT_EQ(c.term.row(1).substr(0, c.VT[txt::MENU_MAKE_PAIRING].size()),
            c.VT[txt::MENU_MAKE_PAIRING]);
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "\u2550";
  EXPECT_EQ(c.term.row(2), rule);
  // The pair tried at depth 1 stands on row 4: the first of the standings against someone,
  // names right-aligned in 18 positions (these are 20 long) joined by "-".
  EXPECT_TRUE(c.shows(1, 4, PairingClub::name(1) + "-"));
  EXPECT_NE(c.cells(22, 4, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace dam
