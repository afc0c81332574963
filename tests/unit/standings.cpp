// The standings computation on small competitions worked out by hand.
#include "standings/standings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/init.h"
#include "store/real48.h"

namespace dam {
namespace {

constexpr double EPS = 1e-9;

struct Comp {
  std::unique_ptr<DAMKOMP60> rec = std::make_unique<DAMKOMP60>();
  DAMKOMP60& b = *rec;
  int16_t DELNR = 0;
  bool totals = false;

  Comp(int n, int system) {
    bool pas = true;
    INIT(b, pas);
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    b.SOORTKOMP = static_cast<uint8_t>(system);
    b.AFRONDING = false;
    for (int p = 1; p <= n; ++p) b.SPELER[p].NAAM = "Speler " + std::to_string(p);
  }
  void cells(int p, int q, uint8_t rp, uint8_t rq) {
    b.SPELER[p].RESULT[q] = rp;
    b.SPELER[q].RESULT[p] = rq;
  }
  void win(int p, int q) { cells(p, q, 2, 0); }
  void draw(int p, int q) { cells(p, q, 1, 1); }
  StandingsOutcome run(StandingsPolicy policy = {}) {
    return computeStandings(b, totals, DELNR, policy);
  }
  std::vector<int> order() const {
    std::vector<int> v;
    for (int i = 1; i <= b.AANTAL_SPELERS; ++i) v.push_back(b.SORTNR[i]);
    return v;
  }
  std::vector<double> keys() const {
    std::vector<double> v;
    for (int i = 1; i <= b.AANTAL_SPELERS; ++i) v.push_back(b.SORTGET[i]);
    return v;
  }
  // The key of player p, wherever he stands.
  double keyOf(int p) const {
    for (int i = 1; i <= b.AANTAL_SPELERS; ++i)
      if (b.SORTNR[i] == p) return b.SORTGET[i];
    ADD_FAILURE() << "player " << p << " not in the standings";
    return NAN;
  }
  template <typename F>
  std::vector<double> perPlayer(F f) const {
    std::vector<double> v;
    for (int p = 1; p <= b.AANTAL_SPELERS; ++p) v.push_back(f(b.SPELER[p]));
    return v;
  }
};

void expectNear(const std::vector<double>& got, const std::vector<double>& want,
                double eps = 1e-6) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], eps) << "element " << i + 1;
}

// Seven players, points 2/1/0:
//   1 beats 2, 3, 4 and draws 5          -> 7 points in 4 games
//   6 beats 2, 3, 4, draws 5, loses to 7 -> 7 points in 5 games
//   7 beats 6                            -> 2 points in 1 game
//   2, 3, 4: two losses each (0 in 2);   5: two draws (2 in 2)
// SB (opponent's points x own cell): 1: 5 drawn = 2; 6: 5 drawn = 2; 5: 7 + 7 = 14;
// 7: 7 x 2 = 14; 2, 3, 4: 0.
// Keys 1000*pts - 10*games + SB/1000:
//   1: 7000 - 40 + .002 = 6960.002   6: 7000 - 50 + .002 = 6950.002
//   7: 2000 - 10 + .014 = 1990.014   5: 2000 - 20 + .014 = 1980.014   2, 3, 4: -20
Comp seasonOf7() {
  Comp c(7, 0);
  for (int q : {2, 3, 4}) {
    c.win(1, q);
    c.win(6, q);
  }
  c.draw(1, 5);
  c.draw(6, 5);
  c.win(7, 6);
  return c;
}

