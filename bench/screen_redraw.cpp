// Redrawing the screen: the curses backend's diffing against an xterm whose output is counted
// and thrown away, and the console's own writing of a full screen.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ui/console/console.h"
#include "ui/console/curses_terminal.h"

namespace dam {
namespace {

// The terminal's output goes to a temporary file; its size tells how much was sent.
struct CountingSink {
  std::FILE* file = std::tmpfile();
  long bytes() const {
    std::fflush(file);
    struct stat st {};
    ::fstat(::fileno(file), &st);
    return static_cast<long>(st.st_size);
  }
  ~CountingSink() { std::fclose(file); }
};

struct CursesSession {
  CountingSink sink;
  std::FILE* in = std::fopen("/dev/null", "r");
  std::unique_ptr<Terminal> term;
  CursesSession() {
    CursesOptions o;
    o.termType = "xterm-256color";
    o.out = sink.file;
    o.in = in;
    o.rows = SCREEN_ROWS;
    o.cols = SCREEN_COLS;
    term = makeCursesTerminal(o);
  }
  ~CursesSession() {
    term.reset();
    std::fclose(in);
  }
};

// A screen as the program draws one: yellow on blue, a frame, text in several attributes.
Cells sampleScreen(uint8_t salt) {
  Cells c;
  for (int i = 0; i < SCREEN_COLS * SCREEN_ROWS; ++i) {
    const int x = i % SCREEN_COLS, y = i / SCREEN_COLS;
    uint8_t ch = static_cast<uint8_t>('A' + (i + salt) % 26);
    uint8_t attr = 0x1E;
    if (y == 0 || y == 23) attr = 0x71;
    if (y == 1) ch = 0xCD;
    if (x % 17 == 3) attr = 0x1D;
    if (x > 20 && x < 60 && y > 8 && y < 16) attr = salt & 1 ? 0x4F : 0x2F;
    c[static_cast<std::size_t>(i)] = Cell{ch, attr};
  }
  return c;
}

void BM_CursesFullRedraw(benchmark::State& state) {
  CursesSession s;
  const Cells a = sampleScreen(0), b = sampleScreen(1);  // every cell differs
  bool flip = false;
  const long start = s.sink.bytes();
  for (auto _ : state) {
    s.term->show(flip ? a : b, 1, 25, true);
    flip = !flip;
  }
  state.counters["bytes/redraw"] = benchmark::Counter(static_cast<double>(s.sink.bytes() - start) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CursesFullRedraw);

void BM_CursesOneRowChanged(benchmark::State& state) {
  CursesSession s;
  Cells c = sampleScreen(0);
  s.term->show(c, 1, 25, true);
  uint8_t n = 0;
  const long start = s.sink.bytes();
  for (auto _ : state) {
    ++n;
    for (int x = 0; x < SCREEN_COLS; ++x)
      c[static_cast<std::size_t>(24 * SCREEN_COLS + x)] =
          Cell{static_cast<uint8_t>('0' + n % 10), 0x1E};
    s.term->show(c, 1, 25, true);
  }
  state.counters["bytes/redraw"] = benchmark::Counter(static_cast<double>(s.sink.bytes() - start) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CursesOneRowChanged);

// What every wait for a key costs when nothing has changed.
void BM_CursesUnchanged(benchmark::State& state) {
  CursesSession s;
  const Cells c = sampleScreen(0);
  s.term->show(c, 1, 25, true);
  for (auto _ : state) s.term->show(c, 1, 25, true);
}
BENCHMARK(BM_CursesUnchanged);

class NullTerminal : public Terminal {
 public:
  void show(const Cells& cells, int, int, bool) override { benchmark::DoNotOptimize(cells[0]); }
  std::optional<InputEvent> poll(int) override { return std::nullopt; }
  void bell() override {}
  int lastMode() const override { return 3; }
};

// The console writing a whole screen of text row by row, as a report on the screen does.
void BM_ConsoleWriteFullScreen(benchmark::State& state) {
  NullTerminal t;
  Console con(t);
  const std::string line(SCREEN_COLS, 'x');
  for (auto _ : state) {
    con.TEXTATTR = 0x1E;
    con.CLRSCR();
    for (int y = 1; y <= SCREEN_ROWS; ++y) {
      con.GOTOXY(1, y);
      con.write(std::string_view(line).substr(0, y == SCREEN_ROWS ? 79 : 80));
    }
    con.flush();
  }
}
BENCHMARK(BM_ConsoleWriteFullScreen);

}  // namespace
}  // namespace dam
