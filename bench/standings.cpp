// The standings of 50 players after a full season (every pair has played) under each system.
#include "standings/standings.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/init.h"

namespace dam {
namespace {

// A full round robin of 50 players with results from a fixed pseudo-random sequence,
// stronger players (lower numbers) winning more often.
std::unique_ptr<DAMKOMP60> fullSeason(uint8_t system) {
  auto b = std::make_unique<DAMKOMP60>();
  bool pas = true;
  INIT(*b, pas);
  b->AANTAL_SPELERS = MAXSPEL;
  b->SOORTKOMP = system;
  uint32_t seed = 12345;
  for (int p = 1; p <= MAXSPEL; ++p) {
    for (int q = p + 1; q <= MAXSPEL; ++q) {
      seed = seed * 1103515245u + 12345u;
      const int roll = static_cast<int>((seed >> 16) % 100) + (q - p);  // 0 .. 148
      const uint8_t cp = roll > 70 ? 2 : roll > 45 ? 1 : 0;
      b->SPELER[p].RESULT[q] = cp;
      b->SPELER[q].RESULT[p] = static_cast<uint8_t>(2 - cp);
    }
  }
  return b;
}

void run(benchmark::State& state, uint8_t system, void (*setup)(DAMKOMP60&),
         const StandingsPolicy& policy) {
  auto start = fullSeason(system);
  if (setup) setup(*start);
  auto work = std::make_unique<DAMKOMP60>();
  int passes = 0;
  for (auto _ : state) {
    *work = *start;  // each computation from the same stored state
    int16_t delnr = 0;
    passes = computeStandings(*work, false, delnr, policy).passes;
    benchmark::DoNotOptimize(work->SORTGET[1]);
  }
  state.counters["passes"] = passes;
}

void BM_System0(benchmark::State& s) { run(s, 0, nullptr, {}); }
void BM_System0MutualResult(benchmark::State& s) {
  run(s, 0, [](DAMKOMP60& b) { b.ONDRES = true; }, {});
}
void BM_KeizerUntilStable(benchmark::State& s) { run(s, 1, nullptr, {}); }
void BM_KeizerOnePass(benchmark::State& s) {
  run(s, 1, [](DAMKOMP60& b) { b.KEIZERREKENFAKTOR = 2; }, {});
}
void BM_System2(benchmark::State& s) { run(s, 2, nullptr, {}); }
void BM_Moyenne(benchmark::State& s) { run(s, 3, nullptr, {}); }
void BM_MoyenneWeighed(benchmark::State& s) {
  run(s, 3, [](DAMKOMP60& b) { b.MOYTEGWEGEN = true; }, {});
}

BENCHMARK(BM_System0);
BENCHMARK(BM_System0MutualResult);
BENCHMARK(BM_KeizerUntilStable);
BENCHMARK(BM_KeizerOnePass);
BENCHMARK(BM_System2);
BENCHMARK(BM_Moyenne);
BENCHMARK(BM_MoyenneWeighed);

}  // namespace
}  // namespace dam