TEST(StandingsSystem0, KeysOrderAndSentinel) {
  Comp c = seasonOf7();
  c.DELNR = 2;
  StandingsOutcome out = c.run();
  EXPECT_EQ(out.passes, 1);
  EXPECT_EQ(c.order(), (std::vector<int>{1, 6, 7, 5, 2, 3, 4}));
  expectNear(c.keys(), {6960.002, 6950.002, 1990.014, 1980.014, -20, -20, -20});
  expectNear(c.perPlayer([](auto& s) { return s.SB; }), {2, 0, 0, 0, 14, 2, 14});
  expectNear(c.perPlayer([](auto& s) { return s.WEDSTRPNT; }), {7, 0, 0, 0, 2, 7, 2});
  EXPECT_EQ(c.b.SORTGET[0], 100000000.0);
  EXPECT_EQ(c.b.SORTNR[0], 0);
  EXPECT_TRUE(c.b.GESORTEERD);
  EXPECT_EQ(c.DELNR, 0);
}

TEST(StandingsSystem0, RoundingAfterSorting) {
  Comp c = seasonOf7();
  c.b.AFRONDING = true;
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{1, 6, 7, 5, 2, 3, 4}));
  // Integer part of key + 0.5: -20 + 0.5 = -19.5 gives -19.
  expectNear(c.keys(), {6960, 6950, 1990, 1980, -19, -19, -19}, EPS);
}

// Six players: 1 beats 2, 3 beats 1, 2 beats 4, 4 beats 5 and 6.
//   1: 2 points in 2, SB = 2 (player 2) x 2 = 4     2: 2 points in 2, SB = 4 (player 4) x 2 = 8
//   3: 2 in 1, SB = 2 x 2 = 4    4: 4 in 3, SB 0    5, 6: 0 in 1
// 1 and 2 are level on points and games and 1 won their game: with the mutual result 1 gets
// 2/10 more and passes 2, who has the better SB.
TEST(StandingsSystem0, MutualResult) {
  auto season = [] {
    Comp c(6, 0);
    c.win(1, 2);
    c.win(3, 1);
    c.win(2, 4);
    c.win(4, 5);
    c.win(4, 6);
    return c;
  };
  Comp off = season();
  off.run();
  EXPECT_EQ(off.order(), (std::vector<int>{4, 3, 2, 1, 5, 6}));
  expectNear(off.keys(), {3970, 1990.004, 1980.008, 1980.004, -10, -10});

  Comp on = season();
  on.b.ONDRES = true;
  on.run();
  EXPECT_EQ(on.order(), (std::vector<int>{4, 3, 1, 2, 5, 6}));
  expectNear(on.keys(), {3970, 1990.004, 1980.204, 1980.008, -10, -10});
}

// Two players who drew: 1000 - 10 + 1/1000 each; the play-off places 2 and 1 are subtracted.
TEST(StandingsSystem0, PlayOffPlaceDecides) {
  Comp c(2, 0);
  c.draw(1, 2);
  c.b.SPELER[1].BARRAGE = 2;
  c.b.SPELER[2].BARRAGE = 1;
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{2, 1}));
  expectNear(c.keys(), {989.001, 988.001});
}

TEST(StandingsMinimumGames, PlayersBelowGoUnderTheRest) {
  // Season of 7 with at least 5 games: only 6 qualifies. M = 6960.002; the others get
  // key - 6961.002: 1 -> -1, 7 -> -4970.988, 5 -> -4980.988, 2, 3, 4 -> -6981.002.
  Comp c = seasonOf7();
  c.b.MINWED = 5;
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{6, 1, 7, 5, 2, 3, 4}));
  expectNear(c.keys(), {6950.002, -1, -4970.988, -4980.988, -6981.002, -6981.002, -6981.002});
}

TEST(StandingsMinimumGames, StaysBelowNegativeKeys) {
  // 1 and 3 each beat 2: 1 and 3 have 2000 - 10 = 1990 in one game, 2 has -20 in two. With at
  // least 2 games only 2 qualifies; 1 and 3 must still end below his -20:
  // 1990 - 1990 - 1 - 20 = -21.
  Comp c(3, 0);
  c.win(1, 2);
  c.win(3, 2);
  c.b.MINWED = 2;
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{2, 1, 3}));
  expectNear(c.keys(), {-20, -21, -21});
}

