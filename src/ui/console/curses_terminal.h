// The real terminal, through ncursesw: code page 437 cells in colours (or as the monochrome
// display), keys and mouse decoded to the PC's codes. The library itself stays out of sight.
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "ui/console/terminal.h"

namespace dam {

// How a PC attribute is shown: curses colour numbers (or none, on the monochrome display) and
// video attributes.
enum class ColourDepth : uint8_t { Mono, Eight, Sixteen };
struct TermLook {
  int fg = -1, bg = -1;  // curses colour numbers; -1 on the monochrome display
  bool bold = false, reverse = false, underline = false, blink = false, hidden = false;
  bool operator==(const TermLook&) const = default;
};
TermLook termLook(uint8_t attr, ColourDepth depth);

struct CursesOptions {
  // Runs as the monochrome display (text mode 7) even where the terminal has colours.
  bool forceMonochrome = false;
  // When set (by a signal handler, say) and non-zero, poll() returns at once and
  // poll() gives no event, so the program can act on it while waiting for a key.
  const volatile std::sig_atomic_t* interrupted = nullptr;

  // For benchmarks and tests: a terminal type, streams and a size instead of $TERM and the tty.
  // Signal handlers are installed only for the real tty.
  const char* termType = nullptr;
  std::FILE* out = nullptr;
  std::FILE* in = nullptr;
  int rows = 0, cols = 0;
};

// Takes over the terminal until the returned object is destroyed; the terminal is also put back
// when the program dies of a signal (the signal is then raised again) or calls exit().
// Throws std::runtime_error when the terminal cannot be used.
std::unique_ptr<Terminal> makeCursesTerminal(bool forceMonochrome);
std::unique_ptr<Terminal> makeCursesTerminal(const CursesOptions& options);

}  // namespace dam
