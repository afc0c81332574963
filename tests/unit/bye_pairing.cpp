// The bye of an odd group in the pairing by standing and the Swiss pairing: who is offered to
// sit out (fewest rounds sat out in the stored round files, then the lowest placed), the
// question, and the rounds of a season with an odd number of players.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pairing/bye.h"
#include "pairing/standing_pairing.h"
#include "pairing/standing_search.h"
#include "pairing/swiss_search.h"
#include "standing_pairing_fixture.h"
#include "standings/standings.h"

namespace dam {
namespace {

using test::PairingClub;

std::string byeQuestion(const Texts& VT, int p) {
  return VT[txt::PLAYER_WORD] + " " + std::to_string(p) + " Speler " + std::to_string(p) +
         VT[txt::BYE_SITS_OUT] + " (" + VT[txt::YES_LETTER] + "/" + VT[txt::NO_LETTER] + ")? ";
}

// The players of a round file, or of a pairing, as a set.
std::set<int> playersOf(const std::vector<int>& v) { return std::set<int>(v.begin(), v.end()); }
std::vector<int> asNumbers(const std::vector<Pair>& pairs) {
  std::vector<int> v;
  for (const Pair& p : pairs) v.insert(v.end(), {p.white, p.black});
  return v;
}

TEST(Bye, FewestRoundsSatOutThenLowestPlaced) {
  // Seven players; standings 1..7 from the top. Round files by hand: 7 sat out round 1, 6 round
  // 2, round 3 has no file (it counts for nobody), 5 and 7 sat out round 4.
  PairingClub c(7, 1);
  for (int p = 1; p <= 7; ++p) c.b.SPELER[p].WEDSTR = 4;
  c.t.put("CLUB@1.1", {1, 2, 3, 4, 5, 6});
  c.t.put("CLUB@2.1", {1, 2, 3, 4, 5, 7});
  c.t.put("CLUB@4.1", {1, 2, 3, 4, 6, 0});  // a pair of zeros ends a list: 5 and 7 sat out
  const auto counts = satOutCounts(c.app, 4);
  const std::vector<int> expected{0, 0, 0, 0, 1, 1, 2};
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(counts[p], expected[static_cast<std::size_t>(p - 1)]) << p;

  PairingInput in = PairingInput::from(c.b);
  EXPECT_EQ(byePlace(in, counts), 4);  // 1..4 never sat out; 4 is the lowest of them
  in.absent[4] = true;
  EXPECT_EQ(byePlace(in, counts), 3);  // an absent player is not offered
  // The standings, not the player numbers, say who is lowest placed.
  c.standings({4, 3, 2, 1, 5, 6, 7});
  EXPECT_EQ(byePlace(PairingInput::from(c.b), counts), 4);  // place 4: player 1
}

TEST(Bye, TheQuestionNamesThePlayerAndOnlyYesPairsTheOthers) {
  // "xn": neither letter beeps and asks again; the "n" then answers.
  for (const std::string answer : {"N", "\x1b", "\r", "xn", "j"}) {
    SCOPED_TRACE(answer);
    PairingClub c(9, 1);
    c.term.type("N").type(answer);
    const bool yes = answer == "j";
    if (yes) c.term.type("N").enter();  // no printout, the key after the pairing
    ASSERT_EQ(c.run([&] { MAAKROOSTER(c.app, c.players); }), yes);
    if (yes) {
      EXPECT_EQ(c.term.pending(), 0u);
      // Nine on their places, nobody has played: 9 sits out, the others as with 9 absent.
      EXPECT_EQ(c.roundFile(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
      continue;
    }
    // No: the odd-number message of the pairing, waiting for Enter; nothing stored.
    EXPECT_EQ(c.term.bells(), answer == "xn" ? 1 : 0);
    EXPECT_TRUE(c.shows(1, 3, c.VT[txt::ODD_PRESENT] + c.VT[txt::ODD_PRESENT_END]));
    EXPECT_TRUE(c.shows(1, 6, c.VT[txt::PRESS_ENTER]));
    EXPECT_EQ(c.roundFile(1), std::vector<int>{255});
  }

  // A lone player present has nobody to be paired with: no bye, the message at once.
  PairingClub lone(3, 1);
  lone.term.type("J").type("1").enter().type("J").type("2").enter().type("N");
  ASSERT_FALSE(lone.run([&] { MAAKROOSTER(lone.app, lone.players); }));
  EXPECT_TRUE(lone.shows(1, 3, lone.VT[txt::ODD_PRESENT] + lone.VT[txt::ODD_PRESENT_END]));

  PairingClub asked(9, 2);
  asked.term.type("N");
  ASSERT_FALSE(asked.run([&] { ZWITVOORB(asked.app, asked.players); }));
  EXPECT_TRUE(asked.shows(1, 3, asked.VT[txt::BYE_ODD_PRESENT]));
  EXPECT_TRUE(asked.shows(1, 5, byeQuestion(asked.VT, 9) + asked.VT[txt::NO_LETTER]));
}

// A season of three rounds in a group with an odd number of players, the bye accepted each
// round; results are entered between rounds (white wins on the first board, then a draw, then
// black wins, and so on) and the standings recomputed.
struct Season : ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Season, NobodySitsOutTwiceWhileAnotherHasNot) {
  const auto [soort, players] = GetParam();
  PairingClub c(players, static_cast<uint8_t>(soort));
  std::set<int> satOut;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    int16_t delnr = 0;
    if (round > 1) computeStandings(c.b, false, delnr);
    // What the pairing of the Part gives with the bye's player absent.
    PairingInput in = PairingInput::from(c.b);

    // Nobody absent; the bye accepted. The games differ only by the byes of the rounds before:
    // no question of unequal games.
    c.term.type("N").type("J");
    if (soort == 2) c.term.enter();  // the announcement
    c.term.type("N").enter();        // no printout, the key after it
    ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
    EXPECT_EQ(c.term.pending(), 0u);

    const std::vector<int> file = c.roundFile(round);
    ASSERT_EQ(file.size(), static_cast<std::size_t>(players - 1));
    int bye = 0;
    const std::set<int> paired = playersOf(file);
    for (int p = 1; p <= players; ++p)
      if (!paired.count(p)) bye = p;
    ASSERT_NE(bye, 0);
    EXPECT_FALSE(satOut.count(bye)) << bye << " sits out a second time";
    // The lowest-placed player who has not sat out yet.
    int lowest = 0;
    for (int j = 1; j <= players; ++j)
      if (!satOut.count(c.b.SORTNR[j])) lowest = c.b.SORTNR[j];
    EXPECT_EQ(bye, lowest);
    satOut.insert(bye);

    // The others exactly as the pairing pairs them with the bye's player absent.
    in.absent[in.placeOf(bye)] = true;
    if (soort == 2) {
      SwissOptions opt;
      opt.acceptUnequal = true;
      EXPECT_EQ(file, asNumbers(pairSwiss(in, opt).pairs));
    } else {
      StandingOptions opt;
      opt.acceptUnequal = true;
      EXPECT_EQ(file, asNumbers(pairByStanding(in, opt).pairs));
    }

    for (std::size_t k = 0; k < file.size(); k += 2) {
      ASSERT_EQ(c.b.SPELER[file[k]].RESULT[file[k + 1]], RES_GEEN) << "a rematch";
      c.game(file[k], file[k + 1], static_cast<int>(2 - (k / 2) % 3));
    }
    c.b.GESORTEERD = false;
  }
}

// A game of a stored round without its result is a real difference: the question stays.
TEST(Bye, AMissingResultStillWarns) {
  for (uint8_t soort : {1, 2}) {
    SCOPED_TRACE(soort);
    PairingClub c(5, soort);
    c.t.put("CLUB@1.1", {1, 2, 3, 4});  // 5 sat out round 1
    c.game(1, 2, 2);                     // 3 - 4 not entered
    int16_t delnr = 0;
    computeStandings(c.b, false, delnr);
    c.term.type("N").type("J");  // nobody absent, the bye accepted; then it asks
    ASSERT_FALSE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
    EXPECT_TRUE(c.shows(1, 3, c.VT[txt::UNEQUAL_GAMES] + c.VT[txt::UNEQUAL_GAMES_END]));
  }
}

// The printed pairing names the player who sits out, after the games; without a bye it does not.
TEST(Bye, ThePrintedPairingNamesWhoSitsOut) {
  for (uint8_t soort : {1, 2}) {
    for (int players : {9, 8}) {
      SCOPED_TRACE(std::to_string(soort) + " with " + std::to_string(players));
      PairingClub c(players, soort);
      c.term.type("N");                    // nobody absent
      if (players == 9) c.term.type("J");  // 9 sits out
      if (soort == 2) c.term.enter().type("J");  // the announcement; the printout by its list
      else c.term.type("J");                     // print
      c.term.enter();                            // the key after the pairing
      ASSERT_TRUE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
      const std::string byeLine = c.VT[txt::PAIRING_BYE] + "  9 Speler 9";
      const std::string printed = c.printed();
      ASSERT_FALSE(printed.empty());
      const std::size_t at = printed.find(byeLine);
      if (players == 8) {
        EXPECT_EQ(printed.find(c.VT[txt::PAIRING_BYE]), std::string::npos);
        continue;
      }
      ASSERT_NE(at, std::string::npos) << printed;
      // After the last game, and the printout ends as before.
      EXPECT_GT(at, printed.rfind("Speler 8"));
      EXPECT_EQ(printed.substr(printed.size() - 4), "\r\n\r\n");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KeizerSwissMoyenne, Season,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values(9, 15)));

}  // namespace
}  // namespace dam