// Four players: 1 beats 2, 3 beats 4, 1 draws 3, 2 draws 4.
//   points: 1: 3, 2: 1, 3: 3, 4: 1; WP (opponents' points): 1+3, 3+1, 1+3, 3+1 = 4 each
//   SB: 1: 1x2 + 3x1 = 5; 2: 3x0 + 1x1 = 1; 3: 1x2 + 3x1 = 5; 4: 3x0 + 1x1 = 1
//   keys 1e6*pts + 1000*WP + SB + 1 - p/1000:
//   1: 3004005.999  3: 3004005.997  2: 1004001.998  4: 1004001.996
TEST(StandingsSystem2, ResistanceSonnebornAndPlayerNumber) {
  auto season = [] {
    Comp c(4, 2);
    c.win(1, 2);
    c.win(3, 4);
    c.draw(1, 3);
    c.draw(2, 4);
    return c;
  };
  Comp c = season();
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{1, 3, 2, 4}));
  // Keys are held as they are stored: near 3e6 the six-byte real steps by 2^-18 (3.8e-6).
  expectNear(c.keys(), {3004005.999, 3004005.997, 1004001.998, 1004001.996}, 4e-6);
  expectNear(c.perPlayer([](auto& s) { return s.WP; }), {4, 4, 4, 4});
  expectNear(c.perPlayer([](auto& s) { return s.SB; }), {5, 1, 5, 1});

  // Rounded, the pairs share their keys; the order still follows the player numbers.
  Comp r = season();
  r.b.AFRONDING = true;
  r.run();
  EXPECT_EQ(r.order(), (std::vector<int>{1, 3, 2, 4}));
  expectNear(r.keys(), {3004006, 3004006, 1004002, 1004002}, EPS);
}

TEST(StandingsSystem2, EverythingEqualRanksByNumber) {
  Comp c(3, 2);
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{1, 2, 3}));
  expectNear(c.keys(), {0.999, 0.998, 0.997});
}

// Only real games count: a half-entered game (2 against 99) and a pair of cells adding up to
// more than 2 are no games. 2 beats 3 properly.
//   1: no games, key 1 - 0.001;  2: 2e6 + WP 0 + SB 0 + 0.998;  3: WP = 2, key 2000.997.
TEST(StandingsGames, OnlyRealGamesCount) {
  Comp c(3, 2);
  c.cells(1, 2, 2, 99);
  c.cells(1, 3, 2, 2);
  c.win(2, 3);
  c.run();
  EXPECT_EQ(c.order(), (std::vector<int>{2, 3, 1}));
  expectNear(c.keys(), {2000000.998, 2000.997, 0.999});
  EXPECT_EQ(c.b.SPELER[1].WP, 0);
  EXPECT_EQ(c.b.SPELER[1].SB, 0);
  EXPECT_EQ(c.b.SPELER[1].WEDSTR, 0);
}

// A totals sub-competition: two games between 1 and 2 (1 won one, one was drawn), so the cells
// are 3 and 1, G = 4, two games, L = 2. Counts come from consolidation.
//   points: 1: 2 + 1 = 3, 2: 1; WP 1: 1 x 2 = 2, 2: 3 x 2 = 6; SB 1: 1 x 3 = 3, 2: 3 x 1 = 3
TEST(StandingsGames, TotalsCellsCountAllTheirGames) {
  Comp c(2, 2);
  c.totals = true;
  c.cells(1, 2, 3, 1);
  auto& s1 = c.b.SPELER[1];
  auto& s2 = c.b.SPELER[2];
  s1.GEW = 1, s1.REM = 1, s1.WEDSTR = 2;
  s2.REM = 1, s2.VERL = 1, s2.WEDSTR = 2;
  c.run();
  expectNear(c.perPlayer([](auto& s) { return s.WP; }), {2, 6});
  expectNear(c.perPlayer([](auto& s) { return s.SB; }), {3, 3});
  expectNear(c.keys(), {3002003.999, 1006003.998});
}

