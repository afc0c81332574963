// A save and a restore against the size of backup/: one group saved with 100 versions kept and
// with 99,020 (a club's full folder: 99 groups of 50 players after 49 rounds, 4,951 files with
// 20 versions each), side by side; a competition of 50 files restored, and a whole season of
// 4,951 files restored with a full backup/ and with an almost empty one (a version of each).
// The folders are built once per run, before the first timing, and removed at the end.
#include "store/backups.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "club_fixture.h"
#include "platform/os.h"

namespace dam {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// A folder with a competition and its versions, and the group file saved again and again.
struct SaveFolder {
  bench::TempFolder dir;
  std::unique_ptr<platform::PosixOs> os;
  std::vector<uint8_t> group;
  std::size_t entries = 0;
  int saves = 0;

  // flat: the versions as an earlier version of the program kept them, in backup/ itself.
  SaveFolder(int groups, int rounds, bool flat = false) {
    const auto files = bench::clubFiles("CLUB", groups, 50, rounds);
    bench::writeClub(dir.path(), files, platform::kKeptVersions, flat);
    entries = files.size() * platform::kKeptVersions;
    os = std::make_unique<platform::PosixOs>(dir.path());
    group = files.front().bytes;  // CLUB.1
    // The timings are of the saves after the first (which finds nothing in the caches).
    if (!flat) save();
  }
  // One save of CLUB.1 with a content of its own (a save that changes nothing keeps nothing).
  bool save() {
    ++saves;
    const std::string name = "Bewaard " + std::to_string(saves);
    std::copy(name.begin(), name.end(), group.begin() + 1);
    return os->writeFileWithBackup("CLUB.1", group) == platform::FileStatus::Ok;
  }
};

SaveFolder& smallSave() {
  static SaveFolder f(1, 3);  // 5 files: 100 versions
  return f;
}
SaveFolder& fullSave() {
  static SaveFolder f(99, 49);  // 4,951 files: 99,020 versions
  return f;
}

void saveIn(benchmark::State& state, SaveFolder& f) {
  for (auto _ : state)
    if (!f.save()) state.SkipWithError("save failed");
  state.counters["versions"] = static_cast<double>(f.entries);
}
void BM_Save100(benchmark::State& state) { saveIn(state, smallSave()); }
void BM_Save99k(benchmark::State& state) { saveIn(state, fullSave()); }
BENCHMARK(BM_Save100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save99k)->Unit(benchmark::kMillisecond);

// Two operations in turn, so that the machine's load falls on both alike: the time of each in
// the counters `first` and `second` (ms), and their ratio second/first in `ratio`.
template <typename First, typename Second>
void sideBySide(benchmark::State& state, First first, Second second, const char* firstName,
                const char* secondName, const char* ratio) {
  double firstMs = 0, secondMs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (!first()) state.SkipWithError("failed");
    firstMs += msSince(t0);
    t0 = Clock::now();
    if (!second()) state.SkipWithError("failed");
    secondMs += msSince(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters[firstName] = firstMs / n;
  state.counters[secondName] = secondMs / n;
  state.counters[ratio] = firstMs > 0 ? secondMs / firstMs : 0;
}

// ratio_99k_100 is the cost of a save with 99,020 versions kept against one with 100 (the goal:
// at most 1.5).
void BM_SaveSideBySide(benchmark::State& state) {
  sideBySide(
      state, [] { return smallSave().save(); }, [] { return fullSave().save(); }, "save_100_ms",
      "save_99k_ms", "ratio_99k_100");
}
BENCHMARK(BM_SaveSideBySide)->Unit(benchmark::kMillisecond);

// The first save in a full backup/ of the earlier layout (99,020 versions in backup/ itself),
// which moves them all into their files' folders: paid once, when a club's folder is first
// used by this version of the program.
void BM_FirstSaveMovesTheEarlierLayout(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<SaveFolder>(99, 49, true);
    state.ResumeTiming();
    if (!f->save()) state.SkipWithError("save failed");
    state.PauseTiming();
    state.counters["versions"] = static_cast<double>(f->entries);
    f.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSaveMovesTheEarlierLayout)->Iterations(1)->Unit(benchmark::kMillisecond);

// A folder whose competition is put back again and again: first to the newest round of its
// versions, then each time to the state before the restore before it, so that every restore
// writes every file.
struct RestoreFolder {
  bench::TempFolder dir;
  std::unique_ptr<platform::PosixOs> os;
  std::size_t files = 0;
  std::string moment;

  RestoreFolder(int groups, int rounds, int perFile) {
    const auto all = bench::clubFiles("CLUB", groups, 50, rounds);
    moment = bench::writeClub(dir.path(), all, perFile);
    files = all.size();
    os = std::make_unique<platform::PosixOs>(dir.path());
  }
  bool restore() {
    const RestoreOutcome out = restoreCompetition(*os, "CLUB", ".K60", moment);
    if (out.status != RestoreStatus::Ok || out.written.size() != files) return false;
    moment = out.keptAs;
    return true;
  }
};

// 50 files (a group after 48 rounds) with a version of each.
void BM_Restore50(benchmark::State& state) {
  static RestoreFolder f(1, 48, 1);
  for (auto _ : state)
    if (!f.restore()) state.SkipWithError("restore failed");
  state.counters["files"] = static_cast<double>(f.files);
}
BENCHMARK(BM_Restore50)->Unit(benchmark::kMillisecond);

// The whole season of 4,951 files, in a backup/ holding only a version of each (4,951 entries)
// and in a full one (20 each, 99,020), in turn: ratio_full_almost_empty is the goal's figure
// (at most 2). One round: a restore of a season writes some ten thousand files.
void BM_RestoreSeason(benchmark::State& state) {
  static RestoreFolder sparse(99, 49, 1);
  static RestoreFolder full(99, 49, platform::kKeptVersions);
  sideBySide(
      state, [] { return sparse.restore(); }, [] { return full.restore(); }, "almost_empty_ms",
      "full_ms", "ratio_full_almost_empty");
  state.counters["files"] = static_cast<double>(full.files);
}
BENCHMARK(BM_RestoreSeason)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dam
