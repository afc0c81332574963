// The bookkeeping of one game (cells, counters, colour history) and the all-play-all pairs of a
// round, without a screen.
#include "results/result_entry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/init.h"
#include "standings/round_robin_pairs.h"

namespace dam {
namespace {

using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

TEST(ColourHistory, WhiteBlackAndUndo) {
  // Balance times ten plus the last colour: 2 after white, 1 after black.
  EXPECT_EQ(kleurNaWit(0), 12);
  EXPECT_EQ(kleurNaZwart(12), 1);
  EXPECT_EQ(kleurNaZwart(0), -12);
  EXPECT_EQ(kleurNaWit(-12), 2);    // -10 + 10 = 0, not negative: + 2
  EXPECT_EQ(kleurNaWit(-21), -11);  // -20 + 10 = -10, negative: - 1
  EXPECT_EQ(kleurNaZwart(22), 11);  // 20 - 10 = 10: + 1
  EXPECT_EQ(kleurNaZwart(1), -12);  // 0 - 10 = -10: - 2
  EXPECT_EQ(kleurNaWit(11), 22);
  // Undo: the units digit dropped and the tens moved back.
  EXPECT_EQ(kleurTerugWit(12), 0);
  EXPECT_EQ(kleurTerugZwart(-12), 0);
  EXPECT_EQ(kleurTerugWit(1), -10);
  EXPECT_EQ(kleurTerugZwart(-21), -10);
}

struct Games : ::testing::Test {
  DAMKOMP60 b;
  Games() {
    bool pasvor = true;
    INIT(b, pasvor);
    b.AANTAL_SPELERS = 4;
    b.GESORTEERD = true;
  }
  struct C {
    int wedstr, gew, rem, verl, pnt;
    bool operator==(const C&) const = default;
  };
  C c(int p) const {
    const auto& s = b.SPELER[p];
    return {s.WEDSTR, s.GEW, s.REM, s.VERL, s.WEDSTRPNT};
  }
};

TEST_F(Games, EachResultWritesBothCellsAndCounters) {
  storeGame(b, false, 1, 2, 2, 0);  // 1 beats 2
  storeGame(b, false, 3, 4, 1, 1);  // draw
  EXPECT_EQ(b.SPELER[1].RESULT[2], 2);
  EXPECT_EQ(b.SPELER[2].RESULT[1], 0);
  EXPECT_EQ(b.SPELER[3].RESULT[4], 1);
  EXPECT_EQ(b.SPELER[4].RESULT[3], 1);
  EXPECT_EQ(c(1), (C{1, 1, 0, 0, 2}));
  EXPECT_EQ(c(2), (C{1, 0, 0, 1, 0}));
  EXPECT_EQ(c(3), (C{1, 0, 1, 0, 1}));
  EXPECT_EQ(c(4), (C{1, 0, 1, 0, 1}));
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 12);
  EXPECT_EQ(b.SPELER[2].KLEURVERH, -12);
  EXPECT_FALSE(b.GESORTEERD);

  // Double loss: a game lost by both.
  storeGame(b, false, 1, 3, 0, 0);
  EXPECT_EQ(b.SPELER[1].RESULT[3], 0);
  EXPECT_EQ(b.SPELER[3].RESULT[1], 0);
  EXPECT_EQ(c(1), (C{2, 1, 0, 1, 2}));
  EXPECT_EQ(c(3), (C{2, 0, 1, 1, 1}));
  EXPECT_EQ(b.SPELER[3].KLEURVERH, 1);  // white, then black

  // Undo puts everything back, colours to their tens.
  undoGame(b, false, 1, 3);
  EXPECT_EQ(b.SPELER[1].RESULT[3], RES_GEEN);
  EXPECT_EQ(b.SPELER[3].RESULT[1], RES_GEEN);
  EXPECT_EQ(c(1), (C{1, 1, 0, 0, 2}));
  EXPECT_EQ(c(3), (C{1, 0, 1, 0, 1}));
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 10);  // 22: tens 20, back by 10
  EXPECT_EQ(b.SPELER[3].KLEURVERH, 10);  // 1: tens 0, up by 10
}

TEST_F(Games, PostponementStaysUntilARealResultReplacesIt) {
  b.GESORTEERD = true;
  storeGame(b, false, 1, 2, RES_UITGESTELD, RES_UITGESTELD);
  EXPECT_EQ(b.SPELER[1].RESULT[2], RES_UITGESTELD);
  EXPECT_EQ(b.SPELER[2].RESULT[1], RES_UITGESTELD);
  EXPECT_EQ(c(1), (C{0, 0, 0, 0, 0}));
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 0);
  EXPECT_FALSE(b.GESORTEERD);
  undoGame(b, false, 1, 2);  // a postponement is not undone
  EXPECT_EQ(b.SPELER[1].RESULT[2], RES_UITGESTELD);
  storeGame(b, false, 1, 2, 0, 2);
  EXPECT_EQ(b.SPELER[1].RESULT[2], 0);
  EXPECT_EQ(b.SPELER[2].RESULT[1], 2);
  EXPECT_EQ(c(2), (C{1, 1, 0, 0, 2}));
  // No result (99 or 100) changes nothing.
  storeGame(b, false, 3, 4, RES_GEENINVOER, RES_GEENINVOER);
  storeGame(b, false, 3, 4, RES_GEEN, RES_GEEN);
  EXPECT_EQ(b.SPELER[3].RESULT[4], RES_GEEN);
  EXPECT_EQ(c(3), (C{0, 0, 0, 0, 0}));
}

