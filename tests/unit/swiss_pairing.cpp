// The Swiss-system pairing on small competitions worked out by hand.
#include <gtest/gtest.h>

#include "pairing/swiss_search.h"
#include "pairing_fixture.h"

namespace dam {
namespace {

using test::Competition;
using test::normalized;
using test::unordered;

// Eight players after round one: 1-2, 3-4, 5-6, 7-8 won by 1, 3 and 7, 5-6 drawn.
Competition eightAfterRoundOne() {
  Competition c(8, 2);
  c.game(1, 2, 2).game(3, 4, 2).game(5, 6, 1).game(7, 8, 2);
  c.order({1, 3, 7, 5, 6, 2, 4, 8});
  return c;
}

TEST(SwissPairing, FirstRoundPairsNeighbours) {
  Competition c(8, 2);
  c.order({5, 1, 8, 2, 7, 3, 6, 4});
  SwissResult r = pairSwiss(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(unordered(r.pairs), normalized({{5, 1}, {8, 2}, {7, 3}, {6, 4}}));
  EXPECT_EQ(r.STATWED, 0);
}

TEST(SwissPairing, SecondRoundOfEightFloatsTheLeader) {
  for (bool plain : {false, true}) {
    Competition c = eightAfterRoundOne();
    SwissResult r = pairSwiss(c.in, {.plain = plain});
    ASSERT_EQ(r.outcome, PairingOutcome::Paired) << plain;
    EXPECT_EQ(unordered(r.pairs), normalized({{3, 7}, {1, 6}, {5, 2}, {4, 8}})) << plain;
    EXPECT_EQ(r.round, 2);
    EXPECT_EQ(r.firstGame, 5);
  }
}

TEST(SwissPairing, SecondRoundOfTen) {
  Competition c(10, 2);
  for (int p = 1; p <= 9; p += 2) c.game(p, p + 1, 2);
  c.order({1, 3, 5, 7, 9, 2, 4, 6, 8, 10});
  SwissResult r = pairSwiss(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(unordered(r.pairs), normalized({{3, 5}, {7, 9}, {1, 4}, {2, 6}, {8, 10}}));
  // In standings order, colours by history: 1 (12) against 4 (-12): 4 has white; 3 and 5 both
  // had white (12) and add up to 8, so the higher number has white.
  EXPECT_EQ(r.pairs[0], (Pair{4, 1}));
  EXPECT_EQ(r.pairs[1], (Pair{5, 3}));
}

TEST(SwissPairing, ColourRule) {
  struct Case {
    int a, b;
    int16_t ka, kb;
    Pair expected;
  };
  const Case cases[] = {
      {3, 6, 0, 0, {3, 6}},      // odd sum: lower number white
      {6, 3, 0, 0, {3, 6}},      //
      {4, 6, 0, 0, {6, 4}},      // even sum: higher number white
      {5, 8, 1, 1, {5, 8}},      //
      {8, 6, -12, -12, {8, 6}},  //
      {2, 9, 12, -12, {9, 2}},   // lower history white, whatever the numbers
      {9, 2, -12, 12, {9, 2}},   //
      {1, 2, 21, 12, {2, 1}},    //
  };
  for (const Case& k : cases)
    EXPECT_EQ(kleurRegel(k.a, k.b, k.ka, k.kb), k.expected) << k.a << "-" << k.b;
}

TEST(SwissPairing, WithdrawnAndAbsentPlayers) {
  Competition c(10, 2);
  for (int p = 1; p <= 9; p += 2) c.game(p, p + 1, 2);
  c.order({1, 3, 5, 7, 9, 2, 4, 6, 8, 10});
  c.in.SPELER[7].withdrawn = true;
  EXPECT_EQ(markWithdrawn(c.in), 9);
  SwissResult odd = pairSwiss(c.in, {});
  EXPECT_EQ(odd.outcome, PairingOutcome::OddCount);
  c.absentPlayer(10);
  SwissResult r = pairSwiss(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  EXPECT_EQ(r.VULTEL, 8);
  for (int j = 1; j <= r.VULTEL; ++j) {
    EXPECT_NE(r.VOLG[j].NUMMER, 7);
    EXPECT_NE(r.VOLG[j].NUMMER, 10);
  }
  // Winners 1 3 5 9, losers 2 4 6 8. In the second round each group's order is reversed behind
  // its first member, so the top meets the next one down.
  EXPECT_EQ(unordered(r.pairs), normalized({{1, 3}, {5, 9}, {2, 4}, {6, 8}}));
}

TEST(SwissPairing, RankingListSharesPlacesOfEqualKeys) {
  Competition c(6, 2);
  c.order({2, 1, 3, 4, 6, 5});
  const double keys[] = {9, 7, 7, 7, 7, 3};
  for (int i = 1; i <= 6; ++i) c.in.SORTGET[i] = keys[i - 1];
  c.absentPlayer(4);  // place 4: the tie goes on over the absent place
  SwissList VOLG;
  ASSERT_EQ(BOUWVOLG(c.in, VOLG), 5);
  const int rang[] = {1, 2, 2, 2, 6}, nummer[] = {2, 1, 3, 6, 5};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(VOLG[j].RANGNR, rang[j - 1]) << j;
    EXPECT_EQ(VOLG[j].NUMMER, nummer[j - 1]) << j;
  }
  // A tie with an absent place before the first entry: the first entry takes its own place.
  Competition d(4, 2);
  d.in.SORTGET[1] = d.in.SORTGET[2] = 5;
  d.absentPlayer(1);
  ASSERT_EQ(BOUWVOLG(d.in, VOLG), 3);
  EXPECT_EQ(VOLG[1].RANGNR, 2);
}

TEST(SwissPairing, TiedGroupMembersInColourOrder) {
  // Round three, six players on 2 points after two rounds, standings all tied (one place), so
  // the colour order decides who is paired first: the first member has had white twice (22), so
  // ties from the third member on are sorted by descending history.
  Competition c(6, 2);
  c.game(1, 2, 2).game(3, 4, 2).game(5, 6, 2);  // 1, 3, 5 won with white
  c.game(2, 1, 2).game(4, 3, 2).game(6, 5, 2);  // and lost the return with black
  // Histories: 1, 3, 5 white then black -> 1; 2, 4, 6 black then white -> 2.
  c.order({1, 2, 3, 4, 5, 6});
  for (int i = 1; i <= 6; ++i) c.in.SORTGET[i] = 2;
  EXPECT_EQ(c.in.SPELER[1].KLEURVERH, 1);
  EXPECT_EQ(c.in.SPELER[2].KLEURVERH, 2);
  SwissResult r = pairSwiss(c.in, {});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  // Group 1..6, first member history 1 > 0: the members behind it move up past tied members of
  // no greater history, never past the first: 1 6 4 2 3 5. Position 1 meets the last, 5. The
  // rest, 2 3 4 6, becomes 2 6 4 3: 2 meets 3, then 4 meets 6. (By position alone it would be
  // 1-6, 2-4, 3-5.)
  EXPECT_EQ(unordered(r.pairs), normalized({{1, 5}, {2, 3}, {4, 6}}));
}

TEST(SwissPairing, NoPairingWhenEverybodyHasMet) {
  Competition c(4, 2);
  c.game(1, 2, 1).game(3, 4, 1).game(1, 3, 1).game(2, 4, 1).game(1, 4, 1).game(2, 3, 1);
  c.orderByPoints();
  for (bool plain : {false, true}) {
    SwissResult r = pairSwiss(c.in, {.plain = plain});
    EXPECT_EQ(r.outcome, PairingOutcome::NoPairing);
    EXPECT_TRUE(r.pairs.empty());
  }
}

TEST(SwissPairing, RefusalsBeforeTheSearch) {
  Competition unequal = eightAfterRoundOne();
  unequal.game(1, 3, 2);
  EXPECT_EQ(pairSwiss(unequal.in, {}).outcome, PairingOutcome::UnequalGames);
  EXPECT_EQ(pairSwiss(unequal.in, {.acceptUnequal = true}).outcome, PairingOutcome::Paired);
  Competition all(4, 2);
  for (int p = 1; p <= 4; ++p) all.absentPlayer(p);
  EXPECT_EQ(pairSwiss(all.in, {}).outcome, PairingOutcome::NothingToPair);
  Competition bad(4, 2);
  bad.order({1, 2, 3, 9});
  EXPECT_EQ(pairSwiss(bad.in, {}).outcome, PairingOutcome::BadOrder);
}

TEST(SwissPairing, TraceShowsRankingListGroupsAndPairs) {
  Competition c = eightAfterRoundOne();
  std::vector<std::string> lines;
  SwissResult r =
      pairSwiss(c.in, {.DEBUG = true, .trace = [&](std::string_view l) { lines.emplace_back(l); }});
  ASSERT_EQ(r.outcome, PairingOutcome::Paired);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "  1   1 Speler 1");
  EXPECT_EQ(lines[2], "  3   7 Speler 7");
  // The first group: positions 2 and 3 (the leader floats), then their game.
  EXPECT_EQ(lines[8], "     2     3");
  EXPECT_EQ(lines[9], "selekt:   2   3");
  EXPECT_EQ(lines[10], "wedstr:   0   0");
  EXPECT_EQ(lines[11], "Wedstrijd: 2-3");
  // The last group: positions 4 (player 5, floated), 6, 7, 8, in the second round's order.
  auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  EXPECT_TRUE(has("     4     8     7     6"));
  EXPECT_TRUE(has("Wedstrijd: 4-6"));
  EXPECT_TRUE(has("Wedstrijd: 7-8"));
}

TEST(SwissPairing, StepOrChoiceBudgetStopsTheSearch) {
  Competition c = eightAfterRoundOne();
  ASSERT_EQ(pairSwiss(c.in, {}).outcome, PairingOutcome::Paired);
  for (auto budget : {&SearchControl::maxSteps, &SearchControl::maxChoices}) {
    SearchControl control;
    control.*budget = 1;
    SwissResult r = pairSwiss(c.in, {.plain = true}, control);
    EXPECT_EQ(r.outcome, PairingOutcome::Stopped);
    EXPECT_TRUE(r.pairs.empty());
  }
}

TEST(SwissPairing, ProgressShowsTheRunningCount) {
  // A late round of a played-out season, searched plainly: the progress shows the pairs being
  // tried and STATWED rising.
  std::mt19937 rng(11);
  Competition c = test::playOut(40, 18, 2, rng).c;
  SearchControl control;
  control.interval = std::chrono::milliseconds(0);
  control.maxSteps = 5000;
  std::vector<SearchProgress> seen;
  control.progress = [&](const SearchProgress& p) { seen.push_back(p); };
  SwissResult r = pairSwiss(c.in, {.acceptUnequal = true, .plain = true}, control);
  ASSERT_GE(seen.size(), 2u) << static_cast<int>(r.outcome);
  EXPECT_GE(seen.back().steps, seen.front().steps);
  EXPECT_LE(seen.back().steps, r.STATWED);
  for (const Pair& p : seen.back().current) EXPECT_TRUE(c.in.notMet(p.white, p.black));
}

}  // namespace
}  // namespace dam
