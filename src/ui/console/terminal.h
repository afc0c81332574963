// What a terminal backend does for the console: show the cells, deliver keys and mouse actions,
// and step aside while the command shell runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/key_codes.h"

namespace dam {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;
using Cells = std::array<Cell, SCREEN_COLS * SCREEN_ROWS>;

// One input event. A key is what READKEY delivers: an ordinary character (code page 437) or an
// extended key (0 followed by its scan code). A mouse action carries one of the MOUSE_ codes and
// the screen cell under the pointer (1-based; 0 when the terminal did not tell).
struct InputEvent {
  enum class Kind : uint8_t { Char, Extended, Mouse } kind = Kind::Char;
  uint8_t code = 0;
  uint8_t x = 0, y = 0;
  static InputEvent chr(uint8_t c) { return {Kind::Char, c}; }
  static InputEvent ext(uint8_t scan) { return {Kind::Extended, scan}; }
  static InputEvent mouse(uint8_t m, uint8_t x = 0, uint8_t y = 0) {
    return {Kind::Mouse, m, x, y};
  }
  bool operator==(const InputEvent&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen; the cursor at 1-based (x, y), hidden when !cursorVisible.
  virtual void show(const Cells& cells, int x, int y, bool cursorVisible) = 0;
  // Waits up to timeoutMs (negative: without limit, 0: only a look) for an event.
  virtual std::optional<InputEvent> poll(int timeoutMs) = 0;
  virtual void bell() = 0;
  // The text mode found at start: 3 for colour, 7 for monochrome.
  virtual int lastMode() const = 0;
  virtual bool hasMouse() const { return false; }
  // The notice shown while the terminal is smaller than the screen; the size follows it.
  virtual void setTooSmallNotice(const std::string& text) { (void)text; }
  // Steps aside (the command shell uses the real terminal) and comes back, redrawing all.
  virtual void suspend() {}
  virtual void resume() {}
};

}  // namespace dam
