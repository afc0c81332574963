// A file that is not there yet, in a folder of 5 competition files and in a club's full folder
// (99 groups of 50 players after 49 rounds: 4,951 files): the question whether it is there under
// another spelling, asked after the folder has changed (as each save changes it), and the save
// of a new round file itself. The folders are built once, before the first timing, and removed
// at the end; what a timing adds to them is removed again, untimed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "club_fixture.h"
#include "platform/os.h"

namespace dam {
namespace {

struct Club {
  bench::TempFolder dir;
  std::unique_ptr<platform::PosixOs> os;
  std::size_t files = 0;
  long made = 0;

  Club(int groups, int rounds) {
    const auto all = bench::clubFiles("CLUB", groups, 50, rounds);
    bench::writeClub(dir.path(), all, 0);
    files = all.size();
    os = std::make_unique<platform::PosixOs>(dir.path());
  }
  // A name of a file that is not there yet, as the program spells it (no round is past 49).
  std::string fresh() { return "CLUB@" + std::to_string(1000 + ++made) + ".1"; }
};

Club& small() {
  static Club c(1, 3);  // 5 files
  return c;
}
Club& full() {
  static Club c(99, 49);  // 4,951 files
  return c;
}

void askAfterAChange(benchmark::State& state, Club& c) {
  const std::string other = c.dir.path() + "/OTHER.TXT";
  bool there = false;
  for (auto _ : state) {
    state.PauseTiming();
    // The folder changes by another hand (a file made or removed in turn, so that the folder
    // keeps its size): the next question cannot take the answer of before.
    if (there) {
      ::unlink(other.c_str());
    } else if (const int fd = ::open(other.c_str(), O_WRONLY | O_CREAT, 0644); fd >= 0) {
      ::close(fd);
    }
    there = !there;
    state.ResumeTiming();
    if (c.os->exists(c.fresh())) state.SkipWithError("a new name was found");
  }
  state.counters["files"] = static_cast<double>(c.files);
}
void BM_NewName5(benchmark::State& state) { askAfterAChange(state, small()); }
void BM_NewName4951(benchmark::State& state) { askAfterAChange(state, full()); }
BENCHMARK(BM_NewName5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewName4951)->Unit(benchmark::kMicrosecond);

void saveNewRound(benchmark::State& state, Club& c) {
  const std::vector<uint8_t> round(200, 1);
  for (auto _ : state) {
    const std::string name = c.fresh();
    if (c.os->writeFileWithBackup(name, round) != platform::FileStatus::Ok)
      state.SkipWithError("save failed");
    // Gone again, with its version, so that the folder keeps its size.
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove(c.dir.path() + "/" + name, ec);
    std::filesystem::remove_all(c.dir.path() + "/backup/" + name, ec);
    state.ResumeTiming();
  }
  state.counters["files"] = static_cast<double>(c.files);
}
void BM_SaveNewRound5(benchmark::State& state) { saveNewRound(state, small()); }
void BM_SaveNewRound4951(benchmark::State& state) { saveNewRound(state, full()); }
BENCHMARK(BM_SaveNewRound5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewRound4951)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dam