// Five players: 1 beats 2, 1 draws 3, 3 beats 4, 2 beats 4, 5 beats 2.
//   points/games (moyenne): 1: 3/2 (1.5), 2: 2/3 (2/3), 3: 3/2 (1.5), 4: 0/2 (0), 5: 2/1 (2)
//   opponents' moyenne averaged over own games:
//     1: (2/3 + 1.5)/2 = 13/12   2: (1.5 + 0 + 2)/3 = 7/6   3: (1.5 + 0)/2 = .75
//     4: (1.5 + 2/3)/2 = 13/12   5: (2/3)/1 = 2/3
//   weighed (opponents' points / opponents' games):
//     1: 5/5 = 1   2: (3+0+2)/(2+2+1) = 1   3: 3/4 = .75   4: 5/5 = 1   5: 2/3
TEST(StandingsSystem3, MoyenneVariants) {
  struct Case {
    const char* name;
    uint8_t eigen, teg;
    bool weigh;
    std::vector<double> teg_moy;  // by player
    std::vector<double> keys;     // by player
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
      {"plain",
       1,
       1,
       false,
       {13.0 / 12, 7.0 / 6, 0.75, 13.0 / 12, 2.0 / 3},
       {258333.3333, 183333.3333, 225000, 108333.3333, 266666.6667},
       {5, 1, 3, 2, 4}},
      {"weighed",
       1,
       1,
       true,
       {1, 1, 0.75, 1, 2.0 / 3},
       {250000, 166666.6667, 225000, 100000, 266666.6667},
       {5, 1, 3, 2, 4}},
      {"own twice",
       2,
       1,
       false,
       {13.0 / 12, 7.0 / 6, 0.75, 13.0 / 12, 2.0 / 3},
       {408333.3333, 250000, 375000, 108333.3333, 466666.6667},
       {5, 1, 3, 2, 4}},
      // 1000 x moyenne x points: 4500, 1333.33, 4500, 0, 4000
      {"points only",
       1,
       0,
       true,
       {1, 1, 0.75, 1, 2.0 / 3},
       {4500, 1333.3333, 4500, 0, 4000},
       {1, 3, 5, 2, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Comp c(5, 3);
    c.win(1, 2);
    c.draw(1, 3);
    c.win(3, 4);
    c.win(2, 4);
    c.win(5, 2);
    c.b.MOYWRDEIGEN = k.eigen;
    c.b.MOYWRDTEG = k.teg;
    c.b.MOYTEGWEGEN = k.weigh;
    c.run();
    expectNear(c.perPlayer([](auto& s) { return s.MOYENNE; }), {1.5, 2.0 / 3, 1.5, 0, 2});
    expectNear(c.perPlayer([](auto& s) { return s.TEGMOYENNE; }), k.teg_moy);
    std::vector<double> got;
    for (int p = 1; p <= 5; ++p) got.push_back(c.keyOf(p));
    expectNear(got, k.keys, 1e-3);
    EXPECT_EQ(c.order(), k.order);
  }
}

struct Asked {
  int c, passes;
  bool stable;
  bool operator==(const Asked&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Asked& a) {
  return os << "(c " << a.c << ", pass " << a.passes << (a.stable ? ", stable)" : ")");
}

// Records each question and answers as `inner` does.
KeizerQuestion recording(std::vector<Asked>& log, KeizerQuestion inner) {
  return [&log, inner](const DAMKOMP60& b, const KeizerPass& p) {
    log.push_back({p.c, p.passes, p.stable});
    return inner(b, p);
  };
}

// Keizer, four players, weights 100/50/0, not played 33: 1 beats 2, 3 draws 4, 1 beats 3.
// Base 0 < 4 x 1 is raised to 5; a fresh start gives every player 5.
// Pass 1 (opponents' values 5): 1: 5+5+5 = 15; 2: 5; 3: 5 + 2.5 = 7.5; 4: 7.5. Most games 2:
//   2 and 4 played one fewer: + .33 x 5 = 1.65 -> 2: 6.65, 4: 9.15.
//   keys (+ points/100): 1: 15.04, 4: 9.16, 3: 7.51, 2: 6.65 -> values 5, 4, 3, 2 by position.
// Pass 2 (values 1: 5, 2: 2, 3: 3, 4: 4): 1: 5+2+3 = 10; 2: 2 + .33x2 = 2.66;
//   3: 3 + 4/2 = 5; 4: 4 + 3/2 + .33x4 = 6.82. Same order, same values.
// Pass 3 changes nothing: stable.
Comp keizerSeason() {
  Comp c(4, 1);
  c.win(1, 2);
  c.draw(3, 4);
  c.win(1, 3);
  return c;
}

TEST(StandingsKeizer, PassesUntilStable) {
  Comp c = keizerSeason();
  std::vector<Asked> log;
  StandingsPolicy policy;
  policy.keizer = recording(log, untilStable());
  StandingsOutcome out = c.run(policy);

  EXPECT_EQ(c.b.KEIZERBASIS, 5);
  EXPECT_EQ(out.passes, 3);
  EXPECT_TRUE(out.stable);
  EXPECT_EQ(log, (std::vector<Asked>{{1, 1, false}, {2, 2, false}, {3, 3, true}}));
  EXPECT_EQ(c.order(), (std::vector<int>{1, 4, 3, 2}));
  expectNear(c.keys(), {10.04, 6.83, 5.01, 2.66});
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {10, 2.66, 5, 6.82});
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERPNT; }), {5, 2, 3, 4}, EPS);
  // Opponents' moyenne from this computation only, not summed over the passes:
  // 1: (0 + .5)/2, 2: 2/1, 3: (1 + 2)/2, 4: .5/1.
  expectNear(c.perPlayer([](auto& s) { return s.TEGMOYENNE; }), {0.25, 2, 1.5, 0.5});
}

