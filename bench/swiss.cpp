// The Swiss search on whole seasons: a wide sweep over sizes, draw rates, absent players and
// shared places that reports the slowest round by size band, and the slowest rounds it has
// found timed on their own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "../tests/unit/swiss_fixture.h"

namespace dam {
namespace {

using test::SwissShape;

// Every size from 4 to 50, `seeds` seasons for each draw rate (20, 50, 80 per cent), with and
// without absent players and shared places, every round up to `rounds`: per size band the
// slowest pairing (ms), its search steps and pairs tried, and where it was.
void sweepSeasons(benchmark::State& state, int rounds, int seeds) {
  struct Worst {
    double ms = 0;
    long steps = 0, pairs = 0;
    SwissShape s;
    int round = 0;
  } worst[3];
  const char* band[3] = {"4-19", "20-39", "40-50"};
  long count = 0;
  for (auto _ : state) {
    for (int n = 4; n <= 50; ++n)
      for (int seed = 0; seed < seeds; ++seed)
        for (int drawPct : {20, 50, 80})
          for (int absentMax : {0, 3})
            for (bool ties : {false, true}) {
              const SwissShape s{n, static_cast<unsigned>(seed), drawPct, absentMax, ties};
              Worst& w = worst[n < 20 ? 0 : n < 40 ? 1 : 2];
              test::swissSeason(s, rounds, [&](const PairingInput& in, int round) {
                auto t0 = std::chrono::steady_clock::now();
                SwissResult r = pairSwiss(in, {.acceptUnequal = true});
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
                ++count;
                if (ms > w.ms) w = {ms, r.steps, r.STATWED, s, round};
                return r;
              });
            }
  }
  state.counters["instances"] = static_cast<double>(count);
  std::string label;
  for (int b = 0; b < 3; ++b) {
    const Worst& w = worst[b];
    state.counters[std::string("worst_ms_") + band[b]] = w.ms;
    label += std::string(band[b]) + ": " + std::to_string(w.ms).substr(0, 5) + " ms (n " +
             std::to_string(w.s.n) + " seed " + std::to_string(w.s.seed) + " draws " +
             std::to_string(w.s.drawPct) + " absent " + std::to_string(w.s.absentMax) +
             (w.s.ties ? " ties" : "") + " round " + std::to_string(w.round) + ", steps " +
             std::to_string(w.steps) + ", pairs " + std::to_string(w.pairs) + "); ";
  }
  state.SetLabel(label);
}

void BM_SweepSwissSeasons(benchmark::State& state) {
  sweepSeasons(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
// Up to 20 rounds, as clubs play; and on to 30, where few pairs are left in large groups.
BENCHMARK(BM_SweepSwissSeasons)
    ->Args({20, 10})
    ->Args({30, 5})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The slowest rounds the sweeps have found, each timed on its own: (n, seed, draws, absent,
// shared places, round). Before the choice of floaters was checked for a completion they took
// (in order) 0.2, 0.2, 10, 6.5, 6.2, 5.6, 0.2, 0.2, 2.0, 0.03, 0.08 and 0.04 s, with up to
// 2.2 million search steps; the plain search does not finish them in minutes. The last two
// are the slowest of 368,000 rounds (30 seasons of each shape, up to 30 rounds) since.
const struct {
  SwissShape s;
  int round;
} kHard[] = {
    {{36, 3, 80, 0, false}, 20}, {{32, 2, 80, 0, false}, 19}, {{46, 3, 50, 0, false}, 28},
    {{44, 4, 80, 0, false}, 30}, {{48, 4, 80, 0, false}, 25}, {{48, 0, 80, 0, true}, 28},
    {{48, 1, 50, 0, false}, 27}, {{46, 1, 50, 3, false}, 29}, {{44, 2, 80, 0, false}, 30},
    {{38, 0, 80, 3, true}, 28},  {{39, 26, 80, 3, true}, 28}, {{41, 11, 80, 0, false}, 30},
};

void BM_SwissHard(benchmark::State& state) {
  const auto& h = kHard[state.range(0)];
  const PairingInput in = test::swissRound(h.s, h.round);
  SwissResult r;
  for (auto _ : state) {
    r = pairSwiss(in, {.acceptUnequal = true});
    benchmark::DoNotOptimize(r.pairs.data());
  }
  state.counters["n"] = h.s.n;
  state.counters["round"] = h.round;
  state.counters["steps"] = static_cast<double>(r.steps);
  state.counters["pairs_tried"] = static_cast<double>(r.STATWED);
  state.counters["paired"] = r.outcome == PairingOutcome::Paired;
}
BENCHMARK(BM_SwissHard)->DenseRange(0, std::size(kHard) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dam
