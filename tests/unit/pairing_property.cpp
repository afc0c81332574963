// The pruned searches find exactly the pairing of the plain searches, on random competitions of
// 4 to 50 players in early and late rounds with absent players; and the matching test agrees
// with brute force.
//
// Instance counts are modest in unoptimised (sanitizer) builds and larger in optimised ones;
// DAMCLUB_PROPERTY_INSTANCES overrides the count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "pairing/matching.h"
#include "pairing_fixture.h"
#include "swiss_fixture.h"

namespace dam {
namespace {

using test::Competition;

#ifdef __OPTIMIZE__
constexpr int kInstances = 300;
constexpr long kPlainBudget = 300'000;  // plain search steps before an instance is skipped
constexpr long kPlainChoices = 6'000'000;  // and its choices of floaters (those compared: 5.2M)
constexpr int kMaxPlayers = 50;
constexpr int kMaxSeasonPlayers = 24;  // long Swiss seasons compared with the plain search
#else
constexpr int kInstances = 80;
constexpr long kPlainBudget = 20'000;
constexpr long kPlainChoices = 0;  // no budget: the instances of this build stay well below
constexpr int kMaxPlayers = 30;
constexpr int kMaxSeasonPlayers = 16;
#endif

int instances() {
  if (const char* e = std::getenv("DAMCLUB_PROPERTY_INSTANCES")) return std::atoi(e);
  return kInstances;
}

// The pairs are a round: every present player once, nobody absent, no pair that has met.
void expectARound(const PairingInput& in, const std::vector<Pair>& pairs,
                  const std::string& where) {
  std::vector<int> seen(static_cast<std::size_t>(in.n + 1), 0);
  for (const Pair& p : pairs) {
    ++seen[p.white];
    ++seen[p.black];
    EXPECT_EQ(in.SPELER[p.white].RESULT[p.black], RES_GEEN) << where;
  }
  for (int j = 1; j <= in.n; ++j)
    EXPECT_EQ(seen[in.SORTNR[j]], in.absent[j] ? 0 : 1) << where << ", place " << j;
}

// A random competition: played out round by round with its own pairing, or with random
// "have met" marks; sometimes a few players absent (an even number stays present).
Competition randomCompetition(std::mt19937& rng, uint8_t soort, int& rounds) {
  std::uniform_int_distribution<int> size(2, kMaxPlayers / 2);
  const int n = 2 * size(rng);
  std::uniform_int_distribution<int> kind(0, 3);
  Competition c(n, soort);
  if (kind(rng) == 0) {
    std::uniform_real_distribution<double> density(0.2, 0.95);
    c = test::randomMet(n, density(rng), soort, rng);
    rounds = -1;
  } else {
    // Early rounds, or late ones up to nearly everybody having met.
    std::uniform_int_distribution<int> early(1, 4), late(n / 3, std::min(n - 2, 20));
    rounds = kind(rng) == 1 ? early(rng) : late(rng);
    c = test::playOut(n, rounds, soort, rng).c;
  }
  std::uniform_int_distribution<int> absent(0, 3), who(1, n);
  int pairsAbsent = absent(rng) == 0 ? std::min(1 + absent(rng), n / 2 - 1) : 0;
  for (int a = 0; a < 2 * pairsAbsent; ++a) {
    int j;
    do j = who(rng);
    while (c.in.absent[j]);
    c.in.absent[j] = true;
  }
  std::uniform_int_distribution<int> colour(-3, 3);
  for (int p = 1; p <= n; ++p)
    if (c.in.SPELER[p].WEDSTR == 0) c.in.SPELER[p].KLEURVERH = static_cast<int16_t>(colour(rng));
  return c;
}

// The two Swiss comparisons run in parts that ctest runs side by side: part k of kParts
// takes its share of the one random sequence of instances (or seasons). The ones before it are
// made but not searched, so together the parts meet exactly the instances of a single run.
constexpr int kParts = 4;

struct Share {
  int begin, end;  // [begin, end) of total
  bool has(int i) const { return i >= begin && i < end; }
  int size() const { return end - begin; }
};
Share shareOf(int part, int total) { return {part * total / kParts, (part + 1) * total / kParts}; }

class SwissParts : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(PairingProperty, SwissParts, ::testing::Range(0, kParts),
                         [](const auto& info) {
                           return "Part" + std::to_string(info.param + 1) + "of" +
                                  std::to_string(kParts);
                         });

TEST_P(SwissParts, SwissSearchMatchesPlainSearch) {
  std::mt19937 rng(20260612);
  const int total = instances();
  const Share share = shareOf(GetParam(), total);
  int compared = 0, paired = 0;
  for (int i = 0; i < share.end; ++i) {
    int rounds = 0;
    Competition c = randomCompetition(rng, 2, rounds);
    if (!share.has(i)) continue;
    SearchControl budget;
    budget.maxSteps = kPlainBudget;
    // The plain search's choices of floaters are no steps; on a rare instance they run into the
    // millions before the step budget ends it, and such an instance is never compared anyway.
    budget.maxChoices = kPlainChoices;
    SwissResult plain = pairSwiss(c.in, {.acceptUnequal = true, .plain = true}, budget);
    if (std::getenv("DAMCLUB_PROPERTY_VERBOSE"))
      std::printf("%d: n %d rounds %d plain steps %ld outcome %d\n", i, c.in.n, rounds,
                  plain.steps, static_cast<int>(plain.outcome));
    if (plain.outcome == PairingOutcome::Stopped) continue;
    SwissResult fast = pairSwiss(c.in, {.acceptUnequal = true});
    ++compared;
    paired += fast.outcome == PairingOutcome::Paired;
    ASSERT_EQ(fast.outcome, plain.outcome) << "instance " << i << ", n " << c.in.n;
    ASSERT_EQ(fast.pairs, plain.pairs) << "instance " << i << ", n " << c.in.n << ", " << rounds;
    EXPECT_LE(fast.steps, plain.steps);
  }
  std::printf("Swiss: %d of instances %d..%d compared, %d paired\n", compared, share.begin,
              share.end - 1, paired);
  // Most instances are within the plain search's budget, and most of them can be paired.
  EXPECT_GE(compared, share.size() * 3 / 4);
  EXPECT_GE(paired, compared / 2);
}

// A random Swiss season: 8 to `maxPlayers` players, few or many draws, sometimes up to three
// absent each round, sometimes shared places.
test::SwissShape randomSeason(std::mt19937& rng, int minPlayers, int maxPlayers) {
  std::uniform_int_distribution<int> size(minPlayers, maxPlayers), draws(0, 2), coin(0, 1);
  test::SwissShape s;
  s.n = size(rng);
  s.seed = static_cast<unsigned>(rng());
  s.drawPct = 20 + 30 * draws(rng);
  s.absentMax = 3 * coin(rng);
  s.ties = coin(rng) == 1;
  return s;
}

// Seasons played out to their late rounds (up to n - 2): the score groups grow large while few
// pairs are still allowed, and which players float decides whether the round can be paired.
TEST_P(SwissParts, SwissSearchMatchesPlainSearchInLongSeasons) {
  std::mt19937 rng(20261226);
  const int seasons = std::max(10, instances() / 6);
  const Share share = shareOf(GetParam(), seasons);
  int rounds = 0, compared = 0;
  for (int i = 0; i < share.end; ++i) {
    const test::SwissShape s = randomSeason(rng, 8, kMaxSeasonPlayers);
    if (!share.has(i)) continue;
    test::swissSeason(s, s.n - 2, [&](const PairingInput& in, int round) {
      ++rounds;
      SwissResult fast = pairSwiss(in, {.acceptUnequal = true});
      SearchControl budget;
      budget.maxSteps = kPlainBudget;
      budget.maxChoices = kPlainChoices;
      SwissResult plain = pairSwiss(in, {.acceptUnequal = true, .plain = true}, budget);
      if (plain.outcome != PairingOutcome::Stopped) {
        ++compared;
        EXPECT_EQ(fast.outcome, plain.outcome) << "season " << i << ", n " << s.n << ", " << round;
        EXPECT_EQ(fast.pairs, plain.pairs) << "season " << i << ", n " << s.n << ", " << round;
        EXPECT_LE(fast.steps, plain.steps);
      }
      return fast;
    });
  }
  std::printf("Swiss seasons %d..%d: %d of %d rounds compared\n", share.begin, share.end - 1,
              compared, rounds);
  EXPECT_GE(compared, rounds * 3 / 4);
}

// Above the sizes the plain search finishes, the pairing of a late round is a round: every
// present player once, nobody absent, no pair that has met.
TEST(PairingProperty, SwissLongSeasonsArePairedValidly) {
  std::mt19937 rng(1906);
  const int seasons = std::max(6, instances() / 20);
  int paired = 0;
  for (int i = 0; i < seasons; ++i) {
    const test::SwissShape s = randomSeason(rng, 26, 50);
    test::swissSeason(s, 30, [&](const PairingInput& in, int round) {
      SwissResult r = pairSwiss(in, {.acceptUnequal = true});
      if (r.outcome != PairingOutcome::Paired) return r;
      ++paired;
      expectARound(in, r.pairs, "season " + std::to_string(i) + ", round " + std::to_string(round));
      return r;
    });
  }
  EXPECT_GE(paired, seasons * 10);
}

TEST(PairingProperty, StandingSearchMatchesPlainSearch) {
  std::mt19937 rng(19920608);
  int compared = 0, paired = 0, total = instances();
  for (int i = 0; i < total; ++i) {
    const uint8_t soort = static_cast<uint8_t>(1 + i % 3);
    int rounds = 0;
    Competition c = randomCompetition(rng, soort, rounds);
    SearchControl budget;
    budget.maxSteps = kPlainBudget;
    StandingResult plain = pairByStanding(c.in, {.acceptUnequal = true, .plain = true}, budget);
    if (plain.outcome == PairingOutcome::Stopped) continue;
    ++compared;
    for (long quick : {4096L, 0L}) {
      StandingResult fast =
          pairByStanding(c.in, {.acceptUnequal = true, .quickSteps = quick}, SearchControl{});
      if (quick != 0) paired += fast.outcome == PairingOutcome::Paired;
      ASSERT_EQ(fast.outcome, plain.outcome) << "instance " << i << ", n " << c.in.n;
      ASSERT_EQ(fast.pairs, plain.pairs) << "instance " << i << ", n " << c.in.n << ", " << rounds;
      EXPECT_EQ(fast.limit, plain.limit);
      EXPECT_EQ(fast.widestSearch, plain.widestSearch);
    }
  }
  std::printf("By standing: %d of %d instances compared, %d paired\n", compared, total, paired);
  EXPECT_GE(compared, total * 3 / 4);
  EXPECT_GE(paired, compared / 2);
}

// Early rounds with many draws and a few players absent: under the moyenne standings the score
// groups break up and narrow top-level limits fail only deep down.
TEST(PairingProperty, StandingSearchMatchesPlainSearchInEarlyRounds) {
  std::mt19937 rng(20261226);
  int compared = 0, total = instances();
  for (int i = 0; i < total; ++i) {
    Competition c = test::earlyShape(rng, 16, 26);
    SearchControl budget;
    budget.maxSteps = kPlainBudget * 10;
    StandingResult plain = pairByStanding(c.in, {.acceptUnequal = true, .plain = true}, budget);
    if (plain.outcome == PairingOutcome::Stopped) continue;
    ++compared;
    // As it runs, and with every check made from the first pair on.
    for (long quick : {4096L, 0L}) {
      StandingResult fast =
          pairByStanding(c.in, {.acceptUnequal = true, .quickSteps = quick}, SearchControl{});
      ASSERT_EQ(fast.outcome, plain.outcome) << "instance " << i << ", n " << c.in.n;
      ASSERT_EQ(fast.pairs, plain.pairs) << "instance " << i << ", n " << c.in.n;
      EXPECT_EQ(fast.limit, plain.limit) << "instance " << i;
    }
  }
  std::printf("Early rounds by standing: %d of %d instances compared\n", compared, total);
  EXPECT_GE(compared, total * 3 / 4);
}

// The pairing of a large early round is a round: the present players each once, nobody against
// an opponent met before, and each pair within reach of the top-level limit: forward, the
// earlier player's pairing entry against an opponent entry at most the limit further on, or
// backward, the later one against an opponent entry at most the limit before it. Above depth 20
// no window is widened past the limit; the pairs made below it (the last present/2 - 20) may
// be any pair that has not met.
TEST(PairingProperty, LargeEarlyRoundsArePairedValidly) {
  std::mt19937 rng(7031);
  const int total = std::max(20, instances() / 4);
  int paired = 0;
  for (int i = 0; i < total; ++i) {
    Competition c = test::earlyShape(rng, 40, 50);
    StandingResult r = pairByStanding(c.in, {.acceptUnequal = true});
    if (r.outcome != PairingOutcome::Paired) continue;
    ++paired;
    const PairingInput& in = c.in;
    expectARound(in, r.pairs, "instance " + std::to_string(i));
    int beyond = 0;
    int spelerEntry[MAXSPEL + 1] = {}, tegEntry[MAXSPEL + 1] = {};
    for (int e = 1; e <= in.n; ++e) {
      spelerEntry[r.orders.SPELERPLAATS[e]] = e;
      tegEntry[r.orders.TEGPLAATS[e]] = e;
    }
    for (const Pair& p : r.pairs) {
      const int a = in.placeOf(p.white), b = in.placeOf(p.black);
      const int x = spelerEntry[a] < spelerEntry[b] ? a : b, y = x == a ? b : a;
      const bool forward = tegEntry[y] <= spelerEntry[x] + r.limit;
      const bool backward = tegEntry[x] >= spelerEntry[y] - r.limit;
      beyond += !(forward || backward);
    }
    if (r.limit < in.n - 1) {
      EXPECT_LE(beyond, std::max(0, in.presentCount() / 2 - 20)) << "instance " << i;
    }
  }
  EXPECT_GE(paired, total * 3 / 4);
}

// Brute force: try every partner for the lowest vertex left.
bool perfectByHand(const MatchGraph& g, VertexSet s) {
  if (!s) return true;
  int v = std::countr_zero(s);
  for (VertexSet nb = g.adj[v] & s & ~(VertexSet{1} << v); nb; nb &= nb - 1) {
    int u = std::countr_zero(nb);
    if (perfectByHand(g, s & ~(VertexSet{1} << v) & ~(VertexSet{1} << u))) return true;
  }
  return false;
}

TEST(PairingProperty, MatchingAgreesWithBruteForce) {
  std::mt19937 rng(5);
  int perfect = 0;
  for (int i = 0; i < 3000; ++i) {
    std::uniform_int_distribution<int> size(1, 14);
    std::uniform_real_distribution<double> dens(0.05, 0.6);
    const int n = size(rng);
    const double d = dens(rng);
    std::bernoulli_distribution edge(d);
    MatchGraph g;
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (edge(rng)) g.addEdge(a, b);
    VertexSet all = n == 64 ? ~VertexSet{0} : (VertexSet{1} << n) - 1;
    Matching m;
    const bool expected = perfectByHand(g, all);
    ASSERT_EQ(hasPerfectMatching(g, all, &m), expected) << i;
    if (!expected) continue;
    ++perfect;
    for (int v = 0; v < n; ++v) {
      ASSERT_GE(m.mate[v], 0);
      ASSERT_EQ(m.mate[m.mate[v]], v);
      ASSERT_TRUE(g.adj[v] >> m.mate[v] & 1);
    }
    // Taking any edge out and repairing agrees with brute force on what is left.
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) {
        if (!(g.adj[a] >> b & 1)) continue;
        VertexSet rest = all & ~(VertexSet{1} << a) & ~(VertexSet{1} << b);
        Matching r = m;
        ASSERT_EQ(repairAfterPair(g, rest, a, b, r), perfectByHand(g, rest)) << i;
      }
  }
  EXPECT_GT(perfect, 300);
}

// The remembered answers agree with the search itself, for sets asked again after the table
// has grown past its first size several times.
TEST(PairingProperty, RememberedMatchingsAgreeWithTheSearch) {
  std::mt19937 rng(6);
  MatchGraph g;
  std::bernoulli_distribution edge(0.15);
  for (int a = 0; a < 40; ++a)
    for (int b = a + 1; b < 40; ++b)
      if (edge(rng)) g.addEdge(a, b);
  PerfectMatchings known(g);
  std::uniform_int_distribution<VertexSet> sets(0, (VertexSet{1} << 40) - 1);
  std::vector<VertexSet> asked;
  int perfect = 0;
  for (int i = 0; i < 6000; ++i) {
    // Small sets often have a perfect matching; some are asked twice.
    VertexSet s = sets(rng) & sets(rng) & sets(rng);
    if (i % 3 == 0 && !asked.empty()) s = asked[static_cast<std::size_t>(i) % asked.size()];
    asked.push_back(s);
    const bool expected = hasPerfectMatching(g, s);
    perfect += expected;
    ASSERT_EQ(known.has(s), expected) << i;
  }
  for (VertexSet s : asked) ASSERT_EQ(known.has(s), hasPerfectMatching(g, s));
  EXPECT_GT(perfect, 100);
}

// The largest matching by brute force: the lowest vertex left is unmatched or matched to each
// of its neighbours in turn.
int largestByHand(const MatchGraph& g, VertexSet s) {
  if (!s) return 0;
  const int v = std::countr_zero(s);
  const VertexSet rest = s & ~(VertexSet{1} << v);
  int best = largestByHand(g, rest);
  for (VertexSet nb = g.adj[v] & rest; nb; nb &= nb - 1) {
    const int u = std::countr_zero(nb);
    best = std::max(best, 1 + largestByHand(g, rest & ~(VertexSet{1} << u)));
  }
  return best;
}

TEST(PairingProperty, CoveringAllButAFewAgreesWithBruteForce) {
  std::mt19937 rng(11);
  for (int i = 0; i < 1500; ++i) {
    const int n = std::uniform_int_distribution<int>(1, 12)(rng);
    std::bernoulli_distribution edge(std::uniform_real_distribution<double>(0.05, 0.5)(rng));
    MatchGraph g;
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (edge(rng)) g.addEdge(a, b);
    const VertexSet all = (VertexSet{1} << n) - 1;
    const int unmatched = n - 2 * largestByHand(g, all);
    // A starting matching with pairs that are no edges or reach outside: they are dropped.
    Matching start;
    start.mate[0] = static_cast<int8_t>(n);
    start.mate[n] = 0;
    for (int exposed = 0; exposed <= n; ++exposed) {
      Matching m = start;
      ASSERT_EQ(coversAllBut(g, all, exposed, m), unmatched <= exposed) << i << " " << exposed;
      int left = 0;
      for (int v = 0; v < n; ++v) {
        if (m.mate[v] < 0) {
          ++left;
          continue;
        }
        ASSERT_EQ(m.mate[m.mate[v]], v) << i;
        ASSERT_TRUE(g.adj[v] >> m.mate[v] & 1) << i;
      }
      // Refused: the matching left is a largest one.
      if (unmatched > exposed) {
        EXPECT_EQ(left, unmatched) << i;
      }
    }
  }
}

}  // namespace
}  // namespace dam
