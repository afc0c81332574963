// The pairing by standing on small competitions worked out by hand.
#include <gtest/gtest.h>

#include "pairing/standing_search.h"
#include "pairing_fixture.h"

namespace dam {
namespace {

using test::Competition;
using PlacePairs = std::vector<std::pair<int, int>>;

// The pairs of the result by standing place, each from its better place.
PlacePairs byPlaces(const StandingResult& r, int n) {
  PlacePairs v;
  for (int i = 1; i <= n; ++i)
    if (r.GEKOPPELD[i] > i && r.GEKOPPELD[i] < 255) v.emplace_back(i, r.GEKOPPELD[i]);
  return v;
}

TEST(PairingByStanding, KeizerFirstRoundPairsNeighboursLowerNumberWhite) {
  Competition c(8, 1);
  StandingResult r = pairByStanding(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(r.pairs, (std::vector<Pair>{{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
  EXPECT_EQ(r.limit, 1);
  EXPECT_EQ(r.round, 1);
  EXPECT_EQ(r.firstGame, 1);
}

TEST(PairingByStanding, TwelvePlayersAfterRoundOneNeedLimitTwo) {
  Competition c(12, 1);
  for (int p = 1; p <= 11; p += 2) c.game(p, p + 1, 1);
  StandingResult r = pairByStanding(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(r.limit, 2);
  EXPECT_EQ(byPlaces(r, 12), (PlacePairs{{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}));
  // Equal histories (odd players had white, 12; even ones black, -12) and even sums: the higher
  // number has white.
  EXPECT_EQ(r.pairs[0], (Pair{3, 1}));
  EXPECT_EQ(r.pairs[1], (Pair{4, 2}));
  EXPECT_EQ(r.round, 2);
  EXPECT_EQ(r.firstGame, 7);
}

TEST(PairingByStanding, ScoreGroupsMeetFromTheirBottom) {
  // Four players at 4 points and four at 2, nobody has met: each group's top meets its bottom.
  Competition c(8, 3);
  for (int p = 1; p <= 8; ++p) {
    c.in.SPELER[p].WEDSTR = 2;
    c.in.SPELER[p].WEDSTRPNT = p <= 4 ? 4 : 2;
  }
  StandingOrders o = MAAKGROEPEN(c.in);
  for (int e = 1; e <= 8; ++e) EXPECT_EQ(o.SPELERPLAATS[e], e);
  const int tegen[] = {4, 3, 2, 1, 8, 7, 6, 5};
  for (int e = 1; e <= 8; ++e) EXPECT_EQ(o.TEGPLAATS[e], tegen[e - 1]) << e;
  StandingResult r = pairByStanding(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(byPlaces(r, 8), (PlacePairs{{1, 4}, {2, 3}, {5, 8}, {6, 7}}));
}

TEST(PairingByStanding, GroupsWithOddLastPlacePutTheirTopLast) {
  // Places 1..3 at 6 points, 4..6 at 4: the first group ends at place 3 (odd).
  Competition c(6, 3);
  for (int p = 1; p <= 6; ++p) c.in.SPELER[p].WEDSTRPNT = p <= 3 ? 6 : 4;
  StandingOrders o = MAAKGROEPEN(c.in);
  const int spelers[] = {2, 3, 1, 4, 5, 6}, tegen[] = {3, 2, 1, 6, 5, 4};
  for (int e = 1; e <= 6; ++e) {
    EXPECT_EQ(o.SPELERPLAATS[e], spelers[e - 1]) << e;
    EXPECT_EQ(o.TEGPLAATS[e], tegen[e - 1]) << e;
    EXPECT_EQ(o.SPELERNR[e], c.in.SORTNR[spelers[e - 1]]);
  }
}

TEST(PairingByStanding, GroupsOutOfStandingsOrderStayWithinThePlaces) {
  // Match points that the standings do not keep together, some above 100: a group can reach past
  // the last place; each order still names every place once.
  Competition c(5, 3);
  const int pts[] = {200, 4, 200, 4, 150};
  for (int p = 1; p <= 5; ++p) c.in.SPELER[p].WEDSTRPNT = static_cast<uint8_t>(pts[p - 1]);
  StandingOrders o = MAAKGROEPEN(c.in);
  std::vector<int> sp, tp;
  for (int e = 1; e <= 5; ++e) {
    sp.push_back(o.SPELERPLAATS[e]);
    tp.push_back(o.TEGPLAATS[e]);
  }
  // Groups [1,2], [3,4], [5,6→5]: pairing 1 2 3 4 | 5 ; opponents 2 1 4 3 | 5.
  EXPECT_EQ(sp, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(tp, (std::vector<int>{2, 1, 4, 3, 5}));
}

TEST(PairingByStanding, RefusalsAndEmptyCases) {
  struct Case {
    const char* what;
    Competition c;
    PairingOutcome expected;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"one absent among eight", Competition(8, 1).absentPlayer(3), PairingOutcome::OddCount});
  Competition unequal(4, 1);
  unequal.game(1, 2, 2);
  cases.push_back({"unequal games", unequal, PairingOutcome::UnequalGames});
  Competition all(4, 1);
  for (int p = 1; p <= 4; ++p) all.absentPlayer(p);
  cases.push_back({"all absent", all, PairingOutcome::NothingToPair});
  cases.push_back({"no players", Competition(0, 1), PairingOutcome::NoPairing});
  cases.push_back(
      {"single absent player", Competition(1, 1).absentPlayer(1), PairingOutcome::NoPairing});
  Competition met(4, 1);
  met.game(1, 2, 1).game(3, 4, 1).game(1, 3, 1).game(2, 4, 1).game(1, 4, 1).game(2, 3, 1);
  cases.push_back({"everybody has met", met, PairingOutcome::NoPairing});
  Competition bad(3, 1);
  bad.order({1, 1, 2});
  cases.push_back({"standings naming a player twice", bad, PairingOutcome::BadOrder});
  for (const Case& k : cases) {
    StandingResult r = pairByStanding(k.c.in, {});
    EXPECT_EQ(r.outcome, k.expected) << k.what;
    EXPECT_TRUE(r.pairs.empty()) << k.what;
  }
}

TEST(PairingByStanding, UnequalGamesPairedWhenAccepted) {
  Competition c(4, 1);
  c.game(1, 2, 2);
  StandingResult r = pairByStanding(c.in, {.acceptUnequal = true});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(test::unordered(r.pairs), (test::normalized({{1, 3}, {2, 4}})));
}

TEST(PairingByStanding, AbsentPlayersAreLeftOut) {
  Competition c(6, 1);
  c.absentPlayer(2).absentPlayer(5);
  StandingResult r = pairByStanding(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(test::unordered(r.pairs), (test::normalized({{1, 3}, {4, 6}})));
  EXPECT_EQ(r.GEKOPPELD[2], 255);
  EXPECT_EQ(r.GEKOPPELD[5], 255);
}

TEST(PairingByStanding, GameNumbersOfRoundThreeWithFiftyPlayers) {
  Competition c(50, 1);
  for (int p = 1; p <= 50; ++p) c.in.SPELER[p].WEDSTR = 2;
  StandingResult r = pairByStanding(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(r.round, 3);
  EXPECT_EQ(r.firstGame, 51);
  EXPECT_EQ(r.pairs.size(), 25u);
}

TEST(PairingByStanding, SwissSystemFirstRoundGoesByStandings) {
  // System 2 with nobody having played: the orders are the standings, not the groups; every
  // window is the widest, so the top meets the first free player it can.
  Competition c(6, 2);
  c.order({4, 2, 6, 1, 3, 5});
  StandingResult r = pairByStanding(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  for (int e = 1; e <= 6; ++e) EXPECT_EQ(r.orders.SPELERNR[e], c.in.SORTNR[e]);
  EXPECT_EQ(byPlaces(r, 6), (PlacePairs{{1, 2}, {3, 4}, {5, 6}}));
}

// Six players: a backward node's window of 1 cannot grow (n div 10 = 0). With such nodes ending
// their search every top-level limit fails: the third pair, from the bottom, is always looked for
// among the last two entries only. The last search, at the widest limit, lets it try the widest
// window once: 1-4, 2-6 and then 5 (from the bottom) meets 3.
TEST(PairingByStanding, StalledNodesGetTheWidestWindowInTheLastSearch) {
  Competition c(6, 1);
  c.met(1, 5).met(2, 3).met(2, 5).met(3, 6).met(4, 5).met(4, 6).met(5, 6);
  for (bool plain : {false, true}) {
    StandingResult r = pairByStanding(c.in, {.plain = plain});
    ASSERT_EQ(r.outcome, PairingOutcome::Paired);
    EXPECT_TRUE(r.widestSearch);
    EXPECT_EQ(byPlaces(r, 6), (PlacePairs{{1, 4}, {2, 6}, {3, 5}}));
    // All histories 0: 1+4 odd, lower number white; 2+6 and 3+5 even, higher number white.
    EXPECT_EQ(r.pairs, (std::vector<Pair>{{1, 4}, {6, 2}, {5, 3}}));
  }
}

TEST(PairingByStanding, ProgressAndStopRequest) {
  // A hopeless late round with the plain search: the screen is told what is being tried, and
  // the second stop request is granted.
  std::mt19937 rng(7);
  Competition c = test::randomMet(40, 0.93, 1, rng);
  SearchControl control;
  control.interval = std::chrono::milliseconds(0);
  int asked = 0;
  std::vector<SearchProgress> seen;
  control.progress = [&](const SearchProgress& p) { seen.push_back(p); };
  control.stop = [&] { return ++asked >= 2; };
  StandingResult r = pairByStanding(c.in, {.plain = true}, control);
  ASSERT_EQ(r.outcome, PairingOutcome::Stopped);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(r.pairs.empty());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[1].steps, seen[0].steps);
  // Almost everybody has met: the narrow limits 1, 2, 3, 4, 5 and 7 fail within the first few
  // hundred steps, so the search is first shown at the widest limit, n - 1.
  EXPECT_EQ(seen[0].limit, 39);
  ASSERT_FALSE(seen[0].current.empty());
  for (const Pair& p : seen[0].current) EXPECT_TRUE(c.in.notMet(p.white, p.black));
}

}  // namespace
}  // namespace dam
