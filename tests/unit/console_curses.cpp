// The curses backend driven through a pipe (keys in) and a file (screen out), as an xterm.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "base/cp437.h"
#include "ui/console/curses_terminal.h"

// The curses library keeps some of its tables for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libncursesw\nleak:libtinfo\nleak:libncurses\n";
}

namespace dam {
namespace {

TEST(TermLook, PcAttributesToCursesColours) {
  struct Case {
    uint8_t attr;
    ColourDepth depth;
    TermLook look;
  };
  // curses numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
  const Case cases[] = {
      {0x1E, ColourDepth::Sixteen, {.fg = 11, .bg = 4}},  // yellow on blue
      {0x1D, ColourDepth::Sixteen, {.fg = 13, .bg = 4}},  // light magenta on blue
      {0x71, ColourDepth::Sixteen, {.fg = 4, .bg = 7}},   // blue on light grey
      {0x74, ColourDepth::Sixteen, {.fg = 1, .bg = 7}},   // red on light grey
      {0x13, ColourDepth::Sixteen, {.fg = 6, .bg = 4}},   // cyan on blue
      {0x46, ColourDepth::Sixteen, {.fg = 3, .bg = 1}},   // brown on red
      {0x3B, ColourDepth::Sixteen, {.fg = 14, .bg = 6}},  // light cyan on cyan
      {0x9E, ColourDepth::Sixteen, {.fg = 11, .bg = 4, .blink = true}},
      {0x1E, ColourDepth::Eight, {.fg = 3, .bg = 4, .bold = true}},
      {0x71, ColourDepth::Eight, {.fg = 4, .bg = 7}},
      {0x4F, ColourDepth::Eight, {.fg = 7, .bg = 1, .bold = true}},
      {0x07, ColourDepth::Mono, {}},
      {0x0F, ColourDepth::Mono, {.bold = true}},
      {0x70, ColourDepth::Mono, {.reverse = true}},
      {0x78, ColourDepth::Mono, {.bold = true, .reverse = true}},
      {0x01, ColourDepth::Mono, {.underline = true}},
      {0x00, ColourDepth::Mono, {.hidden = true}},
      {0x87, ColourDepth::Mono, {.blink = true}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(termLook(c.attr, c.depth), c.look)
        << std::hex << int(c.attr) << " depth " << int(c.depth);
}

// A session on an xterm whose keyboard is a pipe and whose screen is a file.
struct Session {
  explicit Session(bool mono = false, const char* type = "xterm-256color") {
    EXPECT_EQ(::pipe(fds), 0);
    in = ::fdopen(fds[0], "r");
    out = std::tmpfile();
    CursesOptions o;
    o.forceMonochrome = mono;
    o.termType = type;
    o.in = in;
    o.out = out;
    o.rows = 25;
    o.cols = 80;
    o.interrupted = &flag;
    term = makeCursesTerminal(o);
  }
  ~Session() {
    term.reset();
    std::fclose(in);
    ::close(fds[1]);
    std::fclose(out);
  }
  void typeBytes(std::string_view s) {
    ASSERT_EQ(::write(fds[1], s.data(), s.size()), ssize_t(s.size()));
  }
  long written() {
    std::fflush(out);
    struct stat st {};
    ::fstat(::fileno(out), &st);
    return st.st_size;
  }
  std::string writtenSince(long from) {
    const long to = written();
    std::string s(static_cast<std::size_t>(to - from), '\0');
    ::pread(::fileno(out), s.data(), s.size(), from);
    return s;
  }
  int fds[2] = {-1, -1};
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  volatile std::sig_atomic_t flag = 0;
  std::unique_ptr<Terminal> term;
};

TEST(CursesTerminal, KeysThroughTheTerminal) {
  Session s;
  struct Case {
    const char* what;
    std::string bytes;
    InputEvent event;
  };
  const Case cases[] = {
      {"F1 as the terminal type knows it", "\x1bOP", InputEvent::ext(59)},
      {"up in normal cursor mode, unknown to the type", "\x1b[A", InputEvent::ext(72)},
      {"delete", "\x1b[3~", InputEvent::ext(83)},
      {"F10", "\x1b[21~", InputEvent::ext(68)},
      {"backspace as DEL", "\x7f", InputEvent::chr(8)},
      {"enter", "\r", InputEvent::chr(13)},
      {"e acute", "\xc3\xa9", InputEvent::chr(0x82)},
      {"Esc alone, after the Esc delay", "\x1b", InputEvent::chr(27)},
      {"Ctrl-C is a key", "\x03", InputEvent::chr(3)},
  };
  for (const auto& c : cases) {
    s.typeBytes(c.bytes);
    auto e = s.term->poll(2000);
    ASSERT_TRUE(e.has_value()) << c.what;
    EXPECT_EQ(*e, c.event) << c.what;
  }
  EXPECT_FALSE(s.term->poll(0).has_value());
  // A character with no code page 437 form rings the bell and is not delivered.
  const long before = s.written();
  s.typeBytes(
      "\xe2\x82\xac"
      "a");
  EXPECT_EQ(s.term->poll(2000), InputEvent::chr('a'));
  EXPECT_NE(s.writtenSince(before).find('\a'), std::string::npos);
}

TEST(CursesTerminal, InterruptFlagEndsAWaitWithoutLimit) {
  Session s;
  s.flag = 1;
  EXPECT_FALSE(s.term->poll(-1).has_value());
  s.typeBytes("k");
  s.flag = 0;
  EXPECT_EQ(s.term->poll(2000), InputEvent::chr('k'));
}

TEST(CursesTerminal, SendsOnlyWhatChanged) {
  Session s;
  EXPECT_EQ(s.term->lastMode(), 3);
  EXPECT_TRUE(s.term->hasMouse());
  Cells cells;
  for (auto& c : cells) c = Cell{' ', 0x1E};
  const std::string frame = "\xC9\xCD\xBB\x82";
  for (std::size_t i = 0; i < frame.size(); ++i)
    cells[SCREEN_COLS + 10 + i] = Cell{static_cast<uint8_t>(frame[i]), 0x1E};
  long mark = s.written();
  s.term->show(cells, 1, 1, true);
  const std::string first = s.writtenSince(mark);
  EXPECT_NE(first.find(cp437ToUtf8(frame)), std::string::npos);  // ╔═╗é as UTF-8
  EXPECT_NE(first.find("\x1b[93m"), std::string::npos);          // bright yellow
  EXPECT_NE(first.find("\x1b[44m"), std::string::npos);          // on blue

  mark = s.written();
  s.term->show(cells, 1, 1, true);
  EXPECT_EQ(s.writtenSince(mark), "");

  cells[5 * SCREEN_COLS + 40] = Cell{'X', 0x1E};
  mark = s.written();
  s.term->show(cells, 1, 1, true);
  const std::string change = s.writtenSince(mark);
  EXPECT_NE(change.find('X'), std::string::npos);
  // A cursor move, the colours and one character: far from the thousands of bytes of a screen.
  EXPECT_LT(change.size(), 80u);
}

TEST(CursesTerminal, StepsAsideForTheShellAndRedrawsAll) {
  Session s;
  Cells cells;
  for (auto& c : cells) c = Cell{' ', 0x07};
  const std::string said = "Type EXIT";
  for (std::size_t i = 0; i < said.size(); ++i)
    cells[i] = Cell{static_cast<uint8_t>(said[i]), 0x70};
  cells[10 * SCREEN_COLS + 5] = Cell{'W', 0x1E};  // below the cursor: not repeated
  s.term->show(cells, 1, 2, true);

  long mark = s.written();
  s.term->suspend();
  std::string out = s.writtenSince(mark);
  // The second screen is left, and what was written above the cursor stands on the shell's.
  const auto left = out.find("\x1b[?1049l");
  const auto line = out.find("Type EXIT\n");
  EXPECT_NE(left, std::string::npos);
  EXPECT_NE(line, std::string::npos);
  EXPECT_LT(left, line);
  EXPECT_EQ(out.find('W'), std::string::npos);

  mark = s.written();
  s.term->resume();
  out = s.writtenSince(mark);
  // Everything is drawn again, as the shell has written over it.
  EXPECT_NE(out.find("Type EXIT"), std::string::npos);
  EXPECT_NE(out.find('W'), std::string::npos);
}

TEST(CursesTerminal, MonochromeWhereAskedOrWithoutColours) {
  {
    Session s(true);
    EXPECT_EQ(s.term->lastMode(), 7);
  }
  {
    Session s(false, "vt100");
    EXPECT_EQ(s.term->lastMode(), 7);
    EXPECT_FALSE(s.term->hasMouse());  // the terminal type knows no mouse
    Cells cells;
    for (auto& c : cells) c = Cell{' ', 0x07};
    cells[0] = Cell{'R', 0x70};
    const long mark = s.written();
    s.term->show(cells, 1, 1, true);
    const std::string out = s.writtenSince(mark);
    EXPECT_NE(out.find("7m"), std::string::npos) << "reverse video";
    EXPECT_EQ(out.find("\x1b[3"), std::string::npos) << "no colours";
  }
}

}  // namespace
}  // namespace dam