TEST(StandingsKeizer, StopAfterFirstPass) {
  Comp c = keizerSeason();
  std::vector<double> previous;
  StandingsPolicy policy;
  policy.keizer = [&previous](const DAMKOMP60&, const KeizerPass& p) {
    for (int q = 1; q <= 4; ++q) previous.push_back((*p.previous)[q]);
    return false;
  };
  StandingsOutcome out = c.run(policy);
  EXPECT_EQ(out.passes, 1);
  EXPECT_TRUE(out.stable);  // stopping counts as stable
  expectNear(previous, {5, 5, 5, 5}, EPS);
  EXPECT_EQ(c.order(), (std::vector<int>{1, 4, 3, 2}));
  expectNear(c.keys(), {15.04, 9.16, 7.51, 6.65});
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {15, 6.65, 7.5, 9.15});
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERPNT; }), {5, 2, 3, 4}, EPS);
}

// 1 beats 2, 3 beats 4, base 5 (raised from 0), step 1.
// Pass 1: 1 and 3 have 5 + 5 = 10, 2 and 4 have 5: tied totals share a value: 5, 5, 3, 3.
// Pass 2: 1, 3: 5 + 3 = 8; 2, 4: 3. Pass 3: the same, stable.
TEST(StandingsKeizer, TiedTotalsShareAValue) {
  Comp c(4, 1);
  c.win(1, 2);
  c.win(3, 4);
  StandingsOutcome out = c.run();
  EXPECT_EQ(out.passes, 3);
  EXPECT_EQ(c.order(), (std::vector<int>{1, 3, 2, 4}));
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERPNT; }), {5, 3, 5, 3}, EPS);
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {8, 3, 8, 3});
}