TEST_F(Games, CountersFollowTheOneDefinitionOfAGame) {
  // A half-stored pair (one cell empty) is no game: storing into it adds nothing to the
  // counters, and undoing it takes nothing away.
  b.SPELER[2].RESULT[1] = 2;
  storeGame(b, false, 1, 2, 1, 1);  // 1's cell 99 -> 1; 2's cell 2 -> 3: no game
  EXPECT_EQ(c(1), (C{0, 0, 0, 0, 0}));
  EXPECT_EQ(c(2), (C{0, 0, 0, 0, 0}));
  undoGame(b, false, 1, 2);
  EXPECT_EQ(c(1), (C{0, 0, 0, 0, 0}));
  EXPECT_EQ(c(2), (C{0, 0, 0, 0, 0}));
  EXPECT_EQ(b.SPELER[2].RESULT[1], RES_GEEN);
}

TEST(RoundRobinPairs, SixAndFivePlayers) {
  EXPECT_EQ(roundRobinPairs(6, 1), (Pairs{{1, 6}, {2, 5}, {3, 4}}));
  EXPECT_EQ(roundRobinPairs(6, 2), (Pairs{{1, 2}, {5, 3}, {4, 6}}));
  EXPECT_EQ(roundRobinPairs(6, 3), (Pairs{{3, 1}, {2, 6}, {4, 5}}));
  // Five players: the partner of the missing number 6 sits out.
  EXPECT_EQ(roundRobinPairs(5, 1), (Pairs{{2, 5}, {3, 4}}));
  EXPECT_EQ(roundRobinPairs(5, 2), (Pairs{{1, 2}, {5, 3}}));
  // No round 0 and no round after the last.
  EXPECT_TRUE(roundRobinPairs(6, 0).empty());
  EXPECT_TRUE(roundRobinPairs(6, 6).empty());
  EXPECT_TRUE(roundRobinPairs(0, 1).empty());
}

TEST(RoundRobinPairs, EveryPairMeetsOnceByTheCircleRule) {
  for (int players : {2, 3, 4, 7, 10, 11, 49, 50}) {
    const int n = players + players % 2;
    std::set<std::pair<int, int>> met;
    for (int r = 1; r <= n - 1; ++r) {
      std::set<int> seen;
      for (auto [w, z] : roundRobinPairs(players, r)) {
        ASSERT_LE(w, players);
        ASSERT_LE(z, players);
        EXPECT_TRUE(seen.insert(w).second && seen.insert(z).second) << "twice in round " << r;
        EXPECT_TRUE(met.insert({std::min(w, z), std::max(w, z)}).second);
        if (w < n && z < n) {
          EXPECT_EQ((w + z) % (n - 1), (r + 1) % (n - 1)) << players << " r" << r;
        } else {
          const int i = w < n ? w : z;
          EXPECT_EQ((2 * i) % (n - 1), (r + 1) % (n - 1)) << players << " r" << r;
        }
      }
      // Everybody plays, except the one who sits out with an odd count.
      EXPECT_EQ(static_cast<int>(seen.size()), players - players % 2);
    }
    EXPECT_EQ(static_cast<int>(met.size()), players * (players - 1) / 2);
  }
}

TEST(RoundRobinPairs, FillEndsTheListAndClearsTheRest) {
  DAMKOMP60 b;
  bool pasvor = true;
  INIT(b, pasvor);
  b.AANTAL_SPELERS = 5;
  for (long k = 1; k <= MAXSPEL; ++k) b.WEDSTRIJDSUB[k][1] = b.WEDSTRIJDSUB[k][2] = 7;
  fillRoundRobinPairs(b, 1);
  EXPECT_EQ(b.WEDSTRIJDSUB[1][1], 2);
  EXPECT_EQ(b.WEDSTRIJDSUB[1][2], 5);
  EXPECT_EQ(b.WEDSTRIJDSUB[2][1], 3);
  EXPECT_EQ(b.WEDSTRIJDSUB[2][2], 4);
  for (long k = 3; k <= MAXSPEL; ++k) {
    EXPECT_EQ(b.WEDSTRIJDSUB[k][1], 0);
    EXPECT_EQ(b.WEDSTRIJDSUB[k][2], 0);
  }
}

}  // namespace
}  // namespace dam
