// The printed standings of 50 players after a full season: the full standings with the cross
// table (split into two tables at this size), the short list and the category lists; and the
// export record of the same season.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/init.h"
#include "results/rating_export.h"
#include "results/standings_report.h"
#include "standings/standings.h"
#include "store/globals.h"
#include "texts/texts.h"

namespace dam {
namespace {

// A full round robin of 50 players with results from a fixed pseudo-random sequence, its
// standings computed, towns and previous places printed.
std::unique_ptr<Globals> fullSeason(uint8_t system) {
  auto g = std::make_unique<Globals>();
  DAMKOMP60& b = g->B;
  INIT(b, g->PASVORNOTAAN);
  b.AANTAL_SPELERS = MAXSPEL;
  b.SOORTKOMP = system;
  b.DRUKPLAATS = true;
  uint32_t seed = 12345;
  for (int p = 1; p <= MAXSPEL; ++p) {
    b.SPELER[p].NAAM = "Speler " + std::to_string(p) + std::string(p < 10 ? 12 : 11, ' ');
    b.SPELER[p].PLAATS = std::string(p % 3 ? "JS " : "S  ") + "Assen  ";
    for (int q = p + 1; q <= MAXSPEL; ++q) {
      seed = seed * 1103515245u + 12345u;
      const int roll = static_cast<int>((seed >> 16) % 100) + (q - p);
      const uint8_t cp = roll > 70 ? 2 : roll > 45 ? 1 : 0;
      b.SPELER[p].RESULT[q] = cp;
      b.SPELER[q].RESULT[p] = static_cast<uint8_t>(2 - cp);
    }
  }
  int16_t delnr = 0;
  computeStandings(b, false, delnr);
  g->P_COMPR = "\x0f";
  g->P_NORM = "\x12\x14";
  g->P_BREED = "\x0e";
  g->SUBNR = 1;
  g->A.SUBKOMP[1].NAAM = "Hoofdgroep";
  return g;
}

void report(benchmark::State& state, uint8_t system, uint8_t lijst, uint8_t soort) {
  auto g = fullSeason(system);
  Texts VT;
  for (int nr = 194; nr <= 204; ++nr) VT.VT[nr] = "Tekst " + std::to_string(nr);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = standingsReport(*g, VT, lijst, soort);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_FullStandings50(benchmark::State& s) { report(s, 0, 1, 80); }
void BM_FullStandings50Moyenne(benchmark::State& s) { report(s, 3, 1, 80); }
void BM_ShortList50(benchmark::State& s) { report(s, 0, 1, 81); }
void BM_Categories50(benchmark::State& s) { report(s, 0, 0, 75); }

void BM_RatingRecord50(benchmark::State& state) {
  auto g = fullSeason(0);
  for (auto _ : state) {
    fillRatingRecord(g->B, g->C);
    benchmark::DoNotOptimize(g->C.WEDSTRIJD[1].RES);
  }
}

BENCHMARK(BM_FullStandings50);
BENCHMARK(BM_FullStandings50Moyenne);
BENCHMARK(BM_ShortList50);
BENCHMARK(BM_Categories50);
BENCHMARK(BM_RatingRecord50);

}  // namespace
}  // namespace dam