// Four players in a ring, each winning once and losing once against the same value: 1 beats 2,
// 2 beats 3, 3 beats 4, 4 beats 1. Base 12, a win weighs 100, a loss 2: every total is
// 12 + 12 + 12 x .02 = 24.24, summed in two orders (1 and 4 add the win first, 2 and 3 the
// loss), which as doubles differ in the last bit. Equal as stored, they are one total: one
// value (the first, 12), one key, one shared place, and the player-number order.
TEST(StandingsKeizer, TotalsEqualAsStoredAreEqualEverywhere) {
  Comp c(4, 1);
  c.b.KEIZERBASIS = 12;
  c.b.KEIZERWRDWINST = 100;
  c.b.KEIZERWRDVERLIES = 2;
  c.win(1, 2);
  c.win(2, 3);
  c.win(3, 4);
  c.win(4, 1);
  const StandingsOutcome out = c.run();
  EXPECT_TRUE(out.stable);
  EXPECT_EQ(c.order(), (std::vector<int>{1, 2, 3, 4}));
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {24.24, 24.24, 24.24, 24.24});
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERPNT; }), {12, 12, 12, 12}, EPS);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(c.b.SORTGET[i], c.b.SORTGET[1]) << i;
    EXPECT_EQ(c.b.SPELER[i].KEIZERTOT, c.b.SPELER[1].KEIZERTOT) << i;
    EXPECT_TRUE(sharesPlaceAbove(c.b, i)) << i;
  }
  EXPECT_FALSE(sharesPlaceAbove(c.b, 1));
  // What is held is what a save and a load give back.
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(asStoredReal(c.b.SPELER[p].KEIZERTOT), c.b.SPELER[p].KEIZERTOT) << p;
    EXPECT_EQ(asStoredReal(c.b.SORTGET[p]), c.b.SORTGET[p]) << p;
  }
}

// Step 0: values by ratio to the leader, base x R x 2/3 + base/3, rounded. Base 30.
// Pass 1: totals 60, 30, 60, 30 -> R 1 and .5 -> 30 and 10 + 10 = 20.
// Pass 2: 30 + 20 = 50 and 20 -> R .4 -> 8 + 10 = 18.   Pass 3: 48 and 18 -> R .375 -> 7.5 + 10
// + .5 = 18.   Pass 4: the same: stable. The counter runs down: -1 .. -4.
TEST(StandingsKeizer, ValuesByRatioWithoutStep) {
  Comp c(4, 1);
  c.win(1, 2);
  c.win(3, 4);
  c.b.KEIZERDAAL = 0;
  c.b.KEIZERBASIS = 30;
  std::vector<Asked> log;
  StandingsPolicy policy;
  policy.keizer = recording(log, untilStable());
  StandingsOutcome out = c.run(policy);
  EXPECT_EQ(out.passes, 4);
  EXPECT_EQ(log,
            (std::vector<Asked>{{-1, 1, false}, {-2, 2, false}, {-3, 3, false}, {-4, 4, true}}));
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERPNT; }), {30, 18, 30, 18}, EPS);
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {48, 18, 48, 18});
  EXPECT_EQ(c.b.KEIZERBASIS, 30);
}

TEST(StandingsKeizer, ZeroLeaderWithoutStepGivesEveryoneTheBase) {
  Comp c(4, 1);
  c.win(1, 2);
  c.win(3, 4);
  c.b.KEIZERDAAL = 0;
  c.b.KEIZERBASIS = 0;
  StandingsOutcome out = c.run();
  EXPECT_EQ(out.passes, 1);
  EXPECT_TRUE(out.stable);
  expectNear(c.perPlayer([](auto& s) { return s.KEIZERPNT; }), {0, 0, 0, 0}, EPS);
  expectNear(c.keys(), {0.02, 0.02, 0, 0});
}

