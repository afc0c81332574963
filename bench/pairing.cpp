// Both pairing searches on late-season competitions (and the early rounds with odd score groups
// that are slow for the pairing by standing), the plain searches beside them where they finish,
// and sweeps over every size and round, and over random early-round groups, reporting the
// slowest instance found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <tuple>

#include "../tests/unit/pairing_fixture.h"

namespace dam {
namespace {

using test::Competition;

// One competition per (system, players, rounds, seed), played out once and kept.
const PairingInput& season(uint8_t soort, int n, int rounds, unsigned seed) {
  static std::map<std::tuple<int, int, int, unsigned>, PairingInput> made;
  auto key = std::make_tuple(int{soort}, n, rounds, seed);
  auto it = made.find(key);
  if (it == made.end()) {
    std::mt19937 rng(seed);
    it = made.emplace(key, test::playOut(n, rounds, soort, rng).c.in).first;
  }
  return it->second;
}

void BM_Swiss(benchmark::State& state) {
  const PairingInput& in =
      season(2, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7);
  const bool plain = state.range(2) != 0;
  long steps = 0;
  for (auto _ : state) {
    SwissResult r = pairSwiss(in, {.acceptUnequal = true, .plain = plain});
    steps = r.steps;
    benchmark::DoNotOptimize(r.pairs.data());
  }
  state.counters["steps"] = static_cast<double>(steps);
}
// Plain: only where it ends within a few seconds.
BENCHMARK(BM_Swiss)
    ->ArgsProduct({{40, 50}, {15, 20}, {0}})
    ->Args({40, 15, 1})
    ->Args({50, 15, 1})
    ->Unit(benchmark::kMillisecond);

// Random "have met" marks far beyond 20 rounds (about 45 games each): the worst shape found for
// the Swiss search. The worst of 400 such competitions of 50 players.
void BM_SwissDense(benchmark::State& state) {
  static PairingInput worst = [] {
    std::mt19937 rng(99);
    PairingInput w;
    double slowest = -1;
    for (int i = 0; i < 400; ++i) {
      Competition c = test::randomMet(50, 0.85 + 0.1 * (i % 100) / 100.0, 2, rng);
      auto t0 = std::chrono::steady_clock::now();
      pairSwiss(c.in, {.acceptUnequal = true});
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (t > slowest) {
        slowest = t;
        w = c.in;
      }
    }
    return w;
  }();
  long steps = 0;
  for (auto _ : state) {
    SwissResult r = pairSwiss(worst, {.acceptUnequal = true});
    steps = r.steps;
    benchmark::DoNotOptimize(r.pairs.data());
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_SwissDense)->Unit(benchmark::kMillisecond);

void BM_ByStanding(benchmark::State& state) {
  const auto soort = static_cast<uint8_t>(state.range(3));
  const PairingInput& in =
      season(soort, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 7);
  const bool plain = state.range(2) != 0;
  SearchControl budget;
  budget.maxSteps = plain ? 5'000'000 : 0;
  long steps = 0;
  bool stopped = false;
  for (auto _ : state) {
    StandingResult r = pairByStanding(in, {.acceptUnequal = true, .plain = plain}, budget);
    steps = r.steps;
    stopped = r.outcome == PairingOutcome::Stopped;
    benchmark::DoNotOptimize(r.pairs.data());
  }
  state.counters["steps"] = static_cast<double>(steps);
  if (stopped) state.SetLabel("plain search gave up after 5 million steps");
}
BENCHMARK(BM_ByStanding)
    ->ArgsProduct({{40, 50}, {20, 30, 40}, {0, 1}, {1, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Early rounds with odd score groups: the narrow top-level limits are searched out first.
void BM_ByStandingEarly(benchmark::State& state) {
  const PairingInput& in =
      season(3, static_cast<int>(state.range(0)), 1, static_cast<unsigned>(state.range(1)));
  long steps = 0;
  for (auto _ : state) {
    StandingResult r = pairByStanding(in, {.acceptUnequal = true});
    steps = r.steps;
    benchmark::DoNotOptimize(r.pairs.data());
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_ByStandingEarly)
    ->ArgsProduct({{44, 46, 50}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// Every even size from 4 to 50, several seasons each, every round up to the last: the slowest
// pairing of them all (worst_ms) and where it was (size, season seed and round).
void sweep(benchmark::State& state, uint8_t soort, int maxRounds, int seeds) {
  double worst = 0;
  int worstN = 0, worstRound = 0, worstSeed = 0, count = 0;
  for (auto _ : state) {
    for (int n = 4; n <= 50; n += 2)
      for (int seed = 0; seed < seeds; ++seed) {
        std::mt19937 rng(static_cast<unsigned>(seed * 7919 + n));
        Competition c(n, soort);
        for (int round = 1; round <= std::min(maxRounds, n - 1); ++round) {
          auto t0 = std::chrono::steady_clock::now();
          std::vector<Pair> pairs;
          bool ok;
          if (soort == 2) {
            SwissResult r = pairSwiss(c.in, {.acceptUnequal = true});
            ok = r.outcome == PairingOutcome::Paired;
            pairs = r.pairs;
          } else {
            StandingResult r = pairByStanding(c.in, {.acceptUnequal = true});
            ok = r.outcome == PairingOutcome::Paired;
            pairs = r.pairs;
          }
          double ms =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
          ++count;
          if (ms > worst) {
            worst = ms;
            worstN = n;
            worstRound = round;
            worstSeed = seed;
          }
          if (!ok) break;
          // Play the round and order the standings as playOut does.
          std::uniform_int_distribution<int> res(0, 4);
          for (const Pair& p : pairs) {
            int x = res(rng);
            c.game(p.white, p.black, x == 0 ? 1 : (x % 2 == 0 ? 2 : 0));
          }
          std::vector<int> sh(static_cast<std::size_t>(n));
          std::iota(sh.begin(), sh.end(), 1);
          std::shuffle(sh.begin(), sh.end(), rng);
          std::stable_sort(sh.begin(), sh.end(), [&](int a, int b) {
            return c.in.SPELER[a].WEDSTRPNT > c.in.SPELER[b].WEDSTRPNT;
          });
          for (int i = 1; i <= n; ++i) {
            c.in.SORTNR[i] = static_cast<int16_t>(sh[static_cast<std::size_t>(i - 1)]);
            c.in.SORTGET[i] =
                c.in.SPELER[sh[static_cast<std::size_t>(i - 1)]].WEDSTRPNT * 100.0 + (n - i);
          }
        }
      }
  }
  state.counters["instances"] = count;
  state.counters["worst_ms"] = worst;
  state.counters["worst_n"] = worstN;
  state.counters["worst_round"] = worstRound;
  state.counters["worst_seed"] = worstSeed;
}

// Early-round groups of 40 to 50 players (rounds 1 to 4, many draws, 0 to 3 absent, moyenne
// and Keizer), instance i made from seed base + i: the slowest pairing by kind, with its seed
// and search steps, so that it can be added to the fixed cases below.
Competition earlyInstance(unsigned seed) {
  std::mt19937 rng(seed);
  return test::earlyShape(rng, 40, 50);
}

void BM_SweepEarly(benchmark::State& state) {
  const auto base = static_cast<unsigned>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  struct Worst {
    double ms = 0;
    unsigned seed = 0;
    long steps = 0;
    int n = 0;
  } worst[4];
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const unsigned seed = base + static_cast<unsigned>(i);
      Competition c = earlyInstance(seed);
      auto t0 = std::chrono::steady_clock::now();
      StandingResult r = pairByStanding(c.in, {.acceptUnequal = true});
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      Worst& w = worst[c.in.SOORTKOMP];
      if (ms > w.ms) w = {ms, seed, r.steps, c.in.n};
    }
  }
  state.counters["instances"] = count;
  std::string label;
  for (int k : {1, 3}) {
    const std::string kind = k == 1 ? "keizer" : "moyenne";
    state.counters[kind + "_worst_ms"] = worst[k].ms;
    state.counters[kind + "_worst_steps"] = static_cast<double>(worst[k].steps);
    label += kind + " worst: seed " + std::to_string(worst[k].seed) + ", " +
             std::to_string(worst[k].n) + " players; ";
  }
  state.SetLabel(label);
}
BENCHMARK(BM_SweepEarly)
    ->Args({100000, 2000})
    ->Args({200000, 6000})
    ->Args({400000, 12000})
    ->Args({500000, 18000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The slowest early-round groups the sweeps above have found (by seed), each timed on its own:
// moyenne groups of 40 to 44 players whose narrow windows fail only after a long search (an odd
// group that must lend a player to another group the windows hardly reach), moyenne groups of
// 50 in the first round with a few absent, and the slowest Keizer group.
void BM_ByStandingHard(benchmark::State& state) {
  const Competition c = earlyInstance(static_cast<unsigned>(state.range(0)));
  long steps = 0;
  for (auto _ : state) {
    StandingResult r = pairByStanding(c.in, {.acceptUnequal = true});
    steps = r.steps;
    benchmark::DoNotOptimize(r.pairs.data());
  }
  state.counters["n"] = c.in.n;
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_ByStandingHard)
    ->Arg(100548)
    ->Arg(100097)
    ->Arg(100127)
    ->Arg(203017)
    ->Arg(203676)
    ->Arg(204046)
    ->Arg(205569)
    ->Arg(205710)
    ->Arg(101291)
    ->Arg(407441)
    ->Arg(503274)
    ->Arg(513359)
    ->Arg(514848)
    ->Arg(515034)
    ->Arg(515189)
    ->Arg(100442)
    ->Arg(405806)
    ->Arg(101185)
    ->Unit(benchmark::kMillisecond);

void BM_SweepSwiss(benchmark::State& state) { sweep(state, 2, 20, 10); }
void BM_SweepKeizer(benchmark::State& state) { sweep(state, 1, 49, 10); }
void BM_SweepMoyenne(benchmark::State& state) { sweep(state, 3, 49, 10); }
BENCHMARK(BM_SweepSwiss)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SweepKeizer)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SweepMoyenne)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dam
