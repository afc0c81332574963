// Publishing after a save (DAMCLUB_PUBLISH) of one group of a club's full competition (99 groups
// of 50 players after 49 rounds) against the same in a competition of one such group: what a
// save costs on top when the pages are kept up to date (the goal: the same, within 1.5). The
// first publishing, of every page, is done before the timings.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "club_fixture.h"
#include "platform/os.h"
#include "publish/publish_on_save.h"

namespace dam {
namespace {

struct PublishingClub {
  bench::TempFolder dir, site;
  std::unique_ptr<platform::PosixOs> os;
  std::unique_ptr<PublishOnSave> publisher;

  std::vector<uint8_t> group;
  int saves = 0;

  explicit PublishingClub(int groups) {
    const auto files = bench::clubFiles("CLUB", groups, 50, 49);
    bench::writeClub(dir.path(), files, 0);
    group = files.front().bytes;  // CLUB.1
    os = std::make_unique<platform::PosixOs>(dir.path());
    publisher = std::make_unique<PublishOnSave>(site.path(), "", Texts{}, PublishOptions{});
    publisher->afterSave(*os, "CLUB", false);
  }
  // Group 1 saved with a change (another name for the group's first player), then published.
  bool saveAndPublish() {
    const std::string name = "Speler " + std::to_string(++saves);
    auto b = std::make_unique<DAMKOMP60>();
    decode(group, *b);
    b->SPELER[1].NAAM = name;
    const auto bytes = encoded(*b);
    return os->writeFile("CLUB.1", bytes) == platform::FileStatus::Ok &&
           publisher->afterSave(*os, "CLUB", false).empty();
  }
};

void BM_PublishAfterSave(benchmark::State& state) {
  static PublishingClub one(1);
  static PublishingClub full(99);
  using Clock = std::chrono::steady_clock;
  double oneMs = 0, fullMs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (!one.saveAndPublish()) state.SkipWithError("publishing failed");
    oneMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    t0 = Clock::now();
    if (!full.saveAndPublish()) state.SkipWithError("publishing failed");
    fullMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["one_group_ms"] = oneMs / n;
  state.counters["full_club_ms"] = fullMs / n;
  state.counters["ratio_full_one"] = oneMs > 0 ? fullMs / oneMs : 0;
}
BENCHMARK(BM_PublishAfterSave)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dam