// A calculation setting of 1 or more makes one pass per computation, from the values the last
// one left; the question is still put, and its answer makes no second pass.
TEST(StandingsKeizer, OnePassPerComputationFromStoredValues) {
  for (uint8_t setting : {1, 2, 9}) {
    SCOPED_TRACE(static_cast<int>(setting));
    Comp c = keizerSeason();
    c.b.KEIZERREKENFAKTOR = setting;
    c.b.KEIZERBASIS = 5;
    const double tot[] = {15, 6.65, 7.5, 9.15};  // as pass 1 above left them
    const uint8_t val[] = {5, 2, 3, 4};
    for (int p = 1; p <= 4; ++p) {
      c.b.SPELER[p].KEIZERTOT = tot[p - 1];
      c.b.SPELER[p].KEIZERPNT = val[p - 1];
    }
    std::vector<Asked> log;
    StandingsPolicy policy;
    policy.keizer = recording(log, [](const DAMKOMP60&, const KeizerPass&) { return true; });
    EXPECT_EQ(c.run(policy).passes, 1);
    EXPECT_EQ(log, (std::vector<Asked>{{0, 1, false}}));
    expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {10, 2.66, 5, 6.82});
    EXPECT_EQ(c.run(policy).passes, 1);
    expectNear(c.perPlayer([](auto& s) { return s.KEIZERTOT; }), {10, 2.66, 5, 6.82});
  }
}

// 50 players and a step of 6: the base 50 x 6 + 1 does not fit a byte and stays 255; values
// go 255, 249, ... and stop at 0 instead of wrapping (position 43: 3, position 44: 0).
TEST(StandingsKeizer, ValuesStayWithinAByte) {
  Comp c(50, 1);
  c.b.KEIZERDAAL = 6;
  c.b.KEIZERREKENFAKTOR = 2;
  c.run();
  EXPECT_EQ(c.b.KEIZERBASIS, 255);
  EXPECT_EQ(c.b.SPELER[1].KEIZERPNT, 255);
  EXPECT_EQ(c.b.SPELER[2].KEIZERPNT, 249);
  EXPECT_EQ(c.b.SPELER[43].KEIZERPNT, 3);
  EXPECT_EQ(c.b.SPELER[44].KEIZERPNT, 0);
  EXPECT_EQ(c.b.SPELER[50].KEIZERPNT, 0);
}

// Previous standings after a deletion: five positions stored, number 5 deleted (now beyond the
// four players), player 2 newly entered (51). Keys 40, 30, 30, 20, 10 give places 1, 2, 2, 4, 5.
TEST(StandingsPreviousPlaces, FromStoredStandings) {
  auto prepared = [] {
    Comp c(4, 0);
    const int nr[] = {3, 5, 1, 2, 4};
    const double key[] = {40, 30, 30, 20, 10};
    c.b.SORTGET[0] = 100000000;
    for (int i = 1; i <= 5; ++i) {
      c.b.SORTNR[i] = static_cast<int16_t>(nr[i - 1]);
      c.b.SORTGET[i] = key[i - 1];
    }
    c.b.SPELER[2].VOR_PLAATS = 51;
    c.b.SPELER[5].VOR_PLAATS = 7;
    c.DELNR = 1;
    return c;
  };
  auto previous = [](const Comp& c) {
    std::vector<int> v;
    for (int p = 1; p <= 5; ++p) v.push_back(c.b.SPELER[p].VOR_PLAATS);
    return v;
  };
  Comp c = prepared();
  c.run();
  EXPECT_EQ(previous(c), (std::vector<int>{2, 0, 1, 5, 7}));
  EXPECT_EQ(c.DELNR, 0);

  Comp kept = prepared();
  StandingsPolicy policy;
  policy.recordPrevious = false;
  kept.run(policy);
  EXPECT_EQ(previous(kept), (std::vector<int>{0, 51, 0, 0, 7}));
}

TEST(StandingsPreviousPlaces, RoundedKeysSharePlaces) {
  // The mutual-result season rounded: 3970, 1990, 1980, 1980, -10, -10 for 4, 3, 1, 2, 5, 6.
  Comp c(6, 0);
  c.win(1, 2);
  c.win(3, 1);
  c.win(2, 4);
  c.win(4, 5);
  c.win(4, 6);
  c.b.AFRONDING = true;
  c.run();
  c.run();
  std::vector<int> v;
  for (int p = 1; p <= 6; ++p) v.push_back(c.b.SPELER[p].VOR_PLAATS);
  EXPECT_EQ(v, (std::vector<int>{3, 3, 2, 1, 5, 5}));
}

}  // namespace
}  // namespace dam
